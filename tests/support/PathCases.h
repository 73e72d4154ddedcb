#pragma once
// Path cases whose expected results are what GetFullPathNameA gives under
// Wine. The same tables check the portable code natively and the system
// itself under Wine, so the two can never drift apart unnoticed.
#include <vector>

namespace zarno::test {

// Made absolute against this current folder.
inline constexpr char kCasesCurrentFolder[] = "C:\\CD\\";

struct FullPathCase {
  const char* path;
  const char* full;
};
extern const std::vector<FullPathCase> kFullPathCases;

// Entry names put after this destination folder.
inline constexpr char kCasesDestination[] = "C:\\Dest\\";

struct EntryNameCase {
  const char* name;
  bool safe;         // whether the entry-name guard lets it be written
  const char* full;  // the destination plus the name, made absolute
};
extern const std::vector<EntryNameCase> kEntryNameCases;

}  // namespace zarno::test
