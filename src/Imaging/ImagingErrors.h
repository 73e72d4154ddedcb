#pragma once
// The two exception classes of the picture code: the GIF decoder's and the
// colour reduction's. Both are setup errors, shown in the standard error box.
#include "System/Errors.h"

namespace zarno {

struct EInvalidGraphicOperation : SetupError {
  using SetupError::SetupError;
};

struct GIFException : SetupError {
  using SetupError::SetupError;
};

}  // namespace zarno
