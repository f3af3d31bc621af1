#pragma once
// Values each installation may change (service endpoints, the package manager), kept in
// settings.plist in the user data directory. Missing keys take the built-in defaults; the file is
// created with them.
#include <string>

#include "base/PropertyList.h"

namespace lumora {

namespace settings {
inline constexpr const char* kPackageManagerIdentifier = "PackageManagerIdentifier";
inline constexpr const char* kGeoLookupURL = "GeoLookupURL";
inline constexpr const char* kWeatherFeedURL = "WeatherFeedURL";
// Which service the weather comes from: "open-meteo" (keyless, the default) or "feed" (the
// RSS feed and the geo lookup above).
inline constexpr const char* kWeatherProvider = "weatherProvider";
inline constexpr const char* kWeatherProviderOpenMeteo = "open-meteo";
inline constexpr const char* kWeatherProviderFeed = "feed";
// The keyless services: Open-Meteo's forecast and place search, and a reverse lookup of the
// device's position (Nominatim's JSON form) for the first start.
inline constexpr const char* kForecastURL = "ForecastURL";
inline constexpr const char* kGeocodingURL = "GeocodingURL";
inline constexpr const char* kReverseGeocodingURL = "ReverseGeocodingURL";
// "device" (the demo image or --device) or "desktop" (the Linux desktop's own apps).
inline constexpr const char* kDefaultHost = "DefaultHost";
}  // namespace settings

class Settings {
public:
    static PlistDict defaults();
    // Reads settings.plist (writing it with the defaults when it or some keys are missing) and
    // keeps it. A file that cannot be parsed is left untouched and the defaults serve.
    static void load();
    static std::string string(const std::string& key);
    // Tests and the automation override single values in memory.
    static void setString(const std::string& key, const std::string& value);
};

}  // namespace lumora
