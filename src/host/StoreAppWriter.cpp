/*
 * Builds the on-disk folder of one store app inside a device image: two plists, an icon and the
 * folders around them. The container's name is computed from the bundle identifier alone, so the
 * same app lands in the same place on each call and an existing install can be found without an
 * index. Files go to a staging sibling first, and a rename publishes them. containerName,
 * isStagingName and write agree on one name format, so a change to it has to be made in all three.
 */
#include "host/StoreAppWriter.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "base/FileUtil.h"
#include "base/Paths.h"
#include "host/IconBackground.h"
#include "host/IconText.h"

namespace lumora {

namespace fs = std::filesystem;

namespace {

const int kIconSize = 120;

// 64-bit FNV-1a: the XOR comes before the multiplication, which wraps modulo 2^64. Reading bytes
// as unsigned char keeps those above 127 from being sign-extended. Container names depend on the
// result, so a different hash would no longer lead to apps already written.
uint64_t fnv1a(const std::string& text, uint64_t seed) {
    uint64_t hash = seed;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

PlistValue infoPlist(const StoreAppSpec& spec) {
    PlistDict info;
    info["CFBundleIdentifier"] = spec.bundleIdentifier;
    info["CFBundleDisplayName"] = spec.displayName;
    info["CFBundleName"] = spec.displayName;
    info["CFBundleIconFile"] = "Icon.png";
    return PlistValue(std::move(info));
}

// Dereferences genreId unchecked; writeContents calls this only when it is set.
PlistValue metadataPlist(const StoreAppSpec& spec) {
    PlistDict metadata;
    metadata["genreId"] = *spec.genreId;
    metadata["genre"] = spec.genre;
    metadata["itemName"] = spec.displayName;
    metadata["softwareVersionBundleId"] = spec.bundleIdentifier;
    return PlistValue(std::move(metadata));
}

// Stops at the first failure and leaves behind what it has written; write clears that away. The
// container gets no call of its own, being created as the parent of the bundle.
bool writeContents(const std::string& container, const std::string& bundle,
                   const StoreAppSpec& spec) {
    if (!createDirectories(bundle)) return false;
    if (!writePlistFile(joinPath(bundle, "Info.plist"), infoPlist(spec))) return false;
    Image icon = spec.icon ? *spec.icon
                           : StoreAppWriter::generatedIcon(spec.bundleIdentifier, spec.displayName);
    if (!writePng(joinPath(bundle, "Icon.png"), icon)) return false;
    if (spec.genreId &&
        !writePlistFile(joinPath(container, "iTunesMetadata.plist"), metadataPlist(spec)))
        return false;
    return true;
}

// A container holds an app when one of its bundles has an Info.plist.
bool holdsAnApp(const std::string& container) {
    // Given an error code, the iterator over a container that does not exist is simply empty, so
    // the answer is false and nothing is thrown.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(container, error)) {
        if (entry.path().extension() == ".app" &&
            fs::is_regular_file(entry.path() / "Info.plist", error)) {
            return true;
        }
    }
    return false;
}

// "." + a container name as containerName makes it + ".installing".
bool isStagingName(const std::string& name) {
    const std::string_view prefix = ".", suffix = ".installing";
    const std::string_view shape = "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX";
    // The exact length, 1 + 36 + 11 = 48, is checked first, which keeps the indexing below within
    // the name.
    if (name.size() != prefix.size() + shape.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const char c = name[prefix.size() + i];
        // Upper case only, because containerName prints with %X; a folder with lower-case digits
        // is left alone.
        const bool hex = std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
        if (shape[i] == '-' ? c != '-' : !hex) return false;
    }
    return true;
}

}  // namespace

size_t StoreAppWriter::removeStaleStaging(const std::string& applicationsFolder) {
    std::error_code error;
    if (fs::is_symlink(applicationsFolder, error)) return 0;
    size_t removed = 0;
    for (const auto& entry : fs::directory_iterator(applicationsFolder, error)) {
        // is_directory follows links, so a link to a folder has to be ruled out separately.
        if (!isStagingName(entry.path().filename().string()) || entry.is_symlink(error) ||
            !entry.is_directory(error))
            continue;
        // On failure remove_all returns the largest unsigned value, which also passes the > 0
        // test, so the error must be checked too.
        if (fs::remove_all(entry.path(), error) > 0 && !error) ++removed;
    }
    return removed;
}

// Two hashes supply the 32 hex digits, the second seeded with the first. A high half of
// 0x123456789ABCDEF0 prints as 12345678-9ABC-DEF0; the low half fills the last two groups with 4
// and 12 digits.
std::string StoreAppWriter::containerName(const std::string& bundleIdentifier) {
    uint64_t high = fnv1a(bundleIdentifier, 14695981039346656037ull);
    uint64_t low = fnv1a(bundleIdentifier, high);
    char text[37];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX",
                  static_cast<unsigned>(high >> 32), static_cast<unsigned>((high >> 16) & 0xFFFF),
                  static_cast<unsigned>(high & 0xFFFF), static_cast<unsigned>(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

// Works byte by byte: in the default C locale "Café: Go" becomes "Caf___ Go.app", since é is two
// bytes in UTF-8. A slash turns into an underscore too, so the name stays a single path component.
// A name with nothing left but spaces and underscores becomes "App.app".
std::string StoreAppWriter::bundleDirectoryName(const std::string& displayName) {
    std::string name;
    for (unsigned char c : displayName)
        name += (std::isalnum(c) || c == ' ' || c == '-' || c == '_') ? static_cast<char>(c) : '_';
    if (name.find_first_not_of(" _") == std::string::npos) name = "App";
    return name + ".app";
}

Image StoreAppWriter::generatedIcon(const std::string& bundleIdentifier,
                                    const std::string& displayName) {
    uint64_t hash = fnv1a(bundleIdentifier, 14695981039346656037ull);
    // Each channel is 80 plus 0 to 127, so it stays within 80 to 207 and fits a byte; the bottom
    // colour is half of that.
    IconColour top{static_cast<uint8_t>(80 + (hash & 0x7F)),
                   static_cast<uint8_t>(80 + ((hash >> 8) & 0x7F)),
                   static_cast<uint8_t>(80 + ((hash >> 16) & 0x7F))};
    IconColour bottom{static_cast<uint8_t>(top.r / 2), static_cast<uint8_t>(top.g / 2),
                      static_cast<uint8_t>(top.b / 2)};
    Image icon = IconBackground::paint(kIconSize, top, bottom);
    unsigned char initial = displayName.empty() ? '?' : displayName[0];
    if (std::isalnum(initial)) {
        std::u32string letter(1, static_cast<char32_t>(std::toupper(initial)));
        IconText::draw(icon, Paths::resourcePath("FreeSansBold.ttf"), letter, kIconSize / 2,
                       kIconSize / 2.0f, kIconSize / 2.0f, IconColour{255, 255, 255});
    }
    return icon;
}

bool StoreAppWriter::write(const std::string& imageRoot, const StoreAppSpec& spec) {
    if (spec.bundleIdentifier.empty()) return false;
    const std::string applications = joinPath(imageRoot, "var/mobile/Applications");
    const std::string name = containerName(spec.bundleIdentifier);
    const std::string container = joinPath(applications, name);
    if (holdsAnApp(container)) return false;
    // The app is written into a hidden folder and renamed into place, so an install cut short
    // leaves no half app; what an earlier one left is cleared first.
    const std::string staging = joinPath(applications, "." + name + ".installing");
    std::error_code error;
    fs::remove_all(staging, error);
    // Reached only when the container holds no app. Leftovers must go, since a rename onto a
    // folder that is not empty fails.
    fs::remove_all(container, error);
    if (!createDirectories(applications)) return false;
    bool written =
        writeContents(staging, joinPath(staging, bundleDirectoryName(spec.displayName)), spec);
    // A successful rename clears error, so trouble in the removals above does not count as a
    // failed install.
    if (written) fs::rename(staging, container, error);
    if (written && !error) return true;
    fs::remove_all(staging, error);
    return false;
}

}  // namespace lumora
