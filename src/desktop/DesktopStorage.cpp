/*
 * Collects the directories whose sizes the storage view measures, grouped as music, pictures and
 * apps beside the home path. One picker goes through the groups in turn and remembers what it has
 * handed out, so a path claimed by an earlier group is missing from the later ones.
 */
#include "desktop/DesktopStorage.h"

#include <filesystem>
#include <set>

#include "base/FileUtil.h"
#include "base/Paths.h"

namespace lumora {
namespace {

std::string normalised(const std::string& path) {
    // Works on the text alone, without touching the disk: "/home/u/Music/.." becomes "/home/u/"
    // and then, with its slash dropped, "/home/u". The size check keeps the root "/" from becoming
    // empty.
    std::string text = std::filesystem::path(path).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Keeps the directories not yet taken and not the home directory itself.
class DirectoryPicker {
public:
    explicit DirectoryPicker(const std::string& home) : home_(normalised(home)) {}

    std::vector<std::string> pick(const std::vector<std::string>& candidates) {
        std::vector<std::string> picked;
        for (const std::string& candidate : candidates) {
            std::string path = normalised(candidate);
            // Both sides went through normalised(), so spellings that differ only in slashes or
            // dots compare equal here.
            if (path == home_ || !taken_.insert(path).second) continue;
            picked.push_back(std::move(path));
        }
        return picked;
    }

private:
    std::string home_;
    std::set<std::string> taken_;
};

}  // namespace

StorageDirectories desktopStorageDirectories() {
    const std::string home = Paths::homeDirectory();
    const std::string dataHome = Paths::dataHome();
    // The order of the picks below decides who owns a shared path: with music and pictures both
    // set to /home/u/Media, it counts as music.
    DirectoryPicker picker(home);
    StorageDirectories directories;
    directories.fileSystemPath = home;
    directories.musicDirectories = picker.pick({Paths::userDirectory("MUSIC", "Music")});
    directories.photoDirectories = picker.pick(
        {Paths::userDirectory("PICTURES", "Pictures"), Paths::userDirectory("VIDEOS", "Videos")});
    directories.appsDirectories =
        picker.pick({joinPath(dataHome, "applications"), joinPath(dataHome, "flatpak"),
                     joinPath(home, ".var/app"), joinPath(home, "snap")});
    return directories;
}

}  // namespace lumora
