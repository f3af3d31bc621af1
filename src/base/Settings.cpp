/*
 * Holds the settings in one mutex-guarded dictionary shared by the whole process. load() reads the
 * file, fills in the missing defaults, writes the result back if something was added and then
 * replaces the dictionary. string() and setString() work on that dictionary alone and never touch
 * the disk.
 */
#include "base/Settings.h"

#include <mutex>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/Paths.h"

namespace lumora {
namespace {

constexpr const char* kFileName = "settings.plist";

struct SettingsState {
    // Guards `values`, which starts as the defaults so that string() has answers before load() has
    // run.
    std::mutex mutex;
    PlistDict values = Settings::defaults();
};

SettingsState& state() {
    static SettingsState instance;
    return instance;
}

// Adds the defaults the file lacks; answers whether any were added.
bool mergeDefaults(PlistDict& values) {
    bool added = false;
    for (auto& [key, value] : Settings::defaults()) {
        // emplace() leaves a key that is already there alone, so the user's values win. It stands
        // left of || because it must run for each key, even once `added` is true.
        added = values.emplace(key, value).second || added;
    }
    return added;
}

// Answers the values to use and whether the file should be (re)written. A file that exists
// but cannot be read as a dictionary is left alone so that the user's edits are not lost.
std::pair<PlistDict, bool> readSettingsFile(const std::string& path) {
    // An empty result from readPlistFile() does not tell a missing file from an unreadable one, so
    // existence is asked separately.
    bool exists = fileExists(path);
    std::optional<PlistValue> file = readPlistFile(path);
    if (exists && (!file || !file->isDict())) {
        if (file) log("Ignoring %s: it is not a dictionary", path.c_str());
        return {Settings::defaults(), false};
    }
    // With no file the dictionary starts empty, mergeDefaults() adds every default and the file
    // gets created.
    PlistDict values = file ? file->dict() : PlistDict{};
    bool needsWrite = mergeDefaults(values);
    return {std::move(values), needsWrite};
}

}  // namespace

PlistDict Settings::defaults() {
    return {
        {settings::kPackageManagerIdentifier, "com.saurik.Cydia"},
        {settings::kGeoLookupURL, "http://query.yahooapis.com/v1/public/yql"},
        {settings::kWeatherFeedURL, "http://weather.yahooapis.com/forecastrss"},
        {settings::kWeatherProvider, settings::kWeatherProviderOpenMeteo},
        {settings::kForecastURL, "https://api.open-meteo.com/v1/forecast"},
        {settings::kGeocodingURL, "https://geocoding-api.open-meteo.com/v1/search"},
        {settings::kReverseGeocodingURL, "https://nominatim.openstreetmap.org/reverse"},
        {settings::kDefaultHost, "device"},
    };
}

// Disk work is done before the lock is taken, so readers do not wait for it. A failed write is
// only logged and the values still take effect. The whole dictionary is replaced, so a setString()
// made earlier is lost.
void Settings::load() {
    std::string path = Paths::dataPath(kFileName);
    auto [values, needsWrite] = readSettingsFile(path);
    if (needsWrite) {
        if (createDirectories(Paths::dataDirectory())) {
            if (!writePlistFile(path, values)) log("Error writing %s", path.c_str());
        } else {
            log("Could not create the data directory %s", Paths::dataDirectory().c_str());
        }
    }
    std::lock_guard<std::mutex> lock(state().mutex);
    state().values = std::move(values);
}

// A stored value that is not a string counts as missing and the default answers instead; a key
// without a default gives an empty string.
std::string Settings::string(const std::string& key) {
    std::lock_guard<std::mutex> lock(state().mutex);
    auto found = state().values.find(key);
    if (found != state().values.end() && found->second.isString()) {
        return found->second.asString();
    }
    PlistDict builtIn = defaults();
    auto fallback = builtIn.find(key);
    return fallback == builtIn.end() ? std::string() : fallback->second.asString();
}

void Settings::setString(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().values[key] = value;
}

}  // namespace lumora
