#include "desktop/DesktopEntryFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>

#include "base/FileUtil.h"

namespace lumora {
namespace {

using FolderIdentity = std::pair<dev_t, ino_t>;

// One applications folder's walk: every folder entered once by its device and inode, so a
// link back up the tree ends the descent instead of repeating it.
class FolderWalk {
public:
    explicit FolderWalk(std::set<FolderIdentity>& entered) : entered_(entered) {}

    // Calls `file(id, path)` for each .desktop name that is a regular file (after links),
    // `folder(path)` for each folder entered.
    template <typename OnFile, typename OnFolder>
    void walk(const std::string& folder, const std::string& prefix, OnFile&& file,
              OnFolder&& enteredFolder) {
        struct stat info {};
        if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
        if (!entered_.insert({info.st_dev, info.st_ino}).second) return;
        enteredFolder(folder);
        for (const std::string& name : sortedNames(folder)) {
            const std::string path = folder + "/" + name;
            if (::stat(path.c_str(), &info) != 0) continue;
            if (S_ISDIR(info.st_mode)) {
                walk(path, prefix + name + "-", file, enteredFolder);
            } else if (S_ISREG(info.st_mode) && name.ends_with(".desktop")) {
                file(prefix + name, path);
            }
        }
    }

private:
    // Sorted, so which of two same-ID files wins does not depend on the directory's order.
    static std::vector<std::string> sortedNames(const std::string& folder) {
        std::vector<std::string> names;
        std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
        if (!dir) return names;
        while (const dirent* entry = ::readdir(dir.get())) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(std::move(name));
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::set<FolderIdentity>& entered_;
};

struct KeyFileDeleter {
    void operator()(GKeyFile* file) const { g_key_file_unref(file); }
};

}  // namespace

std::vector<std::string> DesktopEntryFiles::applicationFolders() {
    std::vector<std::string> folders{std::string(g_get_user_data_dir()) + "/applications"};
    for (const gchar* const* data = g_get_system_data_dirs(); *data; ++data)
        folders.push_back(std::string(*data) + "/applications");
    return folders;
}

std::vector<DesktopEntryFile> DesktopEntryFiles::list(const std::vector<std::string>& folders) {
    std::vector<DesktopEntryFile> files;
    std::set<std::string> ids;
    for (const std::string& root : folders) {
        // A folder listed twice, or reached from another, yields its entries once per root,
        // as the IDs derived below each root may differ.
        std::set<FolderIdentity> entered;
        FolderWalk(entered).walk(
            root, "",
            [&](const std::string& id, const std::string& path) {
                if (ids.insert(id).second) files.push_back({id, path});
            },
            [](const std::string&) {});
    }
    return files;
}

std::vector<std::string> DesktopEntryFiles::folders(const std::vector<std::string>& roots) {
    std::vector<std::string> entered;
    std::set<FolderIdentity> seen;
    for (const std::string& root : roots) {
        FolderWalk(seen).walk(
            root, "", [](const std::string&, const std::string&) {},
            [&](const std::string& folder) { entered.push_back(folder); });
    }
    return entered;
}

GDesktopAppInfo* DesktopEntryFiles::appInfo(const std::string& path) {
    std::optional<std::string> bytes = readFile(path, kMaxEntryBytes);
    if (!bytes) return nullptr;
    std::unique_ptr<GKeyFile, KeyFileDeleter> keys(g_key_file_new());
    if (!g_key_file_load_from_data(keys.get(), bytes->data(), bytes->size(),
                                   G_KEY_FILE_KEEP_TRANSLATIONS, nullptr))
        return nullptr;
    return g_desktop_app_info_new_from_keyfile(keys.get());
}

}  // namespace lumora
