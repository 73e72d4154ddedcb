#pragma once
// The position of the run's progress bar, in 64 bits so that selections
// beyond 2 GiB neither overflow nor turn negative.
#include <cstdint>

namespace zarno {

inline constexpr int32_t kProgressSteps = 200;

// Done stored bytes over the bytes per step, at most the bar's end. Under
// 200 bytes in all there is no whole byte per step: any progress fills the bar.
int32_t ProgressPosition(int64_t doneBytes, int64_t bytesPerStep);

}  // namespace zarno
