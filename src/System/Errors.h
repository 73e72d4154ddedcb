#pragma once
// The exceptions the core raises. Their texts are the ones the user sees in the
// standard error box, so they are Windows-1252 like every other text.
#include <stdexcept>
#include <string>

namespace zarno {

struct SetupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A stream that gave fewer bytes than asked ("Stream read error") or could
// not be positioned ("Stream seek error"): a file shorter than its own
// description, or one that went away.
struct StreamReadError : SetupError {
  explicit StreamReadError(const char* text = "Stream read error") : SetupError(text) {}
};

// A stream that took fewer bytes than given: most often a full disk.
struct StreamWriteError : SetupError {
  StreamWriteError() : SetupError("Stream write error") {}
};

// An internal consistency check that failed, named after its module and line.
struct AssertionFailure : SetupError {
  AssertionFailure(const std::string& module, int line)
      : SetupError("Assertion failure (" + module + ", line " + std::to_string(line) + ")") {}
};

}  // namespace zarno
