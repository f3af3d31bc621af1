/*
 * Keeps the results of an image scan as a text file: a format line, the image root, the time of
 * writing, one tab-separated record per listing ("L") or bundle ("I"), and a checksum line. load
 * either accepts the whole file or returns an empty cache. Lookups answer only when the caller's
 * fresh stamps equal the kept ones and are old enough against the time of writing. saveIfChanged
 * compares the kept entries with the cache loaded before and writes a new file only when something
 * differs or a stamp was too recent.
 */
#include "host/DeviceScanCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "base/FileUtil.h"
#include "base/Paths.h"

namespace lumora {

namespace {

// load compares this whole line, so a change of the record layout needs a new text here, or files
// in the old layout would be read as the new one.
constexpr std::string_view kFormat = "lumora-device-scan 1";
// A change made within a timestamp's step after the scan may leave the scanned time as it
// was: a few milliseconds where times have nanoseconds, else up to two seconds.
constexpr int64_t kFineStepNs = 50'000'000;
constexpr int64_t kCoarseStepNs = 2'000'000'000;

// 64-bit FNV-1a. It yields both the cache file's name and the checksum, so a change here makes
// existing files unreachable.
uint64_t fnv1a(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

// Sixteen digits with leading zeros, plus the terminator, fill the 17 bytes.
std::string hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The wall clock, because the result is compared with file modification times; a monotonic clock
// counts from another origin.
int64_t nowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A field must not hold the separators; an entry with such a field is not kept.
bool storable(std::string_view field) {
    return field.find_first_of("\t\n") == std::string_view::npos;
}

// The views point into the given text, which must outlive them. Empty fields are kept, and an
// empty line gives one empty field, so fields[0] can be read without a check.
std::vector<std::string_view> split(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t end = line.find(separator, start);
        fields.push_back(line.substr(start, end - start));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

// The number must take up the whole text: "12x" and "" fail, and so does "-5" for an unsigned
// type.
template <typename Number>
bool parse(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::string stampFields(const EntryStamp& stamp) {
    return std::to_string(stamp.modifiedNs) + '\t' + std::to_string(stamp.inode) + '\t' +
           std::to_string(stamp.size);
}

// Reads three fields from `at` on without a bounds check; load checks the field count first.
bool parseStamp(const std::vector<std::string_view>& fields, size_t at, EntryStamp& stamp) {
    return parse(fields[at], stamp.modifiedNs) && parse(fields[at + 1], stamp.inode) &&
           parse(fields[at + 2], stamp.size);
}

}  // namespace

// lstat looks at the last component itself, so a link there gives no stamp, while links higher up
// the path are still followed.
std::optional<EntryStamp> entryStamp(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode)) return std::nullopt;
    return EntryStamp{int64_t(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
                      uint64_t(status.st_ino), uint64_t(status.st_size)};
}

// The path is made absolute first, so the same relative root used from two working directories
// gets two files. Links are not resolved.
std::string DeviceScanCache::defaultFile(const std::string& imageRoot) {
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(imageRoot, error).string();
    return joinPath(Paths::cacheHome(), "lumora/device-scans/" + hex(fnv1a(absolute)));
}

DeviceScanCache DeviceScanCache::load(const std::string& file, const std::string& imageRoot) {
    const std::optional<std::string> text = readFile(file);
    if (!text || text->empty() || text->back() != '\n') return {};
    const std::string_view whole(*text);
    // The search starts before the final newline and so finds the end of the body. With "a\nb\n"
    // it starts at index 2 and finds 1: the body is "a\n" and the checksum text is "b", 4 - 1 - 2
    // = 1 character.
    const size_t lastLine = whole.rfind('\n', whole.size() - 2);
    if (lastLine == std::string_view::npos) return {};
    const std::string_view body = whole.substr(0, lastLine + 1);
    if (whole.substr(lastLine + 1, whole.size() - lastLine - 2) != hex(fnv1a(body))) return {};

    // Without its last newline the body splits into no empty last line, which would be refused
    // below as an unknown record.
    std::vector<std::string_view> lines = split(body.substr(0, body.size() - 1), '\n');
    DeviceScanCache cache;
    if (lines.size() < 3 || lines[0] != kFormat || lines[1] != imageRoot ||
        !parse(lines[2], cache.writtenNs_))
        return {};
    for (size_t n = 3; n < lines.size(); ++n) {
        const std::vector<std::string_view> fields = split(lines[n], '\t');
        // Tag, directory and three stamp fields come first, the names from field 5 on; an empty
        // directory has exactly five fields.
        if (fields[0] == "L" && fields.size() >= 5) {
            Listing listing;
            if (!parseStamp(fields, 2, listing.stamp)) return {};
            listing.names.assign(fields.begin() + 5, fields.end());
            cache.listings_[std::string(fields[1])] = std::move(listing);
        } else if (fields[0] == "I" && fields.size() == 10) {
            Info info;
            if (!parseStamp(fields, 2, info.bundleStamp) || !parseStamp(fields, 5, info.infoStamp))
                return {};
            // Fields 2 to 4 and 5 to 7 hold the two stamps, which leaves 8 and 9 for the texts.
            info.info = {std::string(fields[8]), std::string(fields[9])};
            cache.infos_[std::string(fields[1])] = std::move(info);
        } else {
            return {};
        }
    }
    return cache;
}

// A time on a whole second is taken for a coarse timestamp. For a file written at 10 s, a stamp of
// 9.94 s passes and 9.97 s does not; 7 s passes, but 8 s does not, as the comparison is strict. In
// a cache that was not loaded, writtenNs_ is 0, so present-day stamps fail.
bool DeviceScanCache::trusted(const EntryStamp& stamp) const {
    const bool coarse = stamp.modifiedNs % 1'000'000'000 == 0;
    return stamp.modifiedNs < writtenNs_ - (coarse ? kCoarseStepNs : kFineStepNs);
}

// The pointer leads into the map and holds only while the cache lives and the entry is not
// replaced.
const std::vector<std::string>* DeviceScanCache::listing(const std::string& directory,
                                                         const EntryStamp& stamp) const {
    const auto found = listings_.find(directory);
    if (found == listings_.end() || found->second.stamp != stamp || !trusted(stamp)) return nullptr;
    return &found->second.names;
}

// Both stamps are needed: rewriting Info.plist in place leaves the bundle directory's own time
// unchanged.
const ScannedInfo* DeviceScanCache::info(const std::string& bundle, const EntryStamp& bundleStamp,
                                         const EntryStamp& infoStamp) const {
    const auto found = infos_.find(bundle);
    if (found == infos_.end() || found->second.bundleStamp != bundleStamp ||
        found->second.infoStamp != infoStamp || !trusted(bundleStamp) || !trusted(infoStamp))
        return nullptr;
    return &found->second.info;
}

void DeviceScanCache::keepListing(const std::string& directory, const EntryStamp& stamp,
                                  std::vector<std::string> names) {
    // A name with a tab would come back from load as two names, so the whole listing is left out
    // and the directory has to be read again.
    if (!storable(directory) || !std::all_of(names.begin(), names.end(), storable)) return;
    listings_[directory] = {stamp, std::move(names)};
}

void DeviceScanCache::keepInfo(const std::string& bundle, const EntryStamp& bundleStamp,
                               const EntryStamp& infoStamp, ScannedInfo info) {
    if (!storable(bundle) || !storable(info.identifier) || !storable(info.displayName)) return;
    infos_[bundle] = {bundleStamp, infoStamp, std::move(info)};
}

bool DeviceScanCache::saveIfChanged(const std::string& file, const std::string& imageRoot,
                                    const DeviceScanCache& previous) const {
    // An entry the previous file could not vouch for is written again under a later time.
    const bool allTrusted =
        std::all_of(listings_.begin(), listings_.end(),
                    [&](const auto& entry) { return previous.trusted(entry.second.stamp); }) &&
        std::all_of(infos_.begin(), infos_.end(), [&](const auto& entry) {
            return previous.trusted(entry.second.bundleStamp) &&
                   previous.trusted(entry.second.infoStamp);
        });
    // Whole maps are compared, so an entry that has disappeared also causes a write.
    if (allTrusted && listings_ == previous.listings_ && infos_ == previous.infos_) return true;
    // A newline in the root would shift the header lines that load reads by position.
    if (!storable(imageRoot)) return false;

    std::string body =
        std::string(kFormat) + '\n' + imageRoot + '\n' + std::to_string(nowNs()) + '\n';
    for (const auto& [directory, listing] : listings_) {
        body += "L\t" + directory + '\t' + stampFields(listing.stamp);
        for (const std::string& name : listing.names) body += '\t' + name;
        body += '\n';
    }
    for (const auto& [bundle, info] : infos_) {
        body += "I\t" + bundle + '\t' + stampFields(info.bundleStamp) + '\t' +
                stampFields(info.infoStamp) + '\t' + info.info.identifier + '\t' +
                info.info.displayName + '\n';
    }
    const std::string directory = file.substr(0, file.rfind('/'));
    // The checksum covers the body with its last newline; the newline after it is the one load
    // demands as a sign of a complete file.
    return createDirectories(directory) &&
           writeFileAtomically(file, body + hex(fnv1a(body)) + '\n', Durability::Replaceable);
}

}  // namespace lumora
