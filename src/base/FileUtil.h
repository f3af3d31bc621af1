#pragma once
// Small file helpers shared by every subsystem.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace lumora {

inline constexpr size_t kDefaultMaxFileBytes = size_t{64} << 20;

// Reads a whole regular file of at most maxBytes. Anything else (a directory, a FIFO, a device
// such as /dev/zero, also behind a symbolic link) or a larger file answers nullopt with errno
// set (EISDIR, EINVAL, EFBIG); a FIFO never blocks the caller.
std::optional<std::string> readFile(const std::string& path,
                                    size_t maxBytes = kDefaultMaxFileBytes);
// What readFileInPieces hands the file to: its length from the file system first, then each
// piece as it is read (`take` answers false to stop the read, which then fails with ECANCELED).
class FilePieces {
public:
    virtual ~FilePieces() = default;
    virtual void begin(size_t expectedSize) = 0;
    virtual bool take(const uint8_t* bytes, size_t count) = 0;
};
// readFile's checks and errno, for callers that keep less than the whole file.
bool readFileInPieces(const std::string& path, size_t maxBytes, FilePieces& sink);
// How far a write is carried before it counts as done. Both replace the target by a rename, so
// a process killed at any moment leaves the old file or the new one. Synced also flushes the
// file and its folder to the disk, so a power cut cannot undo it either; Replaceable is for
// caches, which can make the file again.
enum class Durability { Synced, Replaceable };
// Writes to a temporary file in the same directory and renames it over the target, so a
// crash mid-write leaves the old file whole. Answers false on failure (nothing is logged).
[[nodiscard]] bool writeFileAtomically(const std::string& path, const std::string& bytes,
                                       Durability durability = Durability::Synced);
// Moves a file that could not be read aside, to "<path>.broken-<local date and time>", so that
// what the user had survives the defaults that replace it; answers the new path, or nullopt
// (with errno) when the file could not be moved.
std::optional<std::string> keepBrokenFile(const std::string& path);
// Removes the temporary files that writeFileAtomically leaves when a write is cut short
// (".<name>.XXXXXX" beside the target, XXXXXX six letters or digits) for the targets `ours`
// accepts by name; answers how many went. Only regular files go, and a directory that is a
// symbolic link is left alone.
size_t removeInterruptedWrites(const std::string& directory,
                               const std::function<bool(const std::string& target)>& ours);
// The same for the kinds of file the program writes into its own folders: property lists,
// KTX and PNG pictures. ".notes.backup" is no such temporary.
size_t removeInterruptedWrites(const std::string& directory);
// The target a name of writeFileAtomically's temporaries stands for (".a.plist.Xy12Z9" for
// "a.plist"); absent for any other name.
std::optional<std::string> interruptedWriteTarget(const std::string& name);
// Whether the path is a symbolic link itself (not what it leads to).
bool isSymbolicLink(const std::string& path);
// A file's identity when it was last read or written: a rename (every write of ours and of
// anyone else's atomic writer) gives a new inode, a change in place a new time or size.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
// The file's stamp now; one that does not exist (or cannot be looked at) has exists false.
FileStamp stampOf(const std::string& path);
bool fileExists(const std::string& path);
bool isDirectory(const std::string& path);
// Creates the directory with its parents; answers whether it exists afterwards.
[[nodiscard]] bool createDirectories(const std::string& path);
std::string joinPath(const std::string& directory, const std::string& name);

}  // namespace lumora
