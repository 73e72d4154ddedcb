#pragma once
// Buffers sized by a length read from a file. A damaged length can ask for
// more than the heap holds; that is the file's fault, not the machine's, so
// the caller gets nothing and reports the damage like any other.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace zarno {

// n bytes, left uninitialised (the caller fills them), or null when the heap
// cannot supply them.
std::unique_ptr<uint8_t[]> TryAllocate(size_t n);

}  // namespace zarno
