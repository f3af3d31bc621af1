#include "base/ProgramBinaryCache.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "base/FileUtil.h"
#include "base/Paths.h"

namespace lumora {
namespace {

// "LUMORA-PROGRAM 1\n", then four little-endian 32-bit words (the binary's format, the
// lengths of the sources, the driver and the binary) and those three byte strings.
constexpr std::string_view kMagic = "LUMORA-PROGRAM 1\n";
constexpr size_t kHeaderBytes = kMagic.size() + 4 * 4;
// Far above any program of ours (a few KiB each), so a damaged length cannot ask for more.
constexpr size_t kMaxFileBytes = size_t{16} << 20;

uint64_t fnv1a(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

void appendWord(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

uint32_t wordAt(std::string_view bytes, size_t offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + size_t(i)]);
    return value;
}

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
    if (file.size() < kHeaderBytes || file.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    const size_t sourcesLength = wordAt(file, kMagic.size() + 4);
    const size_t driverLength = wordAt(file, kMagic.size() + 8);
    const size_t binaryLength = wordAt(file, kMagic.size() + 12);
    if (sourcesLength != key.sources.size() || driverLength != key.driver.size() ||
        binaryLength == 0 ||
        file.size() != kHeaderBytes + sourcesLength + driverLength + binaryLength)
        return std::nullopt;
    std::string_view rest = file.substr(kHeaderBytes);
    if (rest.substr(0, sourcesLength) != key.sources) return std::nullopt;
    if (rest.substr(sourcesLength, driverLength) != key.driver) return std::nullopt;
    ProgramBinary binary;
    binary.format = wordAt(file, kMagic.size());
    binary.bytes = std::string(rest.substr(sourcesLength + driverLength));
    return binary;
}

}  // namespace

ProgramBinaryCache::ProgramBinaryCache(std::string directory) : directory_(std::move(directory)) {}

std::string ProgramBinaryCache::defaultDirectory() {
    return joinPath(Paths::cacheHome(), "lumora/programs");
}

std::string ProgramBinaryCache::pathFor(const ProgramKey& key) const {
    char name[32];
    const uint64_t hash = fnv1a(key.sources) ^ (fnv1a(key.driver) * 0x9e3779b97f4a7c15ull);
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(hash));
    return joinPath(directory_, name);
}

std::optional<ProgramBinary> ProgramBinaryCache::find(const ProgramKey& key) {
    const std::optional<std::string> file = readFile(pathFor(key), kMaxFileBytes);
    if (!file) return std::nullopt;
    return decode(*file, key);
}

bool ProgramBinaryCache::keep(const ProgramKey& key, const ProgramBinary& binary) {
    if (binary.bytes.empty()) return false;
    if (!directoryMade_) directoryMade_ = createDirectories(directory_);
    if (!directoryMade_) return false;
    return writeFileAtomically(pathFor(key), encode(key, binary), Durability::Replaceable);
}

}  // namespace lumora
