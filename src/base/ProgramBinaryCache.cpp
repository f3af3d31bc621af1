/*
 * Stores program binaries as files named by a hash of the key's sources and driver, and gives one
 * back only when the whole key matches. keep() encodes and writes a file, find() reads and decodes
 * it. A file's modification time stands for its last use: find() renews it, and removeStaleFiles()
 * judges age and order by it. That tidying runs once per cache object, after its first successful
 * write.
 */
#include "base/ProgramBinaryCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/Paths.h"

namespace lumora {
namespace {

// "LUMORA-PROGRAM 1\n", then four little-endian 32-bit words (the binary's format, the
// lengths of the sources, the driver and the binary) and those three byte strings.
constexpr std::string_view kMagic = "LUMORA-PROGRAM 1\n";
// 17 bytes of magic and 16 of words make 33, so the sources start at offset 33.
constexpr size_t kHeaderBytes = kMagic.size() + 4 * 4;
// Far above any program of ours (a few KiB each), so a damaged length cannot ask for more.
constexpr size_t kMaxFileBytes = size_t{16} << 20;

uint64_t fnv1a(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        // Without the cast a byte above 127 would be sign-extended where char is signed, and the
        // same text would hash differently from one platform to another.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

void appendWord(std::string& out, uint32_t value) {
    // Low byte first whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

uint32_t wordAt(std::string_view bytes, size_t offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + size_t(i)]);
    return value;
}

// decode() reads this same layout, so the two must change together, with a new magic so that files
// already on disk are refused.
std::string encode(const ProgramKey& key, const ProgramBinary& binary) {
    std::string out(kMagic);
    appendWord(out, binary.format);
    appendWord(out, static_cast<uint32_t>(key.sources.size()));
    appendWord(out, static_cast<uint32_t>(key.driver.size()));
    appendWord(out, static_cast<uint32_t>(binary.bytes.size()));
    out += key.sources;
    out += key.driver;
    out += binary.bytes;
    return out;
}

// The binary of a file that holds exactly this key, else nothing.
std::optional<ProgramBinary> decode(std::string_view file, const ProgramKey& key) {
    // The size test comes first because wordAt() does not check its offset.
    if (file.size() < kHeaderBytes || file.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    const size_t sourcesLength = wordAt(file, kMagic.size() + 4);
    const size_t driverLength = wordAt(file, kMagic.size() + 8);
    const size_t binaryLength = wordAt(file, kMagic.size() + 12);
    // The exact total refuses both a cut-off file and one with extra bytes: lengths 100, 20 and
    // 500 need a file of 33 + 620 = 653 bytes.
    if (sourcesLength != key.sources.size() || driverLength != key.driver.size() ||
        binaryLength == 0 ||
        file.size() != kHeaderBytes + sourcesLength + driverLength + binaryLength)
        return std::nullopt;
    std::string_view rest = file.substr(kHeaderBytes);
    // Different keys can share a hash and so a file name; comparing the full text keeps one from
    // receiving the other's binary.
    if (rest.substr(0, sourcesLength) != key.sources) return std::nullopt;
    if (rest.substr(sourcesLength, driverLength) != key.driver) return std::nullopt;
    ProgramBinary binary;
    binary.format = wordAt(file, kMagic.size());
    binary.bytes = std::string(rest.substr(sourcesLength + driverLength));
    return binary;
}

std::string fileNameFor(const ProgramKey& key) {
    char name[32];
    // The multiplication makes the two parts unequal: with a plain XOR, swapping sources and
    // driver would give the same name, and identical texts would cancel to zero.
    const uint64_t hash = fnv1a(key.sources) ^ (fnv1a(key.driver) * 0x9e3779b97f4a7c15ull);
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(hash));
    return name;
}

constexpr int64_t kNanosecondsPerDay = int64_t{86400} * 1000 * 1000 * 1000;

int64_t nowNanoseconds() {
    // Wall-clock time, because the result is compared with file modification times.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return int64_t{now.tv_sec} * 1000 * 1000 * 1000 + now.tv_nsec;
}

// Only the cache's own files ("<16 hex digits>.bin") are ever removed.
bool isProgramFileName(std::string_view name) {
    if (name.size() != 20 || name.substr(16) != ".bin") return false;
    return std::all_of(name.begin(), name.begin() + 16,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

struct CachedFile {
    std::string name;
    int64_t usedNanoseconds = 0;
    uint64_t bytes = 0;
};

std::vector<CachedFile> listProgramFiles(const std::string& directory) {
    std::vector<CachedFile> files;
    DIR* dir = opendir(directory.c_str());
    if (!dir) return files;
    while (const dirent* entry = readdir(dir)) {
        if (!isProgramFileName(entry->d_name)) continue;
        struct stat info {};
        // Links are not followed, so a link or directory with a matching name is left out of the
        // list and never removed.
        if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode))
            continue;
        files.push_back({entry->d_name,
                         int64_t{info.st_mtim.tv_sec} * 1000 * 1000 * 1000 + info.st_mtim.tv_nsec,
                         static_cast<uint64_t>(info.st_size)});
    }
    closedir(dir);
    return files;
}

}  // namespace

ProgramBinaryCache::ProgramBinaryCache(std::string directory, ProgramCacheLimits limits)
    : directory_(std::move(directory)), limits_(limits) {}

std::string ProgramBinaryCache::defaultDirectory() {
    return joinPath(Paths::cacheHome(), "lumora/programs");
}

std::string ProgramBinaryCache::pathFor(const ProgramKey& key) const {
    return joinPath(directory_, fileNameFor(key));
}

std::optional<ProgramBinary> ProgramBinaryCache::find(const ProgramKey& key) {
    const std::string path = pathFor(key);
    const std::optional<std::string> file = readFile(path, kMaxFileBytes);
    if (!file) return std::nullopt;
    std::optional<ProgramBinary> binary = decode(*file, key);
    // Renewing only after a day spares a disk write on most lookups: a file stamped 3 hours ago is
    // left alone, one stamped 30 hours ago is renewed. The recorded last use can therefore lag by
    // up to a day.
    if (binary && nowNanoseconds() - stampOf(path).modifiedNanoseconds > kNanosecondsPerDay) {
        utimensat(AT_FDCWD, path.c_str(), nullptr, 0);  // used now
    }
    return binary;
}

bool ProgramBinaryCache::keep(const ProgramKey& key, const ProgramBinary& binary) {
    // decode() refuses a binary length of zero, so such a file could never be used.
    if (binary.bytes.empty()) return false;
    // Only success is remembered; after a failure the next call tries again.
    if (!directoryMade_) directoryMade_ = createDirectories(directory_);
    if (!directoryMade_) return false;
    const std::string path = pathFor(key);
    if (!writeFileAtomically(path, encode(key, binary), Durability::Replaceable)) return false;
    if (!tidied_) {
        tidied_ = true;
        const size_t removed = removeStaleFiles(fileNameFor(key));
        if (removed > 0) log("Removed %zu program binaries no longer used", removed);
    }
    return true;
}

// Walks from the newest file to the oldest with a running total of what stays. A file that would
// pass the limit goes, but the walk continues: with a limit of 100 and sizes 60, 50 and 30, the 50
// is removed (110) and the 30 stays (90).
size_t ProgramBinaryCache::removeStaleFiles(const std::string& kept) const {
    std::vector<CachedFile> files = listProgramFiles(directory_);
    std::sort(files.begin(), files.end(), [](const CachedFile& a, const CachedFile& b) {
        return a.usedNanoseconds > b.usedNanoseconds;  // the most recently used first
    });
    const int64_t oldestKept = nowNanoseconds() - limits_.maxUnusedDays * kNanosecondsPerDay;
    uint64_t totalBytes = 0;
    size_t removed = 0;
    for (const CachedFile& file : files) {
        // The file just written is exempt from both tests, yet its size still counts towards the
        // total.
        if (file.name != kept) {
            const bool stale = file.usedNanoseconds < oldestKept ||
                               totalBytes + file.bytes > limits_.maxTotalBytes;
            // If unlink() fails the file is still on disk, so control falls through and its bytes
            // are counted.
            if (stale && unlink(joinPath(directory_, file.name).c_str()) == 0) {
                ++removed;
                continue;
            }
        }
        totalBytes += file.bytes;
    }
    return removed;
}

}  // namespace lumora
