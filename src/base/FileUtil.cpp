/*
 * Reads regular files with a size limit, replaces files by way of a temporary one, and looks after
 * what interrupted or broken files leave behind. Both ways of reading share one path: open and
 * check, then hand the bytes to a sink piece by piece. Writing builds a hidden sibling of the
 * target and renames it into place, and the clean-up recognises such siblings by the shape of
 * their names. The naming in writeFileAtomically and the parsing in interruptedWriteTarget must
 * therefore change together.
 */
#include "base/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>

namespace lumora {
namespace {

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x", so the result is never empty
// and can always be opened as a directory.
std::string parentDirectory(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// write may accept only part of the bytes, so this goes on from where it stopped. A signal means
// another try, while a result of zero counts as failure, which keeps the loop from spinning.
bool writeAll(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// mkstemp creates the file 0600; keep the mode of the file being replaced, or use the usual
// mode for a new one.
mode_t modeForReplacement(const std::string& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        // The mask drops the file type and keeps the permission, set-id and sticky bits.
        return existing.st_mode & 07777;
    }
    return 0644;
}

// Makes the rename itself durable; failure here does not undo the completed write.
void syncDirectory(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Collects the pieces into one string, sized from the file's length up front: growing it by
// doubling would touch about four times the file's size, a page fault for every 4 KiB.
class WholeFile : public FilePieces {
public:
    void begin(size_t expectedSize) override { contents.reserve(expectedSize); }
    bool take(const uint8_t* bytes, size_t count) override {
        contents.append(reinterpret_cast<const char*>(bytes), count);
        return true;
    }
    std::string contents;
};

// The regular file at `path` opened for reading, its length in `size`; -1 with `failure` set
// (EISDIR, EINVAL, EFBIG or the system's error) for anything else.
int openRegularFile(const std::string& path, size_t maxBytes, size_t& size, int& failure) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer. The checks below look at the
    // open descriptor, not the path, so they hold for the very file that is read even if the path
    // is replaced meanwhile.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        failure = errno;
        return -1;
    }
    struct stat info {};
    failure = 0;
    if (::fstat(fd, &info) != 0) {
        failure = errno;
    } else if (S_ISDIR(info.st_mode)) {
        failure = EISDIR;
    } else if (!S_ISREG(info.st_mode)) {
        failure = EINVAL;
    } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        failure = EFBIG;
    }
    if (failure != 0) {
        ::close(fd);
        return -1;
    }
    size = static_cast<size_t>(info.st_size);
    return fd;
}

// Reads to the end, failing with EFBIG if the file grew past the limit meanwhile.
int readPieces(int fd, size_t maxBytes, FilePieces& sink) {
    uint8_t buffer[65536];
    size_t total = 0;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        // `total` never exceeds maxBytes, so the subtraction cannot wrap. With a limit of 100 and
        // 90 already read, a piece of 20 fails because only 10 are left, and the sink does not get
        // it.
        if (static_cast<size_t>(n) > maxBytes - total) return EFBIG;
        total += static_cast<size_t>(n);
        if (!sink.take(buffer, static_cast<size_t>(n))) return ECANCELED;
    }
}

}  // namespace

// The sink's begin is called only once the file has passed its checks. A later failure can come
// after some pieces were taken, so a sink must not treat them as a whole file until this answers
// true.
bool readFileInPieces(const std::string& path, size_t maxBytes, FilePieces& sink) {
    size_t size = 0;
    int failure = 0;
    int fd = openRegularFile(path, maxBytes, size, failure);
    if (fd >= 0) {
        sink.begin(size);
        failure = readPieces(fd, maxBytes, sink);
        ::close(fd);
    }
    // Set after the close, which could change errno itself; on success it becomes 0.
    errno = failure;
    return failure == 0;
}

std::optional<std::string> readFile(const std::string& path, size_t maxBytes) {
    WholeFile file;
    if (!readFileInPieces(path, maxBytes, file)) return std::nullopt;
    return std::move(file.contents);
}

bool writeFileAtomically(const std::string& path, const std::string& bytes, Durability durability) {
    const bool synced = durability == Durability::Synced;
    if (path.empty() || path.back() == '/') return false;
    std::string directory = parentDirectory(path);
    // The temporary sits beside the target because rename cannot cross file systems. For
    // "/d/a.plist" the pattern is "/d/.a.plist.XXXXXX", and mkostemp fills in the letters in
    // place, so `temporary` then holds the real name for the rename and the unlink.
    std::string temporary = joinPath(directory, "." + baseName(path) + ".XXXXXX");
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // Mode, bytes and flush all come before the rename, so the target's name never leads to a
    // half-written file.
    bool ok = ::fchmod(fd, modeForReplacement(path)) == 0 && writeAll(fd, bytes) &&
              (!synced || ::fsync(fd) == 0);
    // close stands first so that it runs even when an earlier step failed; its own failure also
    // counts, as it can report a late write error.
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        int failure = errno;
        ::unlink(temporary.c_str());
        errno = failure;  // callers report why the write failed, not the clean-up
        return false;
    }
    if (synced) syncDirectory(directory);
    return true;
}

std::optional<std::string> keepBrokenFile(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string kept = path + ".broken-" + stamp;
    // Names have a resolution of one second, so a second broken file within it gets "-2", the next
    // "-3"; without this the rename would replace the earlier copy.
    for (int n = 2; fileExists(kept); ++n)
        kept = path + ".broken-" + stamp + "-" + std::to_string(n);
    if (::rename(path.c_str(), kept.c_str()) != 0) return std::nullopt;
    return kept;
}

std::optional<std::string> interruptedWriteTarget(const std::string& name) {
    constexpr size_t kSuffix = 7;  // ".XXXXXX", as mkostemp fills it in
    // The shortest match has nine characters: the leading dot, a name of one character and the
    // suffix. For ".a.plist.Xy12Z9", 15 long, `dot` is 8 and the characters from 1 to 7 give
    // "a.plist".
    if (name.size() < 2 + kSuffix || name[0] != '.') return std::nullopt;
    const size_t dot = name.size() - kSuffix;
    if (name[dot] != '.') return std::nullopt;
    const bool random =
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(dot) + 1, name.end(),
                    [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    if (!random) return std::nullopt;
    return name.substr(1, dot - 1);
}

size_t removeInterruptedWrites(const std::string& directory,
                               const std::function<bool(const std::string& target)>& ours) {
    if (isSymbolicLink(directory)) return 0;
    size_t removed = 0;
    std::error_code error;
    // With the error code passed in, a directory that cannot be opened gives an empty loop and the
    // answer 0 instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::optional<std::string> target =
            interruptedWriteTarget(entry.path().filename().string());
        // is_regular_file follows links, so a link to a regular file would pass without the
        // is_symlink test.
        if (target && ours(*target) && entry.is_regular_file(error) && !entry.is_symlink(error) &&
            std::filesystem::remove(entry.path(), error)) {
            ++removed;
        }
    }
    return removed;
}

size_t removeInterruptedWrites(const std::string& directory) {
    return removeInterruptedWrites(directory, [](const std::string& target) {
        for (std::string_view kind : {".plist", ".ktx", ".png"}) {
            // The shape of the name alone is not enough: ".notes.backup" parses as a temporary of
            // "notes", and is kept because that has none of these endings. The size test also
            // turns down a bare ".png".
            if (target.size() > kind.size() && target.ends_with(kind)) return true;
        }
        return false;
    });
}

bool isSymbolicLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Follows symbolic links, so the stamp is that of the file behind one. The time becomes a single
// count of nanoseconds: 2 s and 5 ns give 2000000005. Two failed lookups compare equal.
FileStamp stampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return {true, info.st_dev, info.st_ino, info.st_size,
            int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec};
}

// A symbolic link whose target is gone counts as missing, since stat follows it.
bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool createDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // create_directories answers false for a directory that was already there, so the outcome is
    // looked up instead.
    return isDirectory(path);
}

// Merges the slashes where the parts meet: "a" and "b", "a/" and "b", or "a/" and "/b" all give
// "a/b". A name with a leading slash still lands under the directory.
std::string joinPath(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (name.empty()) return directory;
    bool directoryEndsWithSlash = directory.back() == '/';
    bool nameStartsWithSlash = name.front() == '/';
    if (directoryEndsWithSlash && nameStartsWithSlash) return directory + name.substr(1);
    if (directoryEndsWithSlash || nameStartsWithSlash) return directory + name;
    return directory + "/" + name;
}

}  // namespace lumora
