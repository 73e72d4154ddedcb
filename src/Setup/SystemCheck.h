#pragma once
// Whether Windows 95 needs the common-controls update before the wizard can run.
namespace zarno {

// The Windows 9x family below version 4.10 with a "comctl32.dll" whose major
// file version is below 5; a version that cannot be read counts as new enough.
bool NeedsCommonControlsUpdate();

}  // namespace zarno
