#include "host/DevicePreferences.h"

#include <algorithm>
#include <cmath>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "host/DevicePathResolver.h"

namespace lumora {
namespace {

enum class FileRead { Missing, Broken, Read };

// The file's dictionary; a file that exists but holds no dictionary is broken.
FileRead readDictionary(const std::string& path, PlistDict& out) {
    if (!fileExists(path)) return FileRead::Missing;
    auto plist = readPlistFile(path);
    if (!plist || !plist->isDict()) {
        log("%s cannot be read; its settings keep their defaults", path.c_str());
        return FileRead::Broken;
    }
    out = plist->dict();
    return FileRead::Read;
}

void logUnusable(const std::string& path, const char* key, const char* setting) {
    log("%s holds no usable %s; %s keeps its default", path.c_str(), key, setting);
}

// The key's value; absent (and said why) when the file is missing or broken or lacks the key.
std::optional<PlistValue> readKey(const std::string& path, const char* key, const char* setting) {
    PlistDict dict;
    switch (readDictionary(path, dict)) {
        case FileRead::Missing:
            log("%s is missing; %s keeps its default", path.c_str(), setting);
            return std::nullopt;
        // readDictionary has already logged this case.
        case FileRead::Broken:
            return std::nullopt;
        case FileRead::Read:
            break;
    }
    auto found = dict.find(key);
    if (found == dict.end()) {
        logUnusable(path, key, setting);
        return std::nullopt;
    }
    return found->second;
}

// The file through the image's resolver: a linked folder on the way must not lead a write (or
// a read) out of the image. Absent, and said, when it would.
std::optional<std::string> imageFile(const std::string& imageRoot, const char* file) {
    std::optional<std::string> path =
        DevicePathResolver(imageRoot).imagePath(std::string("/") + file);
    if (!path)
        log("%s leads out of the device image; it is left alone",
            joinPath(imageRoot, file).c_str());
    return path;
}

bool writeKey(const std::optional<std::string>& imagePath, const char* key, PlistValue value) {
    if (!imagePath) return false;
    const std::string& path = *imagePath;
    PlistDict dict;
    if (readDictionary(path, dict) == FileRead::Broken) return false;
    dict[key] = std::move(value);
    const std::string directory = path.substr(0, path.rfind('/'));
    if (!isDirectory(directory) && !createDirectories(directory)) return false;
    return writePlistFile(path, PlistValue(std::move(dict)));
}

}  // namespace

// A missing file or key is said once per reading: the value keeps what the device state holds.
void DevicePreferences::readInto(const std::string& imageRoot, DeviceState& state) {
    const std::optional<std::string> springBoard = imageFile(imageRoot, kSpringBoard);
    const std::string springBoardPath = springBoard.value_or("");
    if (auto level = springBoard ? readKey(springBoardPath, "SBBacklightLevel2", "the brightness")
                                 : std::nullopt) {
        const double value = level->asReal(-1);
        if (std::isfinite(value) && value >= 0) {
            state.brightness = float(std::min(value, 1.0));
        } else {
            logUnusable(springBoardPath, "SBBacklightLevel2", "the brightness");
        }
    }
    const std::optional<std::string> locationd = imageFile(imageRoot, kLocationd);
    const std::string locationdPath = locationd.value_or("");
    if (auto enabled = locationd ? readKey(locationdPath, "LocationServicesEnabled",
                                           "the location services setting")
                                 : std::nullopt) {
        if (enabled->isBool() || enabled->isNumber()) {
            state.locationServicesEnabled = enabled->asBool();
        } else {
            logUnusable(locationdPath, "LocationServicesEnabled", "the location services setting");
        }
    }
}

bool DevicePreferences::write(const std::string& imageRoot, const DeviceState& state) {
    const bool brightness = writeKey(imageFile(imageRoot, kSpringBoard), "SBBacklightLevel2",
                                     PlistValue(double(state.brightness)));
    const bool location = writeKey(imageFile(imageRoot, kLocationd), "LocationServicesEnabled",
                                   PlistValue(state.locationServicesEnabled));
    return brightness && location;
}

}  // namespace lumora
