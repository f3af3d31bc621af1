// The keyless provider against the loopback server: forecasts, the ten-minute rule per place
// (on the stepped wall clock), the place search, the reverse lookup and broken replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/MainQueue.h"
#include "base/WallClock.h"
#include "net/HttpClient.h"
#include "support/DataDirectory.h"
#include "support/TempDirectory.h"
#include "support/WeatherServer.h"
#include "weathermodel/FirstRunLocation.h"
#include "weathermodel/ForecastCache.h"
#include "weathermodel/OpenMeteoProvider.h"
#include "weathermodel/RegionFile.h"
#include "weathermodel/WeatherFeedCycle.h"

namespace lumora {
namespace {

// The server answers from the same directory of recorded replies that the reply parser's tests
// read, so both sets of tests see one Sunnyvale.
const std::string kWeatherData = std::string(LUMORA_TEST_DATA_DIR) + "/weather";

// A region dictionary as region.plist holds it. WOEID is spelled as int64_t so that the value is
// stored as an integer, and unitsF is the one entry the tests vary, which gives two regions for
// one place in two units.
PlistDict sunnyvale(bool unitsF) {
    return {{"isLocationValid", true},   {"userInput", "Sunnyvale"}, {"unitsF", unitsF},
            {"city", "Sunnyvale"},       {"state", "California"},    {"country", "United States"},
            {"WOEID", int64_t{5400075}}, {"latitude", 37.36883},     {"longitude", -122.03635}};
}

// Each test gets a new fixture, and with it an empty cache and a server with no requests counted.
// Replies reach a test through queue_, which nothing drains except the test itself, so callbacks
// run on the test's own thread and at a moment it chooses.
class OpenMeteoProviderTest : public testing::Test {
protected:
    void SetUp() override {
        // The cache tests count in exact seconds, 599 against 600, so time must move through
        // advance() and not with the real clock while a request is under way.
        WallClock::set(1'800'000'000);
        WallClock::setStepped(true);
    }
    // The wall clock is static state that outlives the fixture. Without the reset, the next test
    // in the process would start in stepped time.
    void TearDown() override { WallClock::reset(); }

    // All three services live on one loopback server, so the path is what tells a forecast request
    // from a search or a reverse lookup in server_.requests().
    WeatherEndpoints endpoints() const {
        WeatherEndpoints e;
        e.forecastURL = server_.url("/v1/forecast");
        e.geocodingURL = server_.url("/v1/search");
        e.reverseGeocodingURL = server_.url("/reverse");
        return e;
    }
    // Every provider made here shares cache_ and queue_, so two of them behave like two weather
    // tabs of one program.
    std::unique_ptr<OpenMeteoProvider> makeProvider() {
        return std::make_unique<OpenMeteoProvider>(endpoints(), cache_, queue_);
    }
    // Runs the queue on this thread until the condition holds. The condition has to be something a
    // queued callback changes. There is no deadline here, so a callback that never comes hangs the
    // test instead of failing it.
    template <typename Ready>
    void drainUntil(Ready ready) {
        while (!ready()) {
            queue_.drain(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Turns the asynchronous fetch into a plain call. The callback writes to this function's
    // locals by reference, which holds because drainUntil does not return before done is set. An
    // empty result means that the provider reported a failure.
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
    // Both arguments of a lookup callback. The outcome starts as Found, so it means nothing until
    // the callback has run.
    struct Lookup {
        PlaceLookupOutcome outcome = PlaceLookupOutcome::Found;
        std::optional<PlaceLookupResult> result;
    };
    Lookup search(WeatherProvider& provider, const std::string& text) {
        Lookup lookup;
        bool done = false;
        provider.searchPlace(text,
                             [&](PlaceLookupOutcome o, const std::optional<PlaceLookupResult>& r) {
                                 lookup = {o, r};
                                 done = true;
                             });
        drainUntil([&] { return done; });
        return lookup;
    }
    // Targets carry the query string, so the path is compared as a prefix. The list is copied
    // first, which keeps begin and end in the same container.
    size_t forecastRequests() {
        const auto all = server_.requests();
        return size_t(std::count_if(all.begin(), all.end(), [](const std::string& target) {
            return target.rfind("/v1/forecast", 0) == 0;
        }));
    }
    // Looks for a part of a line, so callers may give just the piece that matters, such as the
    // status.
    bool logged(const std::string& text) const {
        return std::any_of(log_.lines.begin(), log_.lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }

    // Members are destroyed in reverse order, so the log capture, declared first, outlives the
    // server, the queue and the cache.
    test::LogCapture log_;
    test::WeatherServer server_{kWeatherData};
    MainQueue queue_;
    std::shared_ptr<ForecastCache> cache_ = std::make_shared<ForecastCache>();
};

TEST_F(OpenMeteoProviderTest, TheForecastOfTheRegionsPlaceInItsUnit) {
    auto provider = makeProvider();
    const std::optional<std::string> url = provider->forecastUrl(sunnyvale(true));
    ASSERT_TRUE(url.has_value());
    std::optional<WeatherReport> report = fetch(*provider, *url);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->temperature, "52");
    EXPECT_EQ(report->temperatureUnit, "F");
    EXPECT_EQ(report->city, "Sunnyvale");
    EXPECT_EQ(report->region, "California");
    const std::string asked = server_.requests().back();
    // 37.36883 goes out as 37.3688, with the next parameter right behind it. The longitude is
    // matched as a prefix, so the test does not fix how many digits follow -122.036.
    EXPECT_NE(asked.find("latitude=37.3688&longitude=-122.036"), std::string::npos) << asked;
    EXPECT_NE(asked.find("temperature_unit=fahrenheit"), std::string::npos) << asked;
    EXPECT_NE(asked.find("timezone=auto"), std::string::npos) << asked;

    // The request leaves the unit out altogether for Celsius, so the check is for the parameter's
    // name and not for a value.
    EXPECT_EQ(provider->forecastUrl(sunnyvale(false))->find("temperature_unit"), std::string::npos)
        << "Celsius is the service's default";
}

TEST_F(OpenMeteoProviderTest, ARegionWithoutAPositionHasNoForecast) {
    auto provider = makeProvider();
    PlistDict older = sunnyvale(true);  // as the feed provider wrote it
    older.erase("latitude");
    older.erase("longitude");
    EXPECT_FALSE(provider->forecastUrl(older).has_value());
    PlistDict invalid = sunnyvale(true);
    // The position is still present here. The flag alone must be enough to stop a request.
    invalid["isLocationValid"] = false;
    EXPECT_FALSE(provider->forecastUrl(invalid).has_value());
    PlistDict outOfRange = sunnyvale(true);
    // One degree past the pole, so a position must also be in range and not merely present.
    outOfRange["latitude"] = 91.0;
    EXPECT_FALSE(provider->forecastUrl(outOfRange).has_value());
}

// However often the tabs ask, and in whichever unit, one request per place in ten minutes.
TEST_F(OpenMeteoProviderTest, TabsAskingAgainAreServedFromTheCache) {
    auto first = makeProvider();
    auto second = makeProvider();  // another weather tab
    // The two addresses differ in the unit but mean the same place. The cache has to recognise
    // that, or the second tab would cost a second request.
    const std::string fahrenheit = *first->forecastUrl(sunnyvale(true));
    const std::string celsius = *second->forecastUrl(sunnyvale(false));
    ASSERT_TRUE(fetch(*first, fahrenheit).has_value());
    ASSERT_EQ(forecastRequests(), 1u);
    WallClock::advance(120);
    EXPECT_EQ(fetch(*first, fahrenheit)->temperature, "52");
    std::optional<WeatherReport> converted = fetch(*second, celsius);
    ASSERT_TRUE(converted.has_value());
    // 52 °F is about 11.1 °C, shown as 11. The figure comes from the Fahrenheit reply already
    // held, as the request count below confirms.
    EXPECT_EQ(converted->temperature, "11");
    EXPECT_EQ(converted->temperatureUnit, "C");
    // 120 + 479 = 599 seconds since the request, one short of the ten minutes. The reads at 120
    // seconds must not have started the period again, or the request expected at 600 would not
    // come.
    WallClock::advance(479);
    EXPECT_TRUE(fetch(*second, celsius).has_value());
    EXPECT_EQ(forecastRequests(), 1u);
    // At exactly 600 seconds the held forecast no longer counts as fresh, so the limit itself
    // belongs to the next period.
    WallClock::advance(1);
    EXPECT_TRUE(fetch(*second, celsius).has_value());
    EXPECT_EQ(forecastRequests(), 2u) << "ten minutes on";
    EXPECT_NE(server_.requests().back().find("latitude=37.3688"), std::string::npos);
}

// The tab's own cycle retries every two minutes after a failure and at once when the network
// comes back; the service still sees one request in ten minutes.
TEST_F(OpenMeteoProviderTest, TheTabsCycleKeepsToTheRule) {
    auto provider = makeProvider();
    // The cycle reads time through the function it is given, so it follows the same stepped clock
    // as the cache.
    WeatherFeedCycle cycle(*provider, &WallClock::now);
    cycle.reload(provider->forecastUrl(sunnyvale(true)));
    drainUntil([&] { return !cycle.fetching(); });
    ASSERT_TRUE(cycle.hasValidData());
    EXPECT_EQ(cycle.timeToLive(), kForecastTimeToLive);
    // Nine steps of 60 seconds end at 540, still inside the ten minutes. Each step forces the
    // cycle to ask, so it is the cache that keeps the count at one.
    for (int minute = 0; minute < 9; ++minute) {
        WallClock::advance(60);
        cycle.setTimeToLive(0);  // as a regained network makes it
        cycle.update(1 / 60.0f);
        drainUntil([&] { return !cycle.fetching(); });
        EXPECT_TRUE(cycle.hasValidData()) << minute;
    }
    EXPECT_EQ(forecastRequests(), 1u);
    // The tenth step reaches 600 seconds, and the same forced update now goes through to the
    // server.
    WallClock::advance(60);
    cycle.setTimeToLive(0);
    cycle.update(1 / 60.0f);
    drainUntil([&] { return !cycle.fetching(); });
    EXPECT_EQ(forecastRequests(), 2u);
}

TEST_F(OpenMeteoProviderTest, AnErrorReplyLogsTheServicesReason) {
    auto provider = makeProvider();
    // The address is written by hand because forecastUrl gives none for a latitude out of range,
    // and the service's own refusal is what is wanted here.
    EXPECT_FALSE(fetch(*provider, server_.url("/v1/forecast?latitude=95")).has_value());
    EXPECT_TRUE(
        logged("Lumora: Weather service unavailable: status 400: Latitude must be in "
               "range of -90 to 90"));
}

// One bad reply: the server path that produces it and a piece of text that the log must then
// contain.
struct BrokenCase {
    const char* path;
    const char* logged;
};

// Joins the fixture with a parameter, so each case runs with its own server, queue and cache, and
// no cached reply can leak from one case into the next.
class OpenMeteoBrokenReplies : public OpenMeteoProviderTest,
                               public testing::WithParamInterface<BrokenCase> {};

TEST_P(OpenMeteoBrokenReplies, GiveNoDataAndTheFailureLine) {
    // Starts from the settings weatherRequest gives and shortens the total time alone, so the
    // other limits stay in force for the huge and looping replies.
    HttpRequest limits = weatherRequest("");
    limits.totalTimeoutMs = 1500;  // the hanging reply must not hold the test long
    // Built directly because makeProvider does not take request limits.
    OpenMeteoProvider provider(endpoints(), cache_, queue_, limits);
    EXPECT_FALSE(fetch(provider, server_.url(GetParam().path)).has_value());
    EXPECT_TRUE(logged(GetParam().logged)) << GetParam().path;
}

// The first text is for a reply rejected before its body is parsed, for example by status or
// content type. The second is for a JSON body that arrived but held no usable forecast.
constexpr const char* kUnusable = "Lumora: Weather service unavailable";
constexpr const char* kUnreadable = "Lumora: Error parsing Weather JSON";

// The huge, looping and hanging replies check just the common beginning of the line, which leaves
// the wording of the transport's reason open. The others pin the status, the content type or the
// parse failure.
INSTANTIATE_TEST_SUITE_P(
    Replies, OpenMeteoBrokenReplies,
    testing::Values(BrokenCase{"/hostile/json-truncated", kUnreadable},
                    BrokenCase{"/hostile/json-malformed", kUnreadable},
                    BrokenCase{"/hostile/json-nested", kUnreadable},
                    BrokenCase{"/hostile/json-not-a-forecast", kUnreadable},
                    BrokenCase{"/hostile/json-wrong-types", kUnreadable},
                    BrokenCase{"/hostile/json-as-html", "content type text/html"},
                    BrokenCase{"/hostile/json-error-400", "status 400: Cannot initialize"},
                    BrokenCase{"/hostile/laughs", "content type text/xml"},
                    BrokenCase{"/hostile/huge", kUnusable},
                    BrokenCase{"/hostile/error-500", "status 500"},
                    BrokenCase{"/hostile/loop", kUnusable}, BrokenCase{"/hostile/hang", kUnusable},
                    BrokenCase{"/hostile/empty", "empty reply"}));

TEST_F(OpenMeteoProviderTest, ThePlaceSearchsThreeOutcomes) {
    auto provider = makeProvider();
    Lookup found = search(*provider, "Sunnyvale, CA");
    EXPECT_EQ(found.outcome, PlaceLookupOutcome::Found);
    ASSERT_TRUE(found.result.has_value());
    EXPECT_EQ(found.result->woeid, 5400075);
    EXPECT_EQ(server_.requests().back(),
              "/v1/search?name=Sunnyvale&count=1&language=en&format=json")
        << "the name before the comma";
    // The service answered but knows no such place. A result is still handed over, marked invalid,
    // whereas the unreachable case below has no result at all. Callers must test the outcome or
    // the flag, not just whether a result exists.
    Lookup none = search(*provider, "Nowhere");
    EXPECT_EQ(none.outcome, PlaceLookupOutcome::NotFound);
    ASSERT_TRUE(none.result.has_value());
    EXPECT_FALSE(none.result->isLocationValid);
    // The server answers this name with status 503, so Unreachable covers a service that replies
    // with an error as well as one that cannot be contacted.
    Lookup offline = search(*provider, "Offline");
    EXPECT_EQ(offline.outcome, PlaceLookupOutcome::Unreachable);
    EXPECT_FALSE(offline.result.has_value());
    EXPECT_TRUE(logged("Lumora: Place search unavailable: status 503"));
}

TEST_F(OpenMeteoProviderTest, TheReverseLookupNamesTheProgramAndFillsTheRegion) {
    auto provider = makeProvider();
    Lookup lookup;
    bool done = false;
    provider->reversePlace(37.371609, -122.038254,
                           [&](PlaceLookupOutcome o, const std::optional<PlaceLookupResult>& r) {
                               lookup = {o, r};
                               done = true;
                           });
    drainUntil([&] { return done; });
    ASSERT_EQ(lookup.outcome, PlaceLookupOutcome::Found);
    // The position is sent with its six decimals, unlike the shortened one in a forecast request.
    EXPECT_EQ(server_.requests().back(),
              "/reverse?format=jsonv2&lat=37.371609&lon=-122.038254&zoom=10&accept-language=en");
    ASSERT_FALSE(server_.userAgents().empty());
    EXPECT_EQ(server_.userAgents().back(), userAgent());
    // rfind with position 0 can match at the very start alone, so this is a prefix test.
    EXPECT_EQ(userAgent().rfind("Lumora/", 0), 0u);

    // Follows the result one step further, into the dictionary a region file holds. The position
    // must survive that step, because forecastUrl refuses a region without one.
    const PlistDict region = regionFromLookup("???", true, &*lookup.result);
    EXPECT_EQ(region.at("WOEID"), PlistValue(int64_t{112143}));
    EXPECT_EQ(region.at("city"), PlistValue("Sunnyvale"));
    EXPECT_EQ(region.at("latitude"), PlistValue(37.371609));
    EXPECT_EQ(region.at("longitude"), PlistValue(-122.038254));
    EXPECT_TRUE(provider->forecastUrl(region).has_value()) << "the first place has a forecast";
}

// The first start writes region.plist from the reverse lookup, and with "isLocationValid" NO
// when the service does not answer.
TEST_F(OpenMeteoProviderTest, TheFirstStartWritesTheRegionEitherWay) {
    for (bool down : {false, true}) {
        server_.setGeoDown(down);
        // A new directory for each pass, so the region written while the service was up cannot be
        // read back as the result of the second pass.
        test::TempDirectory directory;
        bool written = false;
        // FirstRunLocation receives a function that makes a provider, not a provider. The last
        // argument reports that writing is finished, and the file must not be read before then.
        FirstRunLocation firstRun([this] { return makeProvider(); }, directory.file("region.plist"),
                                  [&] { written = true; });
        ASSERT_TRUE(firstRun.processLocation(37.371609, -122.038254, 65));
        drainUntil([&] { return written; });
        const std::optional<PlistDict> region = readRegionFile(directory.file("region.plist"));
        ASSERT_TRUE(region.has_value());
        EXPECT_EQ(regionIsLocationValid(*region), !down);
        // After a failed lookup the identifier is left out, not written as zero, and the position
        // is absent too. The user input is written either way.
        EXPECT_EQ(region->count("WOEID"), down ? 0u : 1u);
        EXPECT_EQ(regionPosition(*region).has_value(), !down);
        EXPECT_EQ(region->at("userInput"), PlistValue("???"));
    }
}

// A tab that goes while its request is under way: the other tabs waiting on it get a failure
// (and ask again later) rather than waiting for ever.
TEST_F(OpenMeteoProviderTest, ATabGoneMidRequestReleasesTheOthers) {
    auto leaving = makeProvider();
    auto staying = makeProvider();
    const std::string url = *leaving->forecastUrl(sunnyvale(true));
    bool leavingAnswered = false;
    // This call starts the request. The second tab asks for the same address before any reply is
    // delivered, so it waits on this request through the shared cache.
    leaving->fetchFeed(url, {}, [&](std::optional<WeatherReport>) { leavingAnswered = true; });
    bool done = false;
    // Starts with a value, so the empty result checked below can have come from the callback
    // alone.
    std::optional<WeatherReport> result = WeatherReport{};
    staying->fetchFeed(url, {}, [&](std::optional<WeatherReport> report) {
        result = std::move(report);
        done = true;
    });
    // Goes before the queue is first drained, so the leaving tab's callback cannot have run yet.
    leaving.reset();
    drainUntil([&] { return done; });
    EXPECT_FALSE(result.has_value());
    while (HttpClient::requestsInFlight() > 0) queue_.drain(0);
    // A completion may be queued after the last drain in the loop but before the count reaches
    // zero. This last pass runs it while leavingAnswered still exists.
    queue_.drain(0);
    EXPECT_FALSE(leavingAnswered) << "nothing reaches a provider that is gone";
}

}  // namespace
}  // namespace lumora
