/*
 * Sums file sizes with a stack of pending directories instead of recursion, so a deep tree needs
 * no deep call stack and one directory is open at a time. The root is checked and pushed first;
 * listing a directory then either adds an entry's size or pushes a subdirectory for later. The
 * stopped flag in the shared result ends both the listing and the outer loop.
 */
#include "tabmodel/StorageWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <utility>
#include <vector>

namespace lumora {
namespace {

using FileId = std::pair<dev_t, ino_t>;

// One directory's walk, with the directories still to enter.
class Walker {
public:
    explicit Walker(const std::function<bool(uint64_t)>& keepGoing) : keepGoing_(keepGoing) {}

    StorageWalkResult walk(const std::string& root) {
        struct stat info {};
        // lstat does not follow links, so a root that is itself a symbolic link counts as skipped.
        if (lstat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            ++result_.skipped;
            return result_;
        }
        visited_.insert({info.st_dev, info.st_ino});
        pending_.push_back(root);
        while (!pending_.empty() && !result_.stopped) {
            std::string directory = std::move(pending_.back());
            pending_.pop_back();
            walkDirectory(directory);
        }
        return result_;
    }

private:
    void walkDirectory(const std::string& directory) {
        DIR* dir = opendir(directory.c_str());
        if (!dir) {
            ++result_.skipped;  // unreadable, or gone since it was listed
            return;
        }
        const int fd = dirfd(dir);
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            countEntry(fd, directory, name);
            if (result_.stopped) break;
        }
        closedir(dir);
    }

    void countEntry(int directoryFd, const std::string& directory, const std::string& name) {
        struct stat info {};
        if (fstatat(directoryFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            ++result_.skipped;  // vanished since the listing
            return;
        }
        if (S_ISDIR(info.st_mode)) {
            // The insertion fails for a directory already met. Device and inode are needed
            // together, as inode numbers repeat across file systems.
            if (visited_.insert({info.st_dev, info.st_ino}).second) {
                pending_.push_back(directory + "/" + name);
            }
            return;
        }
        const auto size = uint64_t(info.st_size > 0 ? info.st_size : 0);
        result_.bytes += size;
        ++result_.files;
        // The size is added before asking, so a stopped walk still includes this entry.
        if (keepGoing_ && !keepGoing_(size)) result_.stopped = true;
    }

    // Held by reference, so the function must outlive the walker.
    const std::function<bool(uint64_t)>& keepGoing_;
    StorageWalkResult result_;
    std::set<FileId> visited_;
    std::vector<std::string> pending_;
};

}  // namespace

StorageWalkResult walkFolderSize(const std::string& directory,
                                 const std::function<bool(uint64_t addedBytes)>& keepGoing) {
    return Walker(keepGoing).walk(directory);
}

}  // namespace lumora
