#pragma once
// Host services that count what reading costs, file by file: opens, seeks
// that move the position, reads and bytes read. On a CD-ROM a seek that moves
// the head costs about 100 ms, so these counts, not the host's page-cached
// wall time, tell what start-up costs on the medium it is made for.
#include <functional>
#include <map>
#include <string>

#include "System/HostServices.h"

namespace zarno::test {

struct ReadCounts {
  int64_t opens = 0;
  int64_t seeks = 0;  // position changes, the head moves of a drive
  int64_t reads = 0;
  int64_t bytes = 0;

  ReadCounts& operator+=(const ReadCounts& other);
};

// 100 ms per head move and 3.6 MB/s transfer: a 24× CD-ROM drive.
double ModelledCdSeconds(const ReadCounts& counts);

class CountingServices : public HostServices {
 public:
  std::unique_ptr<Stream> OpenRead(const std::string& path) override;

  // Counts per path as it was asked for, upper case.
  const std::map<std::string, ReadCounts>& PerFile() const { return perFile_; }
  // The sum over the files whose path the filter accepts (all by default).
  ReadCounts Totals(const std::function<bool(const std::string&)>& filter = nullptr) const;
  void Reset() { perFile_.clear(); }

 private:
  std::map<std::string, ReadCounts> perFile_;
};

}  // namespace zarno::test
