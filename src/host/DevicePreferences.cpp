#include "host/DevicePreferences.h"

#include <algorithm>
#include <cmath>

#include "base/FileUtil.h"
#include "base/Log.h"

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

bool writeKey(const std::string& path, const char* key, PlistValue value) {
    PlistDict dict;
    if (readDictionary(path, dict) == FileRead::Broken) return false;
    dict[key] = std::move(value);
    const std::string directory = path.substr(0, path.rfind('/'));
    if (!isDirectory(directory) && !createDirectories(directory)) return false;
    return writePlistFile(path, PlistValue(std::move(dict)));
}

}  // namespace

void DevicePreferences::readInto(const std::string& imageRoot, DeviceState& state) {
    PlistDict springBoard;
    if (readDictionary(joinPath(imageRoot, kSpringBoard), springBoard) == FileRead::Read) {
        auto found = springBoard.find("SBBacklightLevel2");
        if (found != springBoard.end()) {
            const double level = found->second.asReal(-1);
            if (std::isfinite(level) && level >= 0) state.brightness = float(std::min(level, 1.0));
        }
    }
    PlistDict locationd;
    if (readDictionary(joinPath(imageRoot, kLocationd), locationd) == FileRead::Read) {
        auto found = locationd.find("LocationServicesEnabled");
        if (found != locationd.end()) {
            state.locationServicesEnabled = found->second.asBool(state.locationServicesEnabled);
        }
    }
}

bool DevicePreferences::write(const std::string& imageRoot, const DeviceState& state) {
    const bool brightness = writeKey(joinPath(imageRoot, kSpringBoard), "SBBacklightLevel2",
                                     PlistValue(double(state.brightness)));
    const bool location = writeKey(joinPath(imageRoot, kLocationd), "LocationServicesEnabled",
                                   PlistValue(state.locationServicesEnabled));
    return brightness && location;
}

}  // namespace lumora
