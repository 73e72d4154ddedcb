/*
 * Turns a failed heap allocation into a null result instead of an exception.
 */
#include "System/LengthBuffer.h"

#include <new>

namespace zarno {

std::unique_ptr<uint8_t[]> TryAllocate(size_t n) {
  try {
    return std::make_unique_for_overwrite<uint8_t[]>(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace zarno
