/*
 * Feeds reply texts straight to the weather parsers, without a server or a provider. Forecast
 * texts pass through parseForecastReply, which yields the numbers and their unit, and then
 * reportFromForecast, which adds the place, converts to the wanted unit and makes the strings a
 * tab shows. The search and reverse parsers keep two failures apart: an unreadable text gives no
 * result, while a readable reply that names no place gives a result marked invalid. Smaller tests
 * cover clock times and the service's error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/WeatherServer.h"
#include "weathermodel/OpenMeteoReply.h"

namespace lumora {
namespace {

const std::string kWeatherData = std::string(LUMORA_TEST_DATA_DIR) + "/weather";

std::string fixture(const char* name) {
    return test::readTestFile(kWeatherData + "/" + name);
}

// The city and region in a report come from this value, which the caller supplies alongside the
// forecast.
const ForecastPlace kSunnyvale{"Sunnyvale", std::string("California")};

TEST(OpenMeteoReply, AForecastFillsTheTabsTexts) {
    // The second argument says that Celsius was asked for, while the recorded reply is in
    // Fahrenheit.
    std::optional<OpenMeteoForecast> forecast =
        parseForecastReply(fixture("forecast-f.json"), false);
    ASSERT_TRUE(forecast.has_value());
    EXPECT_TRUE(forecast->fahrenheit) << "the reply's own unit wins over the one asked for";
    const WeatherReport report = reportFromForecast(*forecast, true, kSunnyvale);
    EXPECT_TRUE(report.hasValidData);
    EXPECT_EQ(report.temperature, "52");
    EXPECT_EQ(report.temperatureUnit, "F");
    EXPECT_EQ(report.conditionCode, 30) << "partly cloudy by day";
    EXPECT_EQ(report.humidity, "81");
    EXPECT_EQ(report.windChill, "48");
    // Times are shown on a twelve-hour clock without a leading zero.
    EXPECT_EQ(report.sunriseTime, "7:13 am");
    EXPECT_EQ(report.sunsetTime, "4:52 pm");
    EXPECT_EQ(report.todayHiTemperature, "58");
    EXPECT_EQ(report.todayLoTemperature, "41");
    EXPECT_EQ(report.tomorrowHiTemperature, "61");
    EXPECT_EQ(report.tomorrowLoTemperature, "44");
    EXPECT_EQ(report.tomorrowConditionCode, 11);
    EXPECT_EQ(report.city, "Sunnyvale");
    EXPECT_EQ(report.region, "California");
    EXPECT_EQ(report.timeToLive, kForecastTimeToLive);
}

// A report in the other unit is converted, so a unit change needs no new request.
TEST(OpenMeteoReply, BothFixturesGiveTheSameWeatherInEitherUnit) {
    auto forecastF = parseForecastReply(fixture("forecast-f.json"), true);
    auto forecastC = parseForecastReply(fixture("forecast-c.json"), true);
    ASSERT_TRUE(forecastF && forecastC);
    EXPECT_FALSE(forecastC->fahrenheit);
    // Each comparison sets one reply shown in its own unit against the other reply converted to
    // that unit, so both directions of the conversion are covered.
    EXPECT_EQ(reportFromForecast(*forecastC, true, kSunnyvale),
              reportFromForecast(*forecastF, true, kSunnyvale));
    EXPECT_EQ(reportFromForecast(*forecastF, false, kSunnyvale),
              reportFromForecast(*forecastC, false, kSunnyvale));
    const WeatherReport celsius = reportFromForecast(*forecastC, false, kSunnyvale);
    EXPECT_EQ(celsius.temperatureUnit, "C");
    EXPECT_EQ(celsius.temperature, "11");
    // 14.5 °C is 58.1 °F, which a Fahrenheit tab shows as 58. Converting that rounded 58 would
    // give 14.4 and show 14, so the forecast has to keep its fractions and round after converting.
    EXPECT_EQ(celsius.todayHiTemperature, "15") << "14.5 rounds away from zero";
    EXPECT_EQ(celsius.todayLoTemperature, "5");
}

TEST(OpenMeteoReply, NightAndMissingValues) {
    // The smallest reply that still counts as a forecast, with a temperature and a weather code.
    // -0.4 rounds to zero, where the sign could survive in the text.
    const std::string night =
        R"({"current": {"temperature_2m": -0.4, "weather_code": 0, "is_day": 0}})";
    auto forecast = parseForecastReply(night, false);
    ASSERT_TRUE(forecast.has_value());
    const WeatherReport report = reportFromForecast(*forecast, false, {});
    EXPECT_EQ(report.temperature, "0") << "never \"-0\"";
    EXPECT_EQ(report.conditionCode, 31) << "clear at night";
    EXPECT_EQ(report.humidity, "??");
    EXPECT_EQ(report.windChill, "??");
    EXPECT_EQ(report.sunriseTime, "?????");
    EXPECT_EQ(report.todayHiTemperature, "??");
    EXPECT_EQ(report.tomorrowConditionCode, -1);
    EXPECT_EQ(report.city, "??????");
}

TEST(OpenMeteoReply, RepliesThatAreNoForecast) {
    const std::string good = fixture("forecast-f.json");
    struct Case {
        const char* name;
        std::string body;
    };
    // Each text breaks one requirement: well-formed JSON, an object at the top, a current block, a
    // numeric temperature and a whole weather code. 1e300 is a whole number too, but no integer
    // type can hold it, so the range must be checked before converting. The hundred nested arrays
    // are well formed and fail on depth alone.
    for (const Case& c : {
             Case{"empty", ""},
             Case{"not JSON", "<rss/>"},
             Case{"truncated", good.substr(0, good.size() / 2)},
             Case{"trailing comma", R"({"current": {"temperature_2m": 5, "weather_code": 1,}})"},
             Case{"an array", "[1, 2]"},
             Case{"no current block", R"({"daily": {}})"},
             Case{"no weather code", R"({"current": {"temperature_2m": 5}})"},
             Case{"a text temperature",
                  R"({"current": {"temperature_2m": "5", "weather_code": 1}})"},
             Case{"a fractional code",
                  R"({"current": {"temperature_2m": 5, "weather_code": 1.5}})"},
             Case{"a huge code", R"({"current": {"temperature_2m": 5, "weather_code": 1e300}})"},
             Case{"nested too deeply", std::string(100, '[') + std::string(100, ']')},
             Case{"an error reply", R"({"error": true, "reason": "Latitude must be in range"})"},
         }) {
        EXPECT_FALSE(parseForecastReply(c.body, true).has_value()) << c.name;
    }
    // The same text is accepted under the default limits, so one byte less than its size leaves
    // the cap as the sole reason for refusing it.
    JsonLimits small;
    small.maxBytes = good.size() - 1;
    EXPECT_FALSE(parseForecastReply(good, true, small).has_value()) << "over the size cap";
}

TEST(OpenMeteoReply, DailyValuesOfTheWrongShapeAreLeftOut) {
    // The current block is good, so each fault below may cost its own field and no more. A maximum
    // that is text and not a list is dropped, and the list [10] gives today's minimum but none for
    // tomorrow. The second weather code is a word, the sunrise a number, and the sunset a string
    // that is not a time.
    const std::string body = R"({"current": {"temperature_2m": 20, "weather_code": 3},
        "daily": {"temperature_2m_max": "hot", "temperature_2m_min": [10],
                  "weather_code": [3, "rain"], "sunrise": [7], "sunset": ["noon"]}})";
    auto forecast = parseForecastReply(body, false);
    ASSERT_TRUE(forecast.has_value());
    const WeatherReport report = reportFromForecast(*forecast, false, {});
    EXPECT_EQ(report.todayHiTemperature, "??");
    EXPECT_EQ(report.todayLoTemperature, "10");
    EXPECT_EQ(report.tomorrowLoTemperature, "??");
    EXPECT_EQ(report.tomorrowConditionCode, -1);
    EXPECT_EQ(report.sunriseTime, "?????");
    EXPECT_EQ(report.sunsetTime, "?????");
}

TEST(OpenMeteoReply, ClockTimes) {
    struct Case {
        const char* iso;
        std::optional<std::string> shown;
    };
    // Hour 0 becomes 12 am and hour 12 becomes 12 pm, the two places where taking the hour modulo
    // 12 would show 0. Seconds are accepted and dropped. Hour 24, minute 60, a missing date, a
    // one-digit hour and a zone suffix each give no time.
    for (const Case& c :
         {Case{"2026-12-13T07:13", "7:13 am"}, Case{"2026-12-13T00:05", "12:05 am"},
          Case{"2026-12-13T12:00", "12:00 pm"}, Case{"2026-06-21T23:59", "11:59 pm"},
          Case{"2026-12-13T07:13:30", "7:13 am"}, Case{"2026-12-13T24:00", {}},
          Case{"2026-12-13T07:60", {}}, Case{"07:13", {}}, Case{"2026-12-13T7", {}},
          Case{"2026-12-13T07:13Z", {}}, Case{"", {}}}) {
        EXPECT_EQ(clockTime(c.iso), c.shown) << c.iso;
    }
}

TEST(OpenMeteoReply, TheServicesReasonIsOneSafeLogLine) {
    EXPECT_EQ(serviceErrorReason(R"({"error": true, "reason": "Latitude must be in range"})"),
              "Latitude must be in range");
    // Some services put the text in "error" itself. When "error" is just true, as in the last
    // check, there is no text to use.
    EXPECT_EQ(serviceErrorReason(R"({"error": "Unable to geocode"})"), "Unable to geocode");
    // The line break and the escape character each become a space, so the reply can neither split
    // the log line nor send a colour code to a terminal.
    EXPECT_EQ(serviceErrorReason("{\"reason\": \"a\\nb\\u001b[31m\"}"), "a b [31m");
    // 500 characters are cut to 200, which bounds what one reply can add to the log.
    EXPECT_EQ(serviceErrorReason(R"({"reason": ")" + std::string(500, 'x') + "\"}")->size(), 200u);
    EXPECT_FALSE(serviceErrorReason("Bad gateway").has_value());
    EXPECT_FALSE(serviceErrorReason(R"({"error": true})").has_value());
}

TEST(OpenMeteoReply, ThePlaceSearchAnswersTheFirstResult) {
    std::optional<PlaceLookupResult> found = parseGeocodingReply(fixture("search.json"));
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->isLocationValid);
    EXPECT_EQ(found->woeid, 5400075);
    EXPECT_EQ(found->city, "Sunnyvale");
    EXPECT_EQ(found->state, "California");
    EXPECT_EQ(found->country, "United States");
    EXPECT_DOUBLE_EQ(found->latitude.value_or(0), 37.36883);
    EXPECT_DOUBLE_EQ(found->longitude.value_or(0), -122.03635);

    // An empty list, no list at all, and a first entry lacking required values all mean that no
    // place was found.
    for (const char* none :
         {R"({"results": [], "generationtime_ms": 0.4})", R"({"generationtime_ms": 0.4})",
          R"({"results": [{"name": "Nowhere", "latitude": 1}]})"}) {
        std::optional<PlaceLookupResult> result = parseGeocodingReply(none);
        ASSERT_TRUE(result.has_value()) << none;
        EXPECT_FALSE(result->isLocationValid) << none;
    }
    // Here the shape itself is wrong: an object where the list belongs, an array at the top, a
    // cut-off text and an empty one.
    for (const char* unreadable : {R"({"results": {"id": 1}})", "[]", "{", ""}) {
        EXPECT_FALSE(parseGeocodingReply(unreadable).has_value()) << unreadable;
    }
}

TEST(OpenMeteoReply, TheReverseLookupNamesThePlaceAtThePositionAsked) {
    std::optional<PlaceLookupResult> found =
        parseReverseReply(fixture("reverse.json"), 37.371609, -122.038254);
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->isLocationValid);
    EXPECT_EQ(found->city, "Sunnyvale");
    EXPECT_EQ(found->state, "California");
    EXPECT_EQ(found->country, "United States");
    EXPECT_EQ(found->woeid, 112143);
    // The position is the one passed in, so the region stays where the user is and does not move
    // to the centre of the town.
    EXPECT_DOUBLE_EQ(found->latitude.value_or(0), 37.371609);
    EXPECT_DOUBLE_EQ(found->longitude.value_or(0), -122.038254);

    // A village stands in where the address has no city, and the missing state does not make the
    // place invalid.
    auto village = parseReverseReply(R"({"address": {"village": "Kvitfjell", "country": "Norge"}})",
                                     61.46, 10.12);
    ASSERT_TRUE(village.has_value());
    EXPECT_EQ(village->city, "Kvitfjell");
    EXPECT_EQ(village->woeid, 0) << "a place without an identifier";

    // Well-formed JSON saying that nothing is there, as opposed to the plain text below, which
    // cannot be read at all.
    auto sea = parseReverseReply(R"({"error": "Unable to geocode"})", 0, 0);
    ASSERT_TRUE(sea.has_value());
    EXPECT_FALSE(sea->isLocationValid);
    EXPECT_FALSE(parseReverseReply("Service Unavailable", 0, 0).has_value());
}

}  // namespace
}  // namespace lumora
