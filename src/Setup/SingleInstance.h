#pragma once
// One wizard at a time: a second start brings the running one to the front.
#include <windows.h>

#include <string>

namespace zarno {

// Marks the wizard window so that a later instance can find it.
void MarkWizardWindow(HWND wizard);

// Whether another instance of the program runs. The guard is a semaphore
// named after the program's file name, held until this process ends; when it
// already existed, the other instance's wizard is restored and brought to
// the front.
bool AnotherInstanceRuns(const std::string& programPath);

}  // namespace zarno
