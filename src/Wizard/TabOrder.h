#pragma once
// Which controls the Tab key visits in a window of the control model, and in
// what order: those on the shown page first, in declaration order, then the
// ones on the window itself (the navigation buttons) from left to right.
// Only enabled controls that show and take the keyboard are visited.
#include <vector>

#include "Controls/Control.h"

namespace zarno {

std::vector<Control*> TabStops(const Control& form);

// The stop after current (before it, backwards), going round; the first (the
// last) when current is no stop, and null when there is none.
Control* NextTabStop(const Control& form, const Control* current, bool backwards);

}  // namespace zarno
