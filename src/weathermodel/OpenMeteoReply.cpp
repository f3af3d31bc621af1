/*
 * Reads forecast, place search and reverse lookup replies into plain structures, and turns a
 * forecast into the report the tabs show. A forecast takes two steps: parseForecastReply keeps the
 * numbers with their unit, and reportFromForecast converts, rounds and formats them, so one stored
 * forecast serves both units. Missing members travel as nullptr or empty optionals through the
 * helpers. From the place parsers, nothing means an unreadable reply, while a result that is not
 * valid means no usable place.
 */
#include "weathermodel/OpenMeteoReply.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "weathermodel/Temperature.h"
#include "weathermodel/WmoCodes.h"

namespace lumora {
namespace {

using nlohmann::json;

constexpr size_t kMaxReasonLength = 200;

std::optional<int> wmoCode(const json* value) {
    std::optional<int64_t> code = safejson::integer(value);
    // Bounded before the cast, so a huge number cannot be narrowed into a code that looks real.
    if (!code || *code < 0 || *code > 999) return std::nullopt;
    return static_cast<int>(*code);
}

// The member of a member: nullptr when either is missing.
const json* nested(const json& document, const char* outer, const char* inner) {
    const json* block = safejson::member(document, outer);
    return block ? safejson::member(*block, inner) : nullptr;
}

// "°F" in the units block means Fahrenheit; another unit named there means Celsius.
bool isFahrenheit(const json& document, bool fahrenheitAsked) {
    const std::optional<std::string> unit =
        safejson::text(nested(document, "current_units", "temperature_2m"));
    // A reply without a unit is taken to be in the unit that was asked for.
    if (!unit) return fahrenheitAsked;
    return unit->find('F') != std::string::npos;
}

OpenMeteoForecast::Day readDay(const json& document, size_t index) {
    // The daily block holds one array per variable, and the same index in each belongs to the same
    // day. A missing array or entry leaves just that field empty.
    auto at = [&document, index](const char* key) {
        return safejson::element(nested(document, "daily", key), index);
    };
    OpenMeteoForecast::Day day;
    day.high = safejson::number(at("temperature_2m_max"));
    day.low = safejson::number(at("temperature_2m_min"));
    day.weatherCode = wmoCode(at("weather_code"));
    day.sunrise = safejson::text(at("sunrise"));
    day.sunset = safejson::text(at("sunset"));
    return day;
}

double inUnit(double value, bool fahrenheit, bool wantFahrenheit) {
    if (fahrenheit == wantFahrenheit) return value;
    // 20 °C gives 20 * 9 / 5 + 32 = 68 °F, and 68 °F gives back 20 °C.
    return wantFahrenheit ? value * 9.0 / 5.0 + 32.0 : (value - 32.0) * 5.0 / 9.0;
}

// Whole degrees (or per cent), as the tab shows them; never "-0".
std::string wholeNumber(double value) {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. lround has no defined result for
    // a value beyond long, so callers check the range first.
    const long rounded = std::lround(value);
    return std::to_string(rounded == 0 ? 0L : rounded);
}

// A place's name: the first of the address members that is present.
std::optional<std::string> firstText(const json* address, std::initializer_list<const char*> keys) {
    if (!address) return std::nullopt;
    // The order of the keys is the order of preference.
    for (const char* key : keys) {
        if (auto value = safejson::text(safejson::member(*address, key))) return value;
    }
    return std::nullopt;
}

// An identifier as a number or, as Nominatim's documented examples write it, a string of
// digits.
std::optional<int64_t> identifier(const json* value) {
    if (std::optional<int64_t> number = safejson::integer(value)) return number;
    const std::optional<std::string> digits = safejson::text(value);
    // Eighteen digits fit in 64 bits, whose maximum has nineteen, so stoll cannot run out of
    // range. A sign is not a digit and is refused.
    if (!digits || digits->size() > 18 ||
        !std::all_of(digits->begin(), digits->end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return std::nullopt;
    }
    return std::stoll(*digits);
}

}  // namespace

std::optional<OpenMeteoForecast> parseForecastReply(const std::string& body, bool fahrenheitAsked,
                                                    const JsonLimits& limits) {
    std::optional<json> document = parseJson(body, limits);
    if (!document) return std::nullopt;
    const std::optional<double> temperature =
        safejson::number(nested(*document, "current", "temperature_2m"));
    const std::optional<int> code = wmoCode(nested(*document, "current", "weather_code"));
    // Temperature and weather code are the two values a forecast cannot do without; the others may
    // be missing and stay empty.
    if (!temperature || !code) return std::nullopt;
    OpenMeteoForecast forecast;
    forecast.fahrenheit = isFahrenheit(*document, fahrenheitAsked);
    forecast.temperature = *temperature;
    forecast.weatherCode = *code;
    // Without the flag it counts as day, which picks the daytime symbol.
    forecast.isDay = safejson::integer(nested(*document, "current", "is_day")).value_or(1) != 0;
    forecast.humidity = safejson::number(nested(*document, "current", "relative_humidity_2m"));
    forecast.feelsLike = safejson::number(nested(*document, "current", "apparent_temperature"));
    for (size_t i = 0; i < forecast.days.size(); ++i) forecast.days[i] = readDay(*document, i);
    return forecast;
}

// Starts from a fresh report, so whatever the forecast lacks keeps the report's default and
// nothing is carried over from an earlier one.
WeatherReport reportFromForecast(const OpenMeteoForecast& forecast, bool unitsF,
                                 const ForecastPlace& place) {
    auto degrees = [&](double value) {
        const double shown = inUnit(value, forecast.fahrenheit, unitsF);
        // Rounded after the conversion: 20.4 °C is 68.72 °F and shows 69, where rounding first
        // would show 68.
        return plausibleTemperature(shown) ? wholeNumber(shown) : kUnknownTemperature;
    };
    auto put = [&](const std::optional<double>& value, std::string& field) {
        // An absent value leaves the default, while one that is present but implausible writes the
        // unknown mark.
        if (value) field = degrees(*value);
    };
    WeatherReport report;
    report.temperature = degrees(forecast.temperature);
    report.temperatureUnit = unitsF ? "F" : "C";
    report.conditionCode = conditionCodeForWmo(forecast.weatherCode, forecast.isDay);
    report.hasValidData = true;
    // A percentage outside 0 to 100 is treated as missing.
    if (forecast.humidity && *forecast.humidity >= 0 && *forecast.humidity <= 100) {
        report.humidity = wholeNumber(*forecast.humidity);
    }
    put(forecast.feelsLike, report.windChill);
    const OpenMeteoForecast::Day& today = forecast.days[0];
    const OpenMeteoForecast::Day& nextDay = forecast.days[1];
    // A time that clockTime cannot read leaves the default in place.
    if (today.sunrise) report.sunriseTime = clockTime(*today.sunrise).value_or(report.sunriseTime);
    if (today.sunset) report.sunsetTime = clockTime(*today.sunset).value_or(report.sunsetTime);
    put(today.high, report.todayHiTemperature);
    put(today.low, report.todayLoTemperature);
    put(nextDay.high, report.tomorrowHiTemperature);
    put(nextDay.low, report.tomorrowLoTemperature);
    if (nextDay.weatherCode) {
        // The code stands for the whole day, so the daytime symbol is used whatever the hour is
        // now.
        report.tomorrowConditionCode = conditionCodeForWmo(*nextDay.weatherCode, true);
    }
    report.city = place.city;
    report.region = place.region;
    report.timeToLive = kForecastTimeToLive;
    return report;
}

// Reads the clock time after the 'T' and writes it on the twelve-hour clock: "T18:07" gives "6:07
// pm". No time zone is applied.
std::optional<std::string> clockTime(const std::string& isoTime) {
    const size_t t = isoTime.find('T');
    if (t == std::string::npos) return std::nullopt;
    int hour = -1;
    int minute = -1;
    char rest = 0;
    // "HH:MM" with nothing but seconds after it.
    const int read = std::sscanf(isoTime.c_str() + t + 1, "%2d:%2d%c", &hour, &minute, &rest);
    // sscanf counts the fields it read: 2 when the text ends after the minutes, 3 when a character
    // follows. That one must be the ':' before seconds, so "T06:30Z" is refused.
    if (read < 2 || (read == 3 && rest != ':') || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59) {
        return std::nullopt;
    }
    char text[16];
    // Hours 0 and 12 both leave remainder 0 and are written as 12: 0:05 is "12:05 am", 12:05 is
    // "12:05 pm".
    std::snprintf(text, sizeof text, "%d:%02d %s", hour % 12 == 0 ? 12 : hour % 12, minute,
                  hour < 12 ? "am" : "pm");
    return std::string(text);
}

std::optional<std::string> serviceErrorReason(const std::string& body) {
    std::optional<json> document = parseJson(body);
    if (!document) return std::nullopt;
    // "reason" comes first, as Open-Meteo's "error" is a plain flag; "error" serves when it holds
    // the text itself.
    std::optional<std::string> reason = safejson::text(safejson::member(*document, "reason"));
    if (!reason) reason = safejson::text(safejson::member(*document, "error"));
    if (!reason) return std::nullopt;
    if (reason->size() > kMaxReasonLength) reason->resize(kMaxReasonLength);
    for (char& c : *reason) {
        // Control characters become blanks, which keeps the reason on one log line. The cast
        // matters where char is signed: UTF-8 bytes from 0x80 up would be negative and be blanked
        // too.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    }
    return reason;
}

std::optional<PlaceLookupResult> parseGeocodingReply(const std::string& body,
                                                     const JsonLimits& limits,
                                                     const SubdivisionCodes& codes) {
    std::optional<json> document = parseJson(body, limits);
    if (!document || !document->is_object()) return std::nullopt;
    const json* results = safejson::member(*document, "results");
    // No "results" at all is an ordinary answer, meaning no match; "results" that is not an array
    // makes the reply unreadable.
    if (results && !results->is_array()) return std::nullopt;
    PlaceLookupResult result;
    const json* first = safejson::element(results, 0);
    if (!first) return result;  // no place of that name
    result.woeid = safejson::integer(safejson::member(*first, "id"));
    result.city = safejson::text(safejson::member(*first, "name"));
    result.state = safejson::text(safejson::member(*first, "admin1"));
    result.country = safejson::text(safejson::member(*first, "country"));
    const std::optional<std::string> country =
        safejson::text(safejson::member(*first, "country_code"));
    // The short code needs both names, as a state is looked up within its country.
    if (result.state && country) result.stateCode = codes.shortCode(*country, *result.state);
    result.latitude = safejson::number(safejson::member(*first, "latitude"));
    result.longitude = safejson::number(safejson::member(*first, "longitude"));
    // Tests presence, not value, so a place at latitude 0 is valid. Missing names do not make it
    // invalid.
    result.isLocationValid = result.woeid && result.latitude && result.longitude;
    return result;
}

std::optional<PlaceLookupResult> parseReverseReply(const std::string& body, double latitude,
                                                   double longitude, const JsonLimits& limits) {
    std::optional<json> document = parseJson(body, limits);
    if (!document || !document->is_object()) return std::nullopt;
    PlaceLookupResult result;
    if (safejson::member(*document, "error")) return result;  // nothing at that position
    const json* address = safejson::member(*document, "address");
    // The place's name stands under a key that depends on its size, so the larger kinds are tried
    // first.
    result.city = firstText(address, {"city", "town", "village", "hamlet", "municipality"});
    result.state = firstText(address, {"state", "region", "province"});
    const std::optional<std::string> isoCode = firstText(address, {"ISO3166-2-lvl4"});
    if (isoCode) result.stateCode = shortSubdivisionCode(*isoCode);
    result.country = firstText(address, {"country"});
    result.woeid = identifier(safejson::member(*document, "osm_id"));
    // The position asked for is kept, not one the reply may name.
    result.latitude = latitude;
    result.longitude = longitude;
    // One name of the three is enough; a reply without an address has none and is not valid.
    result.isLocationValid = result.city || result.state || result.country;
    // A valid result thus carries an identifier in any case, with 0 where the reply gave none.
    if (result.isLocationValid && !result.woeid) result.woeid = 0;
    return result;
}

}  // namespace lumora
