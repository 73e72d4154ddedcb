#pragma once
// What the installation run needs of the wizard window: the last page's
// labels, bar and buttons, message pumping and the close marker. The wizard
// window implements it; tests drive the run through a fake one.
#include <cstdint>
#include <string>

#include "InstallMain/Progress.h"

namespace zarno {

enum class WizardButton : uint8_t { Previous, Finish, Cancel };
// The destination page's check boxes, whose captions the run shows as status.
enum class InstallOption : uint8_t { StartMenuIcons, DesktopIcon, AddRemoveEntry };

class InstallWindow {
 public:
  virtual ~InstallWindow() = default;

  // The last page's "ready to install" and "choose Finish" labels.
  virtual void HideReadyTexts() = 0;
  virtual void SetButtonVisible(WizardButton button, bool visible) = 0;
  virtual void SetFinishCaption(const std::string& caption) = 0;
  virtual void SetProgressVisible(bool visible) = 0;
  // Sets the bar and repaints it at once.
  virtual void SetProgress(int32_t position, int32_t maximum) = 0;
  // Sets the status label and repaints the page at once.
  virtual void SetStatus(const std::string& text) = 0;
  // The check box's caption as currently translated.
  virtual std::string OptionCaption(InstallOption option) = 0;
  // Lets pending window messages through; a confirmed quit sets the close marker here.
  virtual void ProcessMessages() = 0;
  virtual bool CloseMarkerSet() = 0;
  virtual void SetCloseMarker() = 0;
  // Asks the window to close (as the close box does).
  virtual void Close() = 0;
};

}  // namespace zarno
