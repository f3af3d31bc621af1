#pragma once
// The keyless service's JSON replies: Open-Meteo's forecast (current and daily variables) and
// place search, and the reverse lookup of a position (Nominatim's "jsonv2" form). Each reader
// answers nothing when the reply cannot be read, and never throws.
#include <array>
#include <optional>
#include <string>

#include "weathermodel/PlaceLookup.h"
#include "weathermodel/SafeJson.h"
#include "weathermodel/Subdivisions.h"
#include "weathermodel/WeatherReport.h"

namespace lumora {

// The forecast's numbers, in the unit the reply was given in.
struct OpenMeteoForecast {
    struct Day {
        std::optional<double> high;
        std::optional<double> low;
        std::optional<int> weatherCode;      // WMO
        std::optional<std::string> sunrise;  // local ISO 8601 time, "2026-12-13T07:13"
        std::optional<std::string> sunset;
    };
    bool fahrenheit = false;
    double temperature = 0;
    int weatherCode = 0;  // WMO
    bool isDay = true;
    std::optional<double> humidity;
    std::optional<double> feelsLike;
    std::array<Day, 2> days;  // today and tomorrow at the place
};

// The place names the forecast is shown with (the reply itself names none).
struct ForecastPlace {
    std::string city = "??????";
    std::optional<std::string> region;
};

// Seconds until a forecast is read again (the service's current values change every 15 min).
inline constexpr float kForecastTimeToLive = 900.0f;

// Reads a forecast; `fahrenheitAsked` is the unit when the reply does not name one. A reply
// without the current temperature and weather code is not a forecast.
std::optional<OpenMeteoForecast> parseForecastReply(const std::string& body, bool fahrenheitAsked,
                                                    const JsonLimits& limits = {});

// The tab's texts, converted to the unit asked for when the forecast is in the other one.
WeatherReport reportFromForecast(const OpenMeteoForecast& forecast, bool unitsF,
                                 const ForecastPlace& place);

// "7:13 am" from a local ISO 8601 time; nothing when the text is not one.
std::optional<std::string> clockTime(const std::string& isoTime);

// The service's own reason from an error reply ({"error": true, "reason": "..."}), made safe
// for one log line.
std::optional<std::string> serviceErrorReason(const std::string& body);

// A place search: the first result (found), none (a reply without results), or nothing when
// the reply cannot be read. The state's short code comes from `codes` by the result's country.
std::optional<PlaceLookupResult> parseGeocodingReply(
    const std::string& body, const JsonLimits& limits = {},
    const SubdivisionCodes& codes = SubdivisionCodes::installed());

// A reverse lookup of (latitude, longitude): the place's names (the city, else the town,
// village, hamlet or municipality; the state with its ISO 3166-2 code) and identifier (a
// number or a string of digits), kept at the position asked for; not found when the service
// answers with an error member.
std::optional<PlaceLookupResult> parseReverseReply(const std::string& body, double latitude,
                                                   double longitude, const JsonLimits& limits = {});

}  // namespace lumora
