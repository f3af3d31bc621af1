/*
 * Moves the region dictionary between memory and its plist file, and reads typed values out of it
 * with a fallback for absent keys. A region whose write fails is parked in a process-wide map
 * keyed by path; reads answer from that map first and retry the write, and a successful write
 * clears the entry. Lookup results become a new dictionary here, from which the feed address is
 * later built.
 */
#include "weathermodel/RegionFile.h"

#include <cmath>
#include <map>
#include <mutex>

#include "base/FileUtil.h"
#include "base/Log.h"

namespace lumora {
namespace {

const PlistValue* entry(const PlistDict& region, const char* key) {
    auto it = region.find(key);
    return it == region.end() ? nullptr : &it->second;
}

// Regions whose write failed, by path: the user's choice for the rest of the run, read in
// place of the file and written by the next write or read of it that succeeds.
struct UnsavedRegions {
    // Guards `regions`; hold it for each access to the map.
    std::mutex mutex;
    std::map<std::string, PlistDict> regions;
};

// The function-local static is built on first use, once even when several threads arrive together.
UnsavedRegions& unsaved() {
    static UnsavedRegions state;
    return state;
}

}  // namespace

PlistDict defaultRegion() {
    return {
        {region::kUserInput, "???"}, {region::kIsLocationValid, false}, {region::kCity, "???"},
        {region::kState, "???"},     {region::kCountry, "???"},         {region::kWOEID, 0},
        {region::kUnitsF, true},
    };
}

std::optional<PlistDict> readRegionFile(const std::string& path) {
    {
        std::lock_guard lock(unsaved().mutex);
        auto kept = unsaved().regions.find(path);
        if (kept != unsaved().regions.end()) {
            // Copied first, because erasing the entry below destroys the original. The copy is
            // answered whether or not the retry succeeds.
            PlistDict region = kept->second;
            if (writeFileAtomically(path, serializePlistXml(PlistValue(region))))
                unsaved().regions.erase(kept);
            return region;
        }
    }
    std::optional<PlistValue> file = readPlistFile(path);
    if (!file || !file->isDict()) return std::nullopt;
    return file->dict();
}

bool writeRegionFile(const std::string& path, const PlistDict& region) {
    const bool written = writePlistFile(path, region);
    std::lock_guard lock(unsaved().mutex);
    if (written) {
        // An older region left here would be answered by the next read and written over the file
        // just saved.
        unsaved().regions.erase(path);
        return true;
    }
    unsaved().regions[path] = region;
    log("Error writing region.plist");
    return false;
}

bool regionFileUnsaved(const std::string& path) {
    std::lock_guard lock(unsaved().mutex);
    return unsaved().regions.contains(path);
}

bool regionIsLocationValid(const PlistDict& region) {
    const PlistValue* value = entry(region, region::kIsLocationValid);
    return value && value->asBool(false);
}

// Without the key the answer is Fahrenheit, matching defaultRegion.
bool regionUnitsF(const PlistDict& region) {
    const PlistValue* value = entry(region, region::kUnitsF);
    return value ? value->asBool(true) : true;
}

int64_t regionWOEID(const PlistDict& region) {
    const PlistValue* value = entry(region, region::kWOEID);
    return value ? value->asInteger(0) : 0;
}

std::optional<RegionPosition> regionPosition(const PlistDict& region) {
    const PlistValue* latitude = entry(region, region::kLatitude);
    const PlistValue* longitude = entry(region, region::kLongitude);
    if (!latitude || !longitude || !latitude->isNumber() || !longitude->isNumber()) {
        return std::nullopt;
    }
    RegionPosition position{latitude->asReal(), longitude->asReal()};
    // Written as a negated "in range" test so that NaN, for which each comparison is false, is
    // rejected too. Latitude 90 with longitude -180 passes; latitude 90.5 does not.
    if (!(std::fabs(position.latitude) <= 90.0 && std::fabs(position.longitude) <= 180.0)) {
        return std::nullopt;
    }
    return position;
}

// Starts from an empty dictionary, so no city, code or position of the previous place can linger
// beside the new one.
PlistDict regionFromLookup(const std::string& userInput, bool unitsF,
                           const PlaceLookupResult* result) {
    PlistDict fresh{
        {region::kIsLocationValid, result && result->isLocationValid},
        {region::kUserInput, userInput},
        {region::kUnitsF, unitsF},
    };
    if (!result) return fresh;
    if (result->city) fresh[region::kCity] = *result->city;
    if (result->state) fresh[region::kState] = *result->state;
    if (result->stateCode) fresh[region::kStateCode] = *result->stateCode;
    if (result->country) fresh[region::kCountry] = *result->country;
    if (result->woeid) fresh[region::kWOEID] = *result->woeid;
    // The position is stored as a pair or not at all, since regionPosition needs both keys.
    if (result->latitude && result->longitude) {
        fresh[region::kLatitude] = *result->latitude;
        fresh[region::kLongitude] = *result->longitude;
    }
    return fresh;
}

// WOEID 12 with unitsF false gives the endpoint followed by "?w=12&u=c". The endpoint must not
// carry a query of its own.
std::optional<std::string> weatherFeedUrl(const std::string& feedEndpoint,
                                          const PlistDict& region) {
    if (!regionIsLocationValid(region)) return std::nullopt;
    return feedEndpoint + "?w=" + std::to_string(regionWOEID(region)) +
           "&u=" + (regionUnitsF(region) ? "f" : "c");
}

}  // namespace lumora
