/*
 * Maps done bytes to a bar position from 0 to 200. A step size of zero or less gives a full bar as
 * soon as anything is done.
 */
#include "InstallMain/Progress.h"

#include <algorithm>

namespace zarno {

int32_t ProgressPosition(int64_t doneBytes, int64_t bytesPerStep) {
  if (doneBytes <= 0) return 0;
  if (bytesPerStep <= 0) return kProgressSteps;
  return int32_t(std::min<int64_t>(doneBytes / bytesPerStep, kProgressSteps));
}

}  // namespace zarno
