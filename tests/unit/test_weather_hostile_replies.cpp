// Broken and hostile replies to the weather feed and the geo lookup, served by a loopback
// server: each gives the failure log lines and no data, never a crash, a hang or a local file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "base/MainQueue.h"
#include "support/DataDirectory.h"
#include "support/WeatherServer.h"
#include "weathermodel/WeatherService.h"

namespace lumora {
namespace {

const std::string kWeatherData = std::string(LUMORA_TEST_DATA_DIR) + "/weather";

// The path picks the server's route, and the line is what the feed fetch must log for it; the
// lookup test uses only the path.
struct HostileCase {
    const char* path;
    const char* logged;  // a line that must be logged
};

// Names for the test list.
std::string caseName(const testing::TestParamInfo<HostileCase>& info) {
    // Test names may hold only letters, digits and underscores, so "/hostile/local-file" becomes
    // "local_file". Each path must start with the prefix, as its length is cut off unchecked.
    std::string name = std::string(info.param.path).substr(std::string("/hostile/").size());
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

// The capture comes first, so it is in place before the server and the service start and outlives
// them. The service holds on to the queue declared before it and is destroyed before that queue.
class WeatherHostileReplies : public testing::TestWithParam<HostileCase> {
protected:
    // Static because it runs while the members are being built. It starts from the service's own
    // request settings and changes just the total time, so the other limits are tested as they
    // are.
    static HttpRequest shortLimits() {
        HttpRequest limits = weatherRequest("");
        limits.totalTimeoutMs = 1500;  // the hanging server must not hold the test long
        return limits;
    }

    template <typename Ready>
    void drainUntil(Ready ready) {
        // Draining the queue on the test's own thread is what lets the reply callback run, so a
        // plain bool is enough for the flag. The loop has no deadline: it ends only when the
        // service answers, which is why failures too must reach the callback. The short sleep
        // keeps it from spinning.
        while (!ready()) {
            queue_.drain(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Looks for the text anywhere in a line, so a case may give only part of it.
    bool logged(const std::string& text) const {
        return std::any_of(log_.lines.begin(), log_.lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }
    bool anyLineMentions(const std::string& text) const { return logged(text); }

    test::LogCapture log_;
    test::WeatherServer server_{kWeatherData};
    MainQueue queue_;
    WeatherService service_{queue_, shortLimits()};
};

TEST_P(WeatherHostileReplies, TheFeedGivesNoDataAndTheFailureLine) {
    WeatherReport current;
    current.temperature = "70";  // data from an earlier reply, which the failure must not keep
    bool done = false;
    // Starts filled, so the empty result checked below can only have come from the callback.
    std::optional<WeatherReport> result = WeatherReport{};
    service_.fetchFeed(server_.url(GetParam().path), current,
                       [&](std::optional<WeatherReport> report) {
                           result = std::move(report);
                           done = true;
                       });
    drainUntil([&] { return done; });
    EXPECT_FALSE(result.has_value()) << "a failed reply leaves the tab to clear its data";
    EXPECT_TRUE(logged(GetParam().logged)) << "expected a line with: " << GetParam().logged;
    EXPECT_FALSE(anyLineMentions("LEAKED")) << "nothing of a local file reaches the log";
}

TEST_P(WeatherHostileReplies, TheGeoLookupIsUnreachable) {
    bool done = false;
    // Both start as if a place had been found, so the checks fail unless the callback overwrites
    // them.
    PlaceLookupOutcome outcome = PlaceLookupOutcome::Found;
    std::optional<PlaceLookupResult> place = PlaceLookupResult{};
    service_.lookupPlace(server_.url(GetParam().path),
                         [&](PlaceLookupOutcome answer, const std::optional<PlaceLookupResult>& r) {
                             outcome = answer;
                             place = r;
                             done = true;
                         });
    drainUntil([&] { return done; });
    // An unreadable answer counts as unreachable, not as a place that was not found, so a user is
    // not told that a valid place does not exist.
    EXPECT_EQ(outcome, PlaceLookupOutcome::Unreachable);
    EXPECT_FALSE(place.has_value());
    // The lookup logs this same line for each route, unlike the feed, which tells two kinds of
    // failure apart.
    EXPECT_TRUE(logged("Lumora: Error parsing Location XML"));
}

constexpr const char* kParseFailed = "Lumora: Error parsing Weather XML";
constexpr const char* kUnavailable = "Lumora: Weather feed unavailable";

// The expected line tells where the feed gave up: at parsing the body, or earlier, without a
// usable reply. An empty reply counts as unavailable, not as a parse error. The hanging route ends
// through the 1500 ms limit of the fixture.
INSTANTIATE_TEST_SUITE_P(Replies, WeatherHostileReplies,
                         testing::Values(HostileCase{"/hostile/laughs", kParseFailed},
                                         HostileCase{"/hostile/local-file", kParseFailed},
                                         HostileCase{"/hostile/huge", kUnavailable},
                                         HostileCase{"/hostile/wrong-type", kUnavailable},
                                         HostileCase{"/hostile/error-500", kUnavailable},
                                         HostileCase{"/hostile/loop", kUnavailable},
                                         HostileCase{"/hostile/hang", kUnavailable},
                                         HostileCase{"/hostile/truncated", kParseFailed},
                                         HostileCase{"/hostile/malformed", kParseFailed},
                                         HostileCase{"/hostile/nested", kParseFailed},
                                         HostileCase{"/hostile/empty", kUnavailable}),
                         caseName);

TEST(WeatherHostileReplyLines, AParseFailureLogsBothLinesInOrder) {
    test::LogCapture log;
    test::WeatherServer server{kWeatherData};
    MainQueue queue;
    // Built with the default limits, unlike the fixture, since this route is not the one that
    // hangs.
    WeatherService service{queue};
    bool done = false;
    service.fetchFeed(server.url("/hostile/malformed"), {},
                      [&](std::optional<WeatherReport>) { done = true; });
    while (!done) {
        queue.drain(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The parser's own line comes first, then the one of the fetch that called it. Comparing whole
    // lists checks the order and that no third line appears.
    std::vector<std::string> expected{"Lumora: Weather XML Parse Error",
                                      "Lumora: Error parsing Weather XML"};
    EXPECT_EQ(log.lines, expected);
}

TEST(WeatherHostileReplyLines, TheSameServerAnswersAGoodFeed) {
    // The hostile routes fail for what they send, not because the server cannot be reached.
    test::WeatherServer server{kWeatherData};
    MainQueue queue;
    WeatherService service{queue};
    // Starts empty, the reverse of the hostile tests, so a value can only have come from the
    // callback.
    std::optional<WeatherReport> result;
    bool done = false;
    service.fetchFeed(server.url("/hostile/good"), {}, [&](std::optional<WeatherReport> report) {
        result = std::move(report);
        done = true;
    });
    while (!done) {
        queue.drain(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->temperature, "52");
    EXPECT_TRUE(result->hasValidData);
}

}  // namespace
}  // namespace lumora
