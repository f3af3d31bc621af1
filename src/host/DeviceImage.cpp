/*
 * Recognises a device image by its folders and makes the working copy of the demo image. The copy
 * gets its final name only through a rename, so an existing "demo" folder counts as complete and
 * is returned without being compared with the bundled image.
 */
#include "host/DeviceImage.h"

#include <cstdlib>
#include <filesystem>

#include "base/FileUtil.h"
#include "base/Log.h"

namespace fs = std::filesystem;

namespace lumora {
namespace {

constexpr const char* kPartialPrefix = ".demo-partial-";

void removeInterruptedCopies(const std::string& devices) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(devices, error)) {
        // rfind from position 0 tests only the start of the name.
        if (entry.path().filename().string().rfind(kPartialPrefix, 0) != 0) continue;
        // A leftover that cannot be removed is passed over; it does not stop the new copy from
        // being made.
        std::error_code ignored;
        fs::remove_all(entry.path(), ignored);
    }
}

}  // namespace

bool isDeviceImage(const std::string& root) {
    return isDirectory(joinPath(root, "Applications")) ||
           isDirectory(joinPath(root, "var/mobile/Applications"));
}

std::optional<std::string> prepareDemoCopy(const std::string& bundledImage,
                                           const std::string& dataDirectory) {
    const std::string devices = joinPath(dataDirectory, "devices");
    const std::string copy = joinPath(devices, "demo");
    if (!createDirectories(devices)) {
        log("Cannot create %s", devices.c_str());
        return std::nullopt;
    }
    removeInterruptedCopies(devices);
    if (isDirectory(copy)) return copy;
    std::string partial = joinPath(devices, std::string(kPartialPrefix) + "XXXXXX");
    // mkdtemp replaces the six X's in place, so partial holds the real folder name afterwards.
    if (!::mkdtemp(partial.data())) {
        log("Cannot make a folder in %s", devices.c_str());
        return std::nullopt;
    }
    std::error_code error;
    fs::copy(bundledImage, partial, fs::copy_options::recursive, error);
    // Both names lie in the same folder, so the finished copy is moved in one step without copying
    // files again.
    if (!error) fs::rename(partial, copy, error);
    if (error) {
        log("Cannot copy the demo device image to %s: %s", copy.c_str(), error.message().c_str());
        std::error_code ignored;
        fs::remove_all(partial, ignored);
        return std::nullopt;
    }
    return copy;
}

}  // namespace lumora
