#include "host/DevicePathResolver.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

namespace lumora {

namespace fs = std::filesystem;

namespace {

// Splits and normalises the path lexically; absent when ".." climbs above the root.
std::optional<std::vector<std::string>> normalisedComponents(const std::string& devicePath) {
    std::vector<std::string> components;
    // Index 0 is the leading slash, which imagePath has already checked.
    size_t start = 1;
    while (start <= devicePath.size()) {
        size_t end = devicePath.find('/', start);
        if (end == std::string::npos) end = devicePath.size();
        std::string part = devicePath.substr(start, end - start);
        if (part == "..") {
            if (components.empty()) return std::nullopt;
            components.pop_back();
        } else if (!part.empty() && part != ".") {
            components.push_back(std::move(part));
        }
        start = end + 1;
    }
    // Done after ".." is worked out, so "/private/x/../var/a" also becomes "var/a".
    if (components.size() >= 2 && components[0] == "private" && components[1] == "var")
        components.erase(components.begin());
    return components;
}

// Compares whole components, so "/img2/a" is not inside "/img". A candidate shorter than the root
// fails as well.
bool isInside(const fs::path& candidate, const fs::path& root) {
    auto mismatch = std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
    return mismatch.first == root.end();
}

// Whether a symbolic link stands among the components below the root, or a component cannot
// be looked at; what does not exist has no link beneath it.
bool linkOnTheWay(const std::string& root, const std::vector<std::string>& components) {
    std::string path = root;
    for (const auto& part : components) {
        path += '/';
        path += part;
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) return errno != ENOENT;
        if (S_ISLNK(status.st_mode)) return true;
    }
    return false;
}

}  // namespace

// The root's real path is taken once: every path is checked against it.
DevicePathResolver::DevicePathResolver(std::string imageRoot) : imageRoot_(std::move(imageRoot)) {
    std::error_code error;
    fs::path realRoot = fs::weakly_canonical(imageRoot_, error);
    if (error) return;
    if (realRoot.filename().empty()) realRoot = realRoot.parent_path();
    realRoot_ = realRoot;
}

std::optional<std::string> DevicePathResolver::imagePath(const std::string& devicePath) const {
    if (devicePath.empty() || devicePath[0] != '/' || devicePath.find('\0') != std::string::npos)
        return std::nullopt;
    auto components = normalisedComponents(devicePath);
    if (!components) return std::nullopt;

    if (!realRoot_) return std::nullopt;
    fs::path result(imageRoot_);
    for (const auto& part : *components) result /= part;

    // A symbolic link inside the image must not lead out of it. Without one the normalised
    // path stays below the root as written, and a look at each component is enough.
    if (!linkOnTheWay(imageRoot_, *components)) return result.string();
    std::error_code error;
    fs::path realResult = fs::weakly_canonical(result, error);
    if (error || !isInside(realResult, *realRoot_)) return std::nullopt;
    return result.string();
}

}  // namespace lumora

namespace lumora {

bool DevicePathResolver::mayPassALink(const std::string& devicePath) const {
    const auto components = normalisedComponents(devicePath);
    return !components || linkOnTheWay(imageRoot_, *components);
}

}  // namespace lumora
