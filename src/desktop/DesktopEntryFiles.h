#pragma once
// The .desktop files of the applications folders, found the way the Desktop Entry rules
// derive desktop-file IDs ("kde/foo.desktop" below a folder is "kde-foo.desktop"; the first
// folder holding an ID wins), but walked under the readers' own rules: only regular files
// within a size limit are taken, symbolic links are resolved and each folder is entered once,
// so a FIFO, a device or a link loop cannot stall the listing. GIO gets only the bytes read
// here, never a path to open.
#include <gio/gdesktopappinfo.h>

#include <optional>
#include <string>
#include <vector>

namespace lumora {

struct DesktopEntryFile {
    std::string id;    // the desktop-file ID
    std::string path;  // the file as found below its applications folder
};

class DesktopEntryFiles {
public:
    // A .desktop file larger than this is not an application's entry.
    static constexpr size_t kMaxEntryBytes = size_t{1} << 20;

    // $XDG_DATA_HOME/applications, then each $XDG_DATA_DIRS/applications, as GLib reads them.
    static std::vector<std::string> applicationFolders();
    // The entry files of the folders, the first of each ID only, in folder order.
    static std::vector<DesktopEntryFile> list(const std::vector<std::string>& folders);
    // Every folder the listing enters (the applications folders that exist and their
    // subfolders, each once): the folders whose changes change the list.
    static std::vector<std::string> folders(const std::vector<std::string>& roots);
    // GIO's reading of a file's bytes; null when it is not a regular file within the limit or
    // GIO does not take it (not an application, a TryExec not found, ...).
    static GDesktopAppInfo* appInfo(const std::string& path);
};

}  // namespace lumora
