#pragma once
// The texts that name the platform the home screen runs on: the phone's on a device image, the
// desktop's on the Linux desktop (its system node, its software centre in place of the package
// manager, "desktop" in place of "iDevice").
#include <string>

namespace lumora {

struct HostTexts {
    // The names of the nodes the first indexing files the system's apps and the other
    // system-wide apps into, and the package manager's dock shortcut.
    std::string systemNode = "iOS";
    std::string packageManager = "Cydia";
    // The dock chooser's captions of the browser's and the phone's shortcuts.
    std::string browser = "Safari";
    std::string phone = "Phone";
    // The first-run screen's lines.
    std::string indexingAsk = "Lumora is going to search your iDevice to";
    std::string indexingDone = "Lumora is finished indexing your iDevice.";
    // The apps organizer's refusals.
    std::string systemNodeLocked = "The Apple folder can't be changed!!";
    std::string systemAppsKept = "Can't Delete iOS or Cydia apps!";

    // The desktop's: its system node called after the desktop (or "System" when it has no
    // name), the software centre's name for the package manager, the terminal for the phone.
    static HostTexts desktop(const std::string& desktopName, const std::string& softwareCentre);
};

// The texts of the host this process runs on (the phone's until the shell names its host's),
// for the parts of the scene that reach no host.
const HostTexts& hostTexts();
void useHostTexts(const HostTexts& texts);

}  // namespace lumora
