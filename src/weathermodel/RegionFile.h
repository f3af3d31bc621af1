#pragma once
// region.plist: the weather's place and temperature unit, and the feed address made from it.
#include <cstdint>
#include <optional>
#include <string>

#include "base/PropertyList.h"
#include "weathermodel/PlaceLookup.h"

namespace lumora {

namespace region {
inline constexpr const char* kFileName = "region.plist";
inline constexpr const char* kUserInput = "userInput";
inline constexpr const char* kIsLocationValid = "isLocationValid";
inline constexpr const char* kCity = "city";
inline constexpr const char* kState = "state";
// The state's short code, which the place line shows in place of "state" (files written
// before it, or for a state without one, lack it).
inline constexpr const char* kStateCode = "stateCode";
inline constexpr const char* kCountry = "country";
inline constexpr const char* kWOEID = "WOEID";
inline constexpr const char* kUnitsF = "unitsF";
// The place's position (reals); files written before the keyless service lack them.
inline constexpr const char* kLatitude = "latitude";
inline constexpr const char* kLongitude = "longitude";
}  // namespace region

// userInput "???", isLocationValid NO, city/state/country "???", WOEID 0, unitsF YES.
PlistDict defaultRegion();

// The dictionary of the file; nothing when it is missing or is not a dictionary. A region
// whose write failed is answered instead (and written again) until a write succeeds.
std::optional<PlistDict> readRegionFile(const std::string& path);
// Writes the whole dictionary atomically; on failure logs "Error writing region.plist" and
// keeps the region for the run, so that a full disk loses no choice until the process ends.
bool writeRegionFile(const std::string& path, const PlistDict& region);
// Whether the region kept for `path` still waits for a write that succeeds.
bool regionFileUnsaved(const std::string& path);

bool regionIsLocationValid(const PlistDict& region);
bool regionUnitsF(const PlistDict& region);
int64_t regionWOEID(const PlistDict& region);
struct RegionPosition {
    double latitude = 0;
    double longitude = 0;
};
// The place's position; nothing when either key is missing or not a number in range.
std::optional<RegionPosition> regionPosition(const PlistDict& region);

// A fresh region from a lookup of `userInput`: isLocationValid, userInput and unitsF always,
// and city, state, stateCode, country, WOEID, latitude and longitude as far as the lookup found
// them (nothing found: only the first three).
PlistDict regionFromLookup(const std::string& userInput, bool unitsF,
                           const PlaceLookupResult* result);

// `feedEndpoint` + "?w=<WOEID>&u=<f|c>" when the location is valid; nothing otherwise.
std::optional<std::string> weatherFeedUrl(const std::string& feedEndpoint, const PlistDict& region);

}  // namespace lumora
