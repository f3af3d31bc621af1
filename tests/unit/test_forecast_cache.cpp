#include <gtest/gtest.h>

#include <vector>

#include "base/WallClock.h"
#include "weathermodel/ForecastCache.h"

namespace lumora {
namespace {

// The clock stands still unless a test moves it.
class ForecastCacheTest : public testing::Test {
protected:
    // Stepped mode keeps the clock from running on its own, so time passes only through advance.
    void SetUp() override {
        WallClock::set(1'800'000'000);
        WallClock::setStepped(true);
    }
    // The clock is shared by the process, so it is given back for the tests that follow.
    void TearDown() override { WallClock::reset(); }

    // The waiter holds a pointer to the fixture and appends to answers_, so the size of that list
    // is the number of waiters served so far.
    ForecastCache::Waiter collect() {
        return [this](const ForecastCache::Result& result) { answers_.push_back(result); };
    }
    static OpenMeteoForecast forecast(double temperature) {
        OpenMeteoForecast f;
        f.temperature = temperature;
        return f;
    }

    ForecastCache cache_;
    std::vector<ForecastCache::Result> answers_;
};

TEST_F(ForecastCacheTest, OneRequestPerPlaceInTenMinutes) {
    ASSERT_TRUE(cache_.request("here", collect()));
    cache_.finish("here", forecast(12), true);
    ASSERT_EQ(answers_.size(), 1u);
    for (double step : {1.0, 120.0, 478.9}) {  // to 599.9 s after the request
        WallClock::advance(step);
        EXPECT_FALSE(cache_.request("here", collect())) << "served from the cache";
    }
    ASSERT_EQ(answers_.size(), 4u);
    for (const auto& answer : answers_) EXPECT_EQ(answer->temperature, 12);
    WallClock::advance(0.1);
    EXPECT_TRUE(cache_.request("here", collect())) << "ten minutes after the last request";
}

TEST_F(ForecastCacheTest, AskersWaitForTheRequestUnderWay) {
    ASSERT_TRUE(cache_.request("here", collect()));
    EXPECT_FALSE(cache_.request("here", collect()));
    EXPECT_TRUE(answers_.empty());
    EXPECT_TRUE(cache_.request("there", collect())) << "another place has its own allowance";
    cache_.finish("here", forecast(7), true);
    ASSERT_EQ(answers_.size(), 2u);
    EXPECT_EQ(answers_[1]->temperature, 7);
    cache_.finish("here", forecast(8), true);
    EXPECT_EQ(answers_.size(), 2u) << "a second finish of the same request is ignored";
}

// A reply of any kind (an error status, a body that is no forecast) counts; a request that
// never reached the service does not, and the next asker sends at once.
TEST_F(ForecastCacheTest, AnsweredRequestsCountAndUnansweredOnesDoNot) {
    ASSERT_TRUE(cache_.request("here", collect()));
    cache_.finish("here", std::nullopt, true);
    WallClock::advance(120);  // the tab's retry after a failure
    EXPECT_FALSE(cache_.request("here", collect()));
    ASSERT_EQ(answers_.size(), 2u);
    EXPECT_FALSE(answers_[1].has_value());
    WallClock::advance(480);
    ASSERT_TRUE(cache_.request("here", collect())) << "ten minutes after the answered one";

    cache_.finish("here", std::nullopt, false);  // the network went meanwhile
    ASSERT_EQ(answers_.size(), 3u);
    EXPECT_FALSE(answers_[2].has_value()) << "its askers hear of the failure";
    WallClock::advance(5);
    EXPECT_TRUE(cache_.request("here", collect())) << "the retry is not held back";
    cache_.finish("here", forecast(9), true);
    WallClock::advance(595);
    EXPECT_FALSE(cache_.request("here", collect())) << "the answered retry counts again";
    EXPECT_EQ(answers_.back()->temperature, 9);
}

}  // namespace
}  // namespace lumora
