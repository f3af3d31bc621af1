/*
 * Turns weather replies into report and place values by calling the parsers directly on text, with
 * no server running. Feed text is either the stored feed.xml or a small document from feedWith,
 * and parseFeedReply writes it into a WeatherReport that the caller owns. Place replies go through
 * parsePlaceLookupReply, which returns an optional: empty for malformed XML, present for a
 * well-formed reply that found nothing. The functions for the next weekday, the leading number and
 * the condition code's look are also tested alone, because their edge values are easier to reach
 * that way.
 */
#include <gtest/gtest.h>

#include "support/DataDirectory.h"
#include "support/WeatherServer.h"
#include "weathermodel/ConditionCodes.h"
#include "weathermodel/FeedReply.h"
#include "weathermodel/PlaceLookup.h"

namespace lumora {
namespace {

const std::string kWeatherData = std::string(LUMORA_TEST_DATA_DIR) + "/weather";

// Both strings go in unescaped, so callers must pass well-formed XML. The root declares the
// yweather prefix that the fragments use. Time to live, location and wind belong in the channel
// part; publication date, condition and forecasts belong in the item part.
std::string feedWith(const std::string& channel, const std::string& item) {
    return "<rss xmlns:yweather=\"http://xml.weather.yahoo.com/ns/rss/1.0\"><channel>" + channel +
           "<item>" + item + "</item></channel></rss>";
}

TEST(WeatherFeedReply, ReadsEveryFieldOfTheFeed) {
    WeatherReport report;
    ASSERT_TRUE(parseFeedReply(test::readTestFile(kWeatherData + "/feed.xml"), report));
    EXPECT_EQ(report.temperature, "52");
    EXPECT_EQ(report.temperatureUnit, "F");
    EXPECT_EQ(report.conditionCode, 30);
    EXPECT_TRUE(report.hasValidData);
    EXPECT_EQ(report.humidity, "81");
    EXPECT_EQ(report.windChill, "48");
    EXPECT_EQ(report.sunriseTime, "7:13 am");
    EXPECT_EQ(report.sunsetTime, "4:52 pm");
    EXPECT_EQ(report.publicationDay, "Sun");
    EXPECT_EQ(report.todayHiTemperature, "58");
    EXPECT_EQ(report.todayLoTemperature, "41");
    EXPECT_EQ(report.tomorrowHiTemperature, "61");
    EXPECT_EQ(report.tomorrowLoTemperature, "44");
    EXPECT_EQ(report.tomorrowConditionCode, 11);
    EXPECT_EQ(report.city, "Sunnyvale");
    EXPECT_EQ(report.region, "CA");
    EXPECT_EQ(report.timeToLive, 3600.0f);
}

// A ttl under a minute or without a number would have the tab read the feed on every frame.
TEST(WeatherFeedReply, TimeToLiveIsMinutesOrTheDefaultRefresh) {
    struct Case {
        const char* ttl;
        float seconds;
    };
    // The leading whole number counts, in minutes: " 3 " gives 3 * 60 = 180 seconds and "15abc"
    // gives 15 * 60 = 900. Zero, negative, fractional and missing values all end at 120 seconds.
    for (Case c :
         {Case{"<ttl>60</ttl>", 3600}, Case{"<ttl> 3 </ttl>", 180}, Case{"<ttl>15abc</ttl>", 900},
          Case{"<ttl></ttl>", 120}, Case{"<ttl/>", 120}, Case{"<ttl>0</ttl>", 120},
          Case{"<ttl>-5</ttl>", 120}, Case{"<ttl>0.5</ttl>", 120}, Case{"<ttl>none</ttl>", 120}}) {
        WeatherReport report;
        ASSERT_TRUE(parseFeedReply(feedWith(c.ttl, ""), report)) << c.ttl;
        EXPECT_EQ(report.timeToLive, c.seconds) << c.ttl;
    }
}

TEST(WeatherFeedReply, ThePublicationDayPicksTodayAndTomorrow) {
    const std::string forecasts =
        "<yweather:forecast day=\"Sun\" high=\"1\" low=\"2\" code=\"32\"/>"
        "<yweather:forecast day=\"Mon\" high=\"3\" low=\"4\" code=\"12\"/>";
    WeatherReport report;
    // The day name before the comma selects today's forecast, and the day after it selects
    // tomorrow's: "Sun" takes high 1, then "Mon" takes high 3 and code 12. The forecasts carry no
    // other mark of which day is current.
    ASSERT_TRUE(parseFeedReply(feedWith("", "<pubDate>Sun, 13 Dec</pubDate>" + forecasts), report));
    EXPECT_EQ(report.todayHiTemperature, "1");
    EXPECT_EQ(report.tomorrowHiTemperature, "3");
    EXPECT_EQ(report.tomorrowLoTemperature, "4");
    EXPECT_EQ(report.tomorrowConditionCode, 12);

    // "Dom" matches no forecast and has no following day, so both days stay unknown even though
    // the forecasts themselves are readable. The parse still succeeds.
    WeatherReport unknownDay;
    ASSERT_TRUE(parseFeedReply(feedWith("", "<pubDate>Dom, 13</pubDate>" + forecasts), unknownDay));
    EXPECT_EQ(unknownDay.todayHiTemperature, "??");
    EXPECT_EQ(unknownDay.tomorrowHiTemperature, "??");
    EXPECT_EQ(unknownDay.tomorrowConditionCode, -1);
}

TEST(WeatherFeedReply, AbsentAttributesKeepTheirFieldsAndAnEmptyRegionIsNone) {
    WeatherReport report;
    // Values set beforehand tell an untouched field from a cleared one: the missing temp attribute
    // leaves "70" in place, while the empty region attribute removes "old".
    report.temperature = "70";
    report.region = "old";
    ASSERT_TRUE(parseFeedReply(
        feedWith("<yweather:location city=\"Oslo\" region=\"\"/>", "<yweather:condition/>"),
        report));
    EXPECT_EQ(report.temperature, "70");
    EXPECT_FALSE(report.hasValidData) << "no code, no valid data";
    EXPECT_EQ(report.city, "Oslo");
    EXPECT_FALSE(report.region.has_value());
}

// Only a whole number is a code: anything else shows the unknown symbol, not code 0's tornado.
TEST(WeatherFeedReply, AnUnreadableCodeIsTheUnknownOne) {
    struct Case {
        const char* code;
        int read;
    };
    // Surrounding spaces are accepted, trailing letters are not. 3200 passes because reading a
    // code does not check it against the table; 99999999999 is a whole number too, but does not
    // fit an int.
    for (Case c : {Case{"32", 32}, Case{" 32 ", 32}, Case{"3200", 3200}, Case{"x", -1},
                   Case{"inf30", -1}, Case{"30abc", -1}, Case{"", -1}, Case{"99999999999", -1}}) {
        // Monday follows the publication day, so the same text also arrives as tomorrow's code and
        // both fields must read it alike.
        const std::string forecast = std::string("<pubDate>Sun</pubDate>") +
                                     "<yweather:forecast day=\"Mon\" code=\"" + c.code + "\"/>";
        WeatherReport report;
        ASSERT_TRUE(parseFeedReply(
            feedWith("", "<yweather:condition code=\"" + std::string(c.code) + "\"/>" + forecast),
            report));
        EXPECT_EQ(report.conditionCode, c.read) << c.code;
        EXPECT_EQ(report.tomorrowConditionCode, c.read) << c.code;
        // The code attribute being present is what makes the data valid, even when it is empty or
        // unreadable. Only leaving it out, as in the test of absent attributes, keeps the flag
        // false.
        EXPECT_TRUE(report.hasValidData) << "the reply carried a current condition";
        if (c.read == -1) {
            EXPECT_STREQ(conditionLook(report.conditionCode).texture, "weatherUnknown");
        }
    }
}

// Every temperature of the feed, as the tab shows it: plain numbers of Earth's range as sent,
// anything else "??".
TEST(WeatherFeedReply, ATemperatureThatIsNoPlausibleNumberShowsUnknown) {
    struct Case {
        const char* value;
        const char* shown;
    };
    // Accepted text keeps its sign but loses its outer spaces. The form matters as well as the
    // size: "1e2" would be 100, within range, yet is refused, and ".5" lacks a digit before the
    // point. -150 is still accepted and 151 is not.
    for (Case c : {Case{"52", "52"}, Case{" -3.5 ", "-3.5"}, Case{"+7", "+7"}, Case{"-150", "-150"},
                   Case{"nan52", "??"}, Case{"nan", "??"}, Case{"inf", "??"}, Case{"1e2", "??"},
                   Case{"151", "??"}, Case{"1234567890123456789012345", "??"}, Case{"52F", "??"},
                   Case{"", "??"}, Case{".5", "??"}, Case{"0x20", "??"}}) {
        const std::string v = c.value;
        const std::string item =
            "<pubDate>Sun</pubDate><yweather:condition code=\"32\" temp=\"" + v + "\"/>" +
            "<yweather:forecast day=\"Sun\" high=\"" + v + "\" low=\"" + v + "\"/>" +
            "<yweather:forecast day=\"Mon\" high=\"" + v + "\" low=\"" + v + "\"/>";
        WeatherReport report;
        ASSERT_TRUE(parseFeedReply(feedWith("<yweather:wind chill=\"" + v + "\"/>", item), report));
        for (const std::string* field :
             {&report.temperature, &report.todayHiTemperature, &report.todayLoTemperature,
              &report.tomorrowHiTemperature, &report.tomorrowLoTemperature, &report.windChill}) {
            EXPECT_EQ(*field, c.shown) << c.value;
        }
    }
}

TEST(WeatherFeedReply, TomorrowFollowsTheWeekAndKnowsNothingElse) {
    // Monday is repeated at the end so that days[i + 1] also covers the wrap from Sunday without a
    // special case.
    const char* days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Mon"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(tomorrow(days[i]), days[i + 1]);
    // The match is exact, in case and in length.
    EXPECT_FALSE(tomorrow("mon").has_value());
    EXPECT_FALSE(tomorrow("Monday").has_value());
    EXPECT_FALSE(tomorrow("").has_value());
}

TEST(WeatherFeedReply, IntegerValueTakesTheLeadingNumber) {
    // Unlike a condition code, trailing text is allowed here. Text without a number gives 0, which
    // callers cannot tell from a real zero, and values too large for 64 bits stop at the nearest
    // limit.
    EXPECT_EQ(integerValue(" 42 km"), 42);
    EXPECT_EQ(integerValue("-7"), -7);
    EXPECT_EQ(integerValue("+3"), 3);
    EXPECT_EQ(integerValue("abc"), 0);
    EXPECT_EQ(integerValue(""), 0);
    EXPECT_EQ(integerValue("99999999999999999999"), INT64_MAX);
    EXPECT_EQ(integerValue("-99999999999999999999"), INT64_MIN);
}

TEST(WeatherConditionCodes, TheTableAndItsEdges) {
    struct Case {
        int code;
        const char* texture;
        const char* line1;
        const char* line2;
    };
    for (Case c : {Case{0, "weatherTornado", "Tornado", nullptr},
                   Case{1, "weatherTropicalStorm", "Tropical", "Storm"},
                   Case{30, "weatherCloudySun", "Partly", "Cloudy"},
                   Case{42, "weatherSnow", "Scattered", "Snow Shrs"},
                   Case{47, "weatherLightning", "Isolated", "T-Showers"},
                   Case{3200, "weatherUnknown", "Unknown", nullptr},
                   Case{48, "weatherUnknown", "??????", nullptr},
                   Case{-1, "weatherUnknown", "??????", nullptr}}) {
        ConditionLook look = conditionLook(c.code);
        EXPECT_STREQ(look.texture, c.texture) << c.code;
        EXPECT_STREQ(look.line1, c.line1) << c.code;
        // A null second line marks a label that fits on one line.
        if (c.line2) {
            EXPECT_STREQ(look.line2, c.line2) << c.code;
        } else {
            EXPECT_EQ(look.line2, nullptr) << c.code;
        }
    }
}

TEST(PlaceLookupReply, ReadsTheFoundPlace) {
    auto place = parsePlaceLookupReply(test::readTestFile(kWeatherData + "/place.xml"), "x");
    ASSERT_TRUE(place.has_value());
    EXPECT_TRUE(place->isLocationValid);
    EXPECT_EQ(place->city, "Sunnyvale");
    EXPECT_EQ(place->state, "California");
    EXPECT_EQ(place->country, "United States");
    EXPECT_EQ(place->woeid, 2502265);
}

TEST(PlaceLookupReply, NoWoeidIsNotFoundAndSeveralResultsKeepTheLast) {
    auto none = parsePlaceLookupReply(test::readTestFile(kWeatherData + "/place-none.xml"), "x");
    // The reply parsed, so the optional holds a result; isLocationValid is what says that no place
    // was found.
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->isLocationValid);
    EXPECT_FALSE(none->woeid.has_value());

    // Later elements overwrite earlier ones, so B and 2 replace A and 1.
    auto two = parsePlaceLookupReply(
        "<r><city>A</city><woeid>1</woeid><city>B</city><state></state><woeid>2</woeid></r>", "x");
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(two->city, "B");
    EXPECT_FALSE(two->state.has_value()) << "an empty element stores nothing";
    EXPECT_EQ(two->woeid, 2);
}

TEST(PlaceLookupReply, AFailedParseLogsTheGivenLine) {
    // The capture must exist before the parse, or the line would be missed. The unclosed elements
    // make the parse fail, and exactly one line is expected, with the "Lumora: " prefix added to
    // the caller's text.
    test::LogCapture log;
    EXPECT_FALSE(parsePlaceLookupReply("<r><city>", "Location XML Parse Error").has_value());
    EXPECT_EQ(log.lines, std::vector<std::string>{"Lumora: Location XML Parse Error"});
}

}  // namespace
}  // namespace lumora
