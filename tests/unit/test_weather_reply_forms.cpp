// The weather services' replies in the forms they come in, through the providers and the
// tab's cycle against the loopback server, counting what the server is asked: the feed's ttl,
// its declared encodings, the reverse lookup's names and identifier forms, the place search's
// state codes, and the retry when the network comes back.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "base/MainQueue.h"
#include "base/WallClock.h"
#include "support/DataDirectory.h"
#include "support/WeatherServer.h"
#include "weathermodel/FeedProvider.h"
#include "weathermodel/ForecastCache.h"
#include "weathermodel/OpenMeteoProvider.h"
#include "weathermodel/RegionFile.h"
#include "weathermodel/WeatherFeedCycle.h"

namespace lumora {
namespace {

const std::string kWeatherData = std::string(LUMORA_TEST_DATA_DIR) + "/weather";

std::string feed(const std::string& declaration, const std::string& ttl, const std::string& city) {
    return declaration +
           "<rss xmlns:yweather=\"http://xml.weather.yahoo.com/ns/rss/1.0\"><channel><ttl>" + ttl +
           "</ttl><yweather:location city=\"" + city +
           "\" region=\"ZH\"/><item><yweather:condition code=\"32\" temp=\"52\"/></item>"
           "</channel></rss>";
}

// UTF-16, little-endian with its byte order mark, of a text of ASCII and Latin-1 letters.
std::string utf16FromLatin1(const std::string& latin1) {
    std::string bytes = "\xff\xfe";
    for (char c : latin1) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

class WeatherReplyForms : public testing::Test {
protected:
    void SetUp() override {
        WallClock::set(1'800'000'000);
        WallClock::setStepped(true);
    }
    void TearDown() override { WallClock::reset(); }

    template <typename Ready>
    void drainUntil(Ready ready) {
        while (!ready()) {
            queue_.drain(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // One headless frame: a sixtieth of a second passes, the cycle updates, and a request it
    // started is answered before the next frame.
    void frame(WeatherFeedCycle& cycle) {
        WallClock::advance(1 / 60.0);
        cycle.update(1 / 60.0f);
        drainUntil([&] { return !cycle.fetching(); });
    }
    std::optional<WeatherReport> fetch(WeatherProvider& provider, const std::string& url) {
        bool done = false;
        std::optional<WeatherReport> result;
        provider.fetchFeed(url, {}, [&](std::optional<WeatherReport> report) {
            result = std::move(report);
            done = true;
        });
        drainUntil([&] { return done; });
        return result;
    }
    std::optional<PlaceLookupResult> lookup(
        const std::function<void(WeatherProvider::PlaceDone)>& start) {
        bool done = false;
        std::optional<PlaceLookupResult> result;
        start([&](PlaceLookupOutcome, const std::optional<PlaceLookupResult>& r) {
            result = r;
            done = true;
        });
        drainUntil([&] { return done; });
        return result;
    }
    WeatherEndpoints endpoints(test::WeatherServer& server) const {
        WeatherEndpoints e;
        e.forecastURL = server.url("/v1/forecast");
        e.geocodingURL = server.url("/canned/search");
        e.reverseGeocodingURL = server.url("/canned/reverse");
        return e;
    }

    test::LogCapture log_;
    MainQueue queue_;
    std::shared_ptr<ForecastCache> cache_ = std::make_shared<ForecastCache>();
    std::unique_ptr<test::WeatherServer> server_ =
        std::make_unique<test::WeatherServer>(kWeatherData);
};

// Two seconds of frames read the feed once whatever its ttl says; a ttl under a minute or
// without a number waits the default two minutes.
TEST_F(WeatherReplyForms, AFeedsTtlNeverMakesItReadEveryFrame) {
    struct Case {
        const char* ttl;
        double refreshSeconds;
    };
    for (Case c : {Case{"0", 120}, Case{"-5", 120}, Case{"soon", 120}, Case{"0.5", 120},
                   Case{"", 120}, Case{"1", 60}, Case{"3", 180}}) {
        const std::string name = std::string("ttl(") + c.ttl + ")";
        server_->serveCanned(name, feed("", c.ttl, "Sunnyvale"));
        FeedProvider provider("", "", queue_);
        WeatherFeedCycle cycle(provider, &WallClock::now);
        cycle.reload(server_->url("/canned/" + name));
        drainUntil([&] { return !cycle.fetching(); });
        ASSERT_TRUE(cycle.hasValidData()) << c.ttl;
        for (int i = 0; i < 120; ++i) frame(cycle);
        EXPECT_EQ(server_->requestCount("/canned/" + name), 1u) << "ttl \"" << c.ttl << "\"";
        EXPECT_FLOAT_EQ(cycle.timeToLive(), float(c.refreshSeconds)) << c.ttl;
        WallClock::advance(c.refreshSeconds - 2.0);
        frame(cycle);
        EXPECT_EQ(server_->requestCount("/canned/" + name), 2u) << "due again, ttl " << c.ttl;
    }
}

// Expat reads what the document declares; handlers see UTF-8 either way. A declared DTD is
// still refused, and an encoding expat does not know is an error.
TEST_F(WeatherReplyForms, TheFeedIsReadInItsDeclaredEncoding) {
    struct Case {
        const char* name;
        std::string body;
        std::optional<std::string> city;
    };
    const std::string latin1 =
        feed("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n", "60", "Z\xfcrich");
    const Case cases[] = {
        {"utf8", feed("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "60", "Z\xc3\xbcrich"),
         "Z\xc3\xbcrich"},
        {"undeclared", feed("", "60", "Z\xc3\xbcrich"), "Z\xc3\xbcrich"},
        {"latin1", latin1, "Z\xc3\xbcrich"},
        {"ascii", feed("<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n", "60", "Zurich"),
         "Zurich"},
        {"utf16",
         utf16FromLatin1(feed("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n", "60", "Z\xfcrich")),
         "Z\xc3\xbcrich"},
        {"latin1-dtd",
         feed("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!DOCTYPE rss [<!ENTITY c "
              "\"Z\xfcrich\">]>\n",
              "60", "&c;"),
         std::nullopt},
        {"ebcdic", feed("<?xml version=\"1.0\" encoding=\"EBCDIC-US\"?>\n", "60", "Zurich"),
         std::nullopt},
    };
    FeedProvider provider("", "", queue_);
    for (const Case& c : cases) {
        server_->serveCanned(c.name, c.body, "text/xml");
        const std::optional<WeatherReport> report =
            fetch(provider, server_->url(std::string("/canned/") + c.name));
        ASSERT_EQ(report.has_value(), c.city.has_value()) << c.name;
        if (report) {
            EXPECT_EQ(report->city, *c.city) << c.name;
        }
    }
}

struct ReverseCase {
    const char* name;
    const char* address;  // the members of "address"
    const char* osmId;    // as the reply writes it
    std::optional<std::string> city;
    std::optional<std::string> stateCode;
    int64_t woeid;
};

// Nominatim's replies: the city or the nearest kind of place that stands for it, the state's
// ISO 3166-2 code, and the identifier as a number or as its documented example writes it.
TEST_F(WeatherReplyForms, TheReverseLookupsForms) {
    const std::string state = "\"state\": \"California\", \"country\": \"United States\"";
    const std::string iso = ", \"ISO3166-2-lvl4\": \"US-CA\"";
    const ReverseCase cases[] = {
        {"number", "\"city\": \"Sunnyvale\", ", "112143", "Sunnyvale", "CA", 112143},
        {"string", "\"city\": \"Sunnyvale\", ", "\"112143\"", "Sunnyvale", "CA", 112143},
        {"not-digits", "\"city\": \"Sunnyvale\", ", "\"112a\"", "Sunnyvale", "CA", 0},
        {"town", "\"town\": \"Los Altos\", \"village\": \"V\", ", "1", "Los Altos", "CA", 1},
        {"village", "\"village\": \"Loyalton\", \"hamlet\": \"H\", ", "2", "Loyalton", "CA", 2},
        {"hamlet", "\"hamlet\": \"Bodie\", \"municipality\": \"M\", ", "3", "Bodie", "CA", 3},
        {"municipality", "\"municipality\": \"Tahoe\", ", "4", "Tahoe", "CA", 4},
        {"no-place", "", "5", std::nullopt, "CA", 5},
    };
    for (const ReverseCase& c : cases) {
        server_->serveCanned(std::string("reverse-") + c.name,
                             std::string("{\"osm_id\": ") + c.osmId + ", \"address\": {" +
                                 c.address + state + iso + "}}",
                             "application/json");
    }
    server_->serveCanned("reverse-no-code", "{\"osm_id\": 6, \"address\": {" + state + "}}",
                         "application/json");
    for (const ReverseCase& c : cases) {
        WeatherEndpoints e = endpoints(*server_);
        e.reverseGeocodingURL = server_->url(std::string("/canned/reverse-") + c.name);
        OpenMeteoProvider provider(e, cache_, queue_);
        const std::optional<PlaceLookupResult> place = lookup(
            [&](WeatherProvider::PlaceDone done) { provider.reversePlace(37.37, -122.04, done); });
        ASSERT_TRUE(place.has_value()) << c.name;
        EXPECT_EQ(place->city, c.city) << c.name;
        EXPECT_EQ(place->state, "California") << c.name;
        EXPECT_EQ(place->stateCode, c.stateCode) << c.name;
        EXPECT_EQ(regionWOEID(regionFromLookup("???", true, &*place)), c.woeid) << c.name;
    }
    WeatherEndpoints e = endpoints(*server_);
    e.reverseGeocodingURL = server_->url("/canned/reverse-no-code");
    OpenMeteoProvider provider(e, cache_, queue_);
    const std::optional<PlaceLookupResult> place = lookup(
        [&](WeatherProvider::PlaceDone done) { provider.reversePlace(37.37, -122.04, done); });
    ASSERT_TRUE(place.has_value());
    EXPECT_FALSE(place->stateCode.has_value());
}

// What the tab's place line is made of, from region.plist as each lookup writes it: the short
// code where there is one, the full name otherwise, and "??????" for no city.
TEST_F(WeatherReplyForms, TheForecastNamesThePlaceWithTheStatesCode) {
    ASSERT_FALSE(SubdivisionCodes::installed().empty())
        << "the iso-codes package is installed (scripts/install-deps.sh)";
    struct Case {
        const char* name;
        std::string result;  // the search's one result, less its position and identifier
        std::string city;
        std::optional<std::string> region;
    };
    const Case cases[] = {
        {"us", "\"name\": \"Sunnyvale\", \"admin1\": \"California\", \"country_code\": \"US\"",
         "Sunnyvale", "CA"},
        {"lower-country",
         "\"name\": \"Zurich\", \"admin1\": \"Z\xc3\xbcrich\", "
         "\"country_code\": \"ch\"",
         "Zurich", "ZH"},
        {"unknown-name", "\"name\": \"Munich\", \"admin1\": \"Bavaria\", \"country_code\": \"DE\"",
         "Munich", "Bavaria"},
        {"no-country", "\"name\": \"Sunnyvale\", \"admin1\": \"California\"", "Sunnyvale",
         "California"},
        {"no-admin", "\"name\": \"Monaco\", \"country_code\": \"MC\"", "Monaco", std::nullopt},
    };
    for (const Case& c : cases) {
        server_->serveCanned(c.name,
                             "{\"results\": [{\"id\": 7, \"latitude\": 37.37, \"longitude\": "
                             "-122.04, " +
                                 c.result + "}]}",
                             "application/json");
        WeatherEndpoints e = endpoints(*server_);
        e.geocodingURL = server_->url(std::string("/canned/") + c.name);
        OpenMeteoProvider provider(e, cache_, queue_);
        const std::optional<PlaceLookupResult> place = lookup(
            [&](WeatherProvider::PlaceDone done) { provider.searchPlace("anything", done); });
        ASSERT_TRUE(place.has_value()) << c.name;
        const PlistDict region = regionFromLookup("anything", true, &*place);
        const std::optional<std::string> url = provider.forecastUrl(region);
        ASSERT_TRUE(url.has_value()) << c.name;
        const std::optional<WeatherReport> report = fetch(provider, *url);
        ASSERT_TRUE(report.has_value()) << c.name;
        EXPECT_EQ(report->city, c.city) << c.name;
        EXPECT_EQ(report->region, c.region) << c.name;
    }
    PlistDict nameless = regionFromLookup("x", true, nullptr);
    nameless[region::kIsLocationValid] = true;
    nameless[region::kLatitude] = 37.37;
    nameless[region::kLongitude] = -122.04;
    nameless[region::kStateCode] = "CA";
    OpenMeteoProvider provider(endpoints(*server_), cache_, queue_);
    const std::optional<WeatherReport> report = fetch(provider, *provider.forecastUrl(nameless));
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->city, "??????");
    EXPECT_EQ(report->region, "CA");
}

// The network goes (the server stops) while the tab asks, then comes back on the same
// address: the regained network's refetch asks the service at once and the tab has its data,
// and the answered request then counts for the ten minutes.
TEST_F(WeatherReplyForms, ARequestThatNeverArrivedHoldsBackNoRetry) {
    const int port = server_->port();
    OpenMeteoProvider provider(endpoints(*server_), cache_, queue_);
    PlistDict region = regionFromLookup("Sunnyvale", true, nullptr);
    region[region::kIsLocationValid] = true;
    region[region::kLatitude] = 37.37;
    region[region::kLongitude] = -122.04;
    server_.reset();
    WeatherFeedCycle cycle(provider, &WallClock::now);
    cycle.reload(provider.forecastUrl(region));
    drainUntil([&] { return !cycle.fetching(); });
    ASSERT_FALSE(cycle.hasValidData());

    WallClock::advance(30);
    server_ = std::make_unique<test::WeatherServer>(kWeatherData, port);
    ASSERT_EQ(server_->port(), port);
    cycle.setTimeToLive(0);  // as a regained network makes it
    frame(cycle);
    EXPECT_EQ(server_->requestCount("/v1/forecast"), 1u);
    EXPECT_TRUE(cycle.hasValidData());
    EXPECT_EQ(cycle.report().temperature, "52");

    for (int minute = 0; minute < 9; ++minute) {
        WallClock::advance(60);
        cycle.setTimeToLive(0);
        frame(cycle);
    }
    EXPECT_EQ(server_->requestCount("/v1/forecast"), 1u) << "the answered request counts";
}

}  // namespace
}  // namespace lumora
