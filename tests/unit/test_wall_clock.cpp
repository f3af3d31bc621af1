/*
 * Checks the parsing of written local times and the modes of a process-wide clock. The parse tests
 * turn text into seconds and convert those back to calendar fields for comparison. The clock tests
 * set the time, switch between running and stepped mode and read the clock again; since that state
 * is static, their fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "base/WallClock.h"

namespace lumora {
namespace {

class WallClockTest : public ::testing::Test {
protected:
    // Without this, a stepped or set clock would leak into the next test, and the test of the
    // unset clock would depend on the order of running.
    void TearDown() override { WallClock::reset(); }
};

std::tm local(double seconds) {
    // The cast drops the fraction, so a clock at 2.5 seconds past the minute reads as second 2.
    const auto t = static_cast<std::time_t>(seconds);
    std::tm fields{};
    localtime_r(&t, &fields);
    return fields;
}

TEST(WallClockParse, AcceptsRealLocalTimesAndRejectsTheRest) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The 1900 row lies before the epoch, so its seconds are negative: only the empty optional
    // marks a failure, not the sign. The last rows show that the separators, the digit counts and
    // the seconds are all required.
    const Case cases[] = {
        {"2014-05-14 09:41:00", true},
        {"2000-02-29 23:59:59", true},
        {"1900-01-01 12:00:00", true},
        {"2014-12-31 00:00:00", true},
        {"1900-02-29 10:00:00", false},  // 1900 is no leap year
        {"2013-02-29 10:00:00", false},
        {"2014-04-31 10:00:00", false},
        {"2014-13-01 10:00:00", false},
        {"2014-00-10 10:00:00", false},
        {"2014-05-14 24:00:00", false},
        {"2014-05-14 09:60:00", false},
        {"2014-05-14 09:41:61", false},
        {"2014-05-14T09:41:00", false},
        {"2014-5-14 09:41:00", false},
        {"2014-05-14 09:41", false},
        {"", false},
        {"2014-05-14 09:41:0x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WallClock::parseLocalTime(c.text).has_value(), c.valid) << c.text;
    }
}

TEST(WallClockParse, GivesTheWrittenLocalFields) {
    const auto seconds = WallClock::parseLocalTime("2014-05-14 09:41:07");
    ASSERT_TRUE(seconds);
    const std::tm fields = local(*seconds);
    // tm_year counts from 1900 and tm_mon from 0, so 2014 reads as 114 and May as 4.
    EXPECT_EQ(fields.tm_year, 114);
    EXPECT_EQ(fields.tm_mon, 4);
    EXPECT_EQ(fields.tm_mday, 14);
    EXPECT_EQ(fields.tm_hour, 9);
    EXPECT_EQ(fields.tm_min, 41);
    EXPECT_EQ(fields.tm_sec, 7);
}

TEST_F(WallClockTest, SteppedClockMovesOnlyByTheFramesPlayed) {
    const double start = *WallClock::parseLocalTime("2014-05-14 09:41:00");
    WallClock::set(start);
    WallClock::setStepped(true);
    // Read after stepping began, so the difference below holds only what advance() added.
    const double before = WallClock::now();
    EXPECT_NEAR(before, start, 0.5);  // only the moments between set and stepping
    for (int frame = 0; frame < 60; ++frame) WallClock::advance(1.0 / 60);
    // Sixty additions of 1/60 need not sum to exactly 1, as doubles of this size are about 2.4e-7
    // apart.
    EXPECT_NEAR(WallClock::now() - before, 1.0, 1e-6);
    EXPECT_EQ(WallClock::now(), WallClock::now());
}

TEST_F(WallClockTest, SettingASteppedClockKeepsItStepped) {
    WallClock::setStepped(true);
    const double later = *WallClock::parseLocalTime("2030-01-01 00:00:00");
    WallClock::set(later);
    // Exact equality is possible because no real time enters a stepped clock; a running one would
    // have moved on.
    EXPECT_EQ(WallClock::now(), later);
    WallClock::advance(2.5);
    EXPECT_EQ(WallClock::now(), later + 2.5);
    EXPECT_EQ(local(WallClock::now()).tm_sec, 2);
}

TEST_F(WallClockTest, RunningClockFollowsTheSystemFromWhereItWasSet) {
    const double start = *WallClock::parseLocalTime("2014-05-14 09:41:00");
    WallClock::set(start);
    WallClock::advance(100);  // ignored: the clock runs by itself
    EXPECT_GE(WallClock::now(), start);
    // Had the 100 seconds been added, the clock would be past this bound.
    EXPECT_LT(WallClock::now(), start + 60);
    EXPECT_EQ(WallClock::localTime().tm_mon, 4);
}

TEST_F(WallClockTest, UnsetClockIsTheSystemClock) {
    const double system = double(std::time(nullptr));
    // The tolerance covers the whole seconds of std::time and the delay between the two readings.
    EXPECT_NEAR(WallClock::now(), system, 5.0);
}

}  // namespace
}  // namespace lumora
