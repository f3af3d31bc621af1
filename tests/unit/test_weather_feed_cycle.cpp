/*
 * Drives the feed's refetch timer and the display's cross-fade with simulated time. In the feed
 * tests a reload or an update makes the cycle ask the fake fetcher, which stores the request; the
 * test then calls the stored callback with a report or with nothing and plays seconds forward to
 * see when the next request comes. The display test needs no fetcher and only adds up time steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "weathermodel/WeatherFeedCycle.h"
#include "weathermodel/WeatherService.h"

namespace lumora {
namespace {

// Keeps the requests; the test answers them.
class FakeFetcher : public FeedFetcher {
public:
    struct Call {
        std::string url;
        FeedDone done;
    };
    // Returning without calling done leaves the request in flight, so a test can choose when and
    // in which order the replies arrive.
    void fetchFeed(const std::string& url, const WeatherReport&, FeedDone done) override {
        calls.push_back({url, std::move(done)});
    }
    std::vector<Call> calls;
};

WeatherReport validReport(float timeToLive) {
    WeatherReport report;
    report.temperature = "52";
    report.conditionCode = 32;
    report.hasValidData = true;
    report.timeToLive = timeToLive;
    return report;
}

class WeatherFeedCycleTest : public testing::Test {
protected:
    // Moves both time sources in whole seconds, the clock first, so update() sees a time that
    // agrees with its step. A fraction rounds up: play(0.5) is one step.
    void play(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f) {
            now_ += 1.0;
            cycle_.update(1.0f);
        }
    }

    double now_ = 1000;
    FakeFetcher fetcher_;
    // Declared last because it is built from the fetcher; the lambda reads now_ afresh at each
    // call, so play() moves the cycle's clock too.
    WeatherFeedCycle cycle_{fetcher_, [this] { return now_; }};
};

TEST_F(WeatherFeedCycleTest, AReplyWithATimeToLiveIsReadAgainAfterIt) {
    cycle_.reload("http://h/f?w=1&u=f");
    ASSERT_EQ(fetcher_.calls.size(), 1u);
    // Until a reply brings its own value, the two-minute default holds.
    EXPECT_EQ(cycle_.timeToLive(), 120.0f);
    fetcher_.calls[0].done(validReport(3600));
    EXPECT_TRUE(cycle_.hasValidData());
    EXPECT_EQ(cycle_.report().temperature, "52");
    EXPECT_EQ(cycle_.timeToLive(), 3600.0f);
    play(3599);
    EXPECT_EQ(fetcher_.calls.size(), 1u);
    play(1);
    EXPECT_EQ(fetcher_.calls.size(), 2u) << "due after the feed's own time to live";
    EXPECT_FALSE(cycle_.hasValidData()) << "cleared before every scheduled refetch";
}

TEST_F(WeatherFeedCycleTest, AFailedReplyClearsAndRetriesAfterTwoMinutes) {
    cycle_.reload("http://h/f");
    fetcher_.calls[0].done(validReport(3600));
    // Replaces the 3600 seconds from the good reply, so the next update sends the request that is
    // to fail.
    cycle_.setTimeToLive(0);  // due at once
    play(1);
    ASSERT_EQ(fetcher_.calls.size(), 2u);
    fetcher_.calls[1].done(std::nullopt);
    EXPECT_EQ(cycle_.report(), WeatherReport{}) << "the no-data values";
    play(119);
    EXPECT_EQ(fetcher_.calls.size(), 2u);
    play(1);
    EXPECT_EQ(fetcher_.calls.size(), 3u);
}

TEST_F(WeatherFeedCycleTest, WithoutAnAddressNothingIsFetched) {
    cycle_.reload(std::nullopt);
    // Five times the default interval, so a retry timer running without an address would show up.
    play(600);
    EXPECT_TRUE(fetcher_.calls.empty());
    EXPECT_EQ(cycle_.timeToLive(), 120.0f);
    EXPECT_EQ(cycle_.report(), WeatherReport{});
}

TEST_F(WeatherFeedCycleTest, ARegainedNetworkRefetchesAtOnce) {
    cycle_.reload("http://h/f");
    fetcher_.calls[0].done(std::nullopt);
    // Cuts short the two-minute wait that the failed reply set; one second of play would otherwise
    // send nothing.
    cycle_.setTimeToLive(0);
    play(1);
    EXPECT_EQ(fetcher_.calls.size(), 2u);
}

TEST_F(WeatherFeedCycleTest, AReplyToAnEarlierAddressIsDropped) {
    cycle_.reload("http://h/f?w=1");
    cycle_.reload("http://h/f?w=2");
    ASSERT_EQ(fetcher_.calls.size(), 2u);
    fetcher_.calls[0].done(validReport(60));
    // The late reply must neither store its data nor end the fetch that is still open for the
    // second address.
    EXPECT_FALSE(cycle_.hasValidData());
    EXPECT_TRUE(cycle_.fetching());
    fetcher_.calls[1].done(validReport(60));
    EXPECT_TRUE(cycle_.hasValidData());
    EXPECT_FALSE(cycle_.fetching());
}

TEST(WeatherDisplayCycle, CrossFadesBetweenTheGroups) {
    struct Step {
        float dt;
        int mode;
        float alphaA;
    };
    WeatherDisplayCycle cycle;
    // The steps add up on one object, so their order matters. Mode 0 shows group A for 5 seconds,
    // mode 1 fades it out in 1, mode 2 shows group B for 5 and mode 3 fades back in 1, a round of
    // 12 seconds. After 5.25 seconds, a quarter into the first fade, A stands at 0.75 and B at
    // 0.25.
    for (Step s :
         {Step{4.0f, 0, 1.0f}, Step{1.0f, 1, 1.0f}, Step{0.25f, 1, 0.75f}, Step{0.75f, 2, 0.0f},
          Step{5.0f, 3, 0.0f}, Step{0.5f, 3, 0.5f}, Step{0.5f, 0, 1.0f}}) {
        cycle.advance(s.dt);
        EXPECT_EQ(cycle.displayMode(), s.mode);
        EXPECT_FLOAT_EQ(cycle.groupAAlpha(), s.alphaA);
        EXPECT_FLOAT_EQ(cycle.groupBAlpha(), 1.0f - s.alphaA);
    }
}

}  // namespace
}  // namespace lumora
