#pragma once
// The weather shown by a weather tab, as texts ready for drawing, whichever service supplied it.
// A default-constructed report holds the no-data values.
#include <optional>
#include <string>

namespace lumora {

struct WeatherReport {
    std::string temperature = "??";
    std::string temperatureUnit = " ";
    int conditionCode = -1;
    std::string humidity = "??";
    std::string windChill = "??";
    std::string sunriseTime = "?????";
    std::string sunsetTime = "?????";
    std::string todayHiTemperature = "??";
    std::string todayLoTemperature = "??";
    std::string tomorrowHiTemperature = "??";
    std::string tomorrowLoTemperature = "??";
    int tomorrowConditionCode = -1;
    std::string city = "??????";
    std::optional<std::string> region;
    // The reply's own day ("Mon"), which picks today's and tomorrow's forecasts.
    std::optional<std::string> publicationDay;
    // Seconds until the next read, when the reply said.
    std::optional<float> timeToLive;
    // The reply carried a current condition code.
    bool hasValidData = false;

    bool operator==(const WeatherReport&) const = default;
};

}  // namespace lumora
