#pragma once
// The desktop's applications as GIO reads them by the Desktop Entry rules: desktop-file IDs
// from the paths below each $XDG_DATA_HOME and $XDG_DATA_DIRS applications folder, the first
// found winning; Hidden entries dropped; TryExec checked; the Name localized by the user's
// locale. Only entries a menu would show are listed (NoDisplay, OnlyShowIn and NotShowIn
// against $XDG_CURRENT_DESKTOP).
#include <string>
#include <vector>

namespace lumora {

struct DesktopEntry {
    std::string id;        // the desktop-file ID, "org.example.Editor.desktop"
    std::string name;      // the localized Name
    std::string filePath;  // the .desktop file that won
    std::string icon;      // the Icon key: a theme icon name or an absolute path; may be empty
    std::vector<std::string> categories;
    // The localized GenericName and Keywords and the Exec program's file name.
    std::vector<std::string> searchTerms;
    bool desktopOwn = false;  // an entry of the running desktop environment itself
};

class DesktopEntries {
public:
    // Every shown entry, sorted by name (without case), then by ID.
    static std::vector<DesktopEntry> list();
    // The desktops named by $XDG_CURRENT_DESKTOP, in order.
    static std::vector<std::string> currentDesktops();
};

}  // namespace lumora
