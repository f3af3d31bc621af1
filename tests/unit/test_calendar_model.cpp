/*
 * Drives CalendarModel as a screen would: a touch starts at a scene point, a pan offset, fling
 * velocity or release follows, and update() then moves time on in small steps. Expected values
 * come from geometry and timing worked out by hand, so a change to row height, friction or repeat
 * delays shows up here. The fixture holds the wall clock at 14 May 2014, which fixes the starting
 * months. The last two tests check the month names and the clock's current month without a model.
 * Months count from 0 throughout.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/WallClock.h"
#include "tabmodel/CalendarFormat.h"
#include "tabmodel/CalendarModel.h"

namespace lumora {
namespace {

// Scene points inside the regions of a 480-point screen (touch offset 0).
constexpr float kPrimaryX = 100, kPrimaryY = 220;
// Same height as the primary point but further right, so it falls on the second month, which takes
// touches only while the calendar is expanded.
constexpr float kSecondaryX = 300;
constexpr float kUpX = 180, kUpY = 200;
constexpr float kDownX = 220;
constexpr float kCurrentX = 200, kCurrentY = 240;

// The clock and the model's touched-to-scroll flag are static and outlive a single model, so each
// test starts them afresh. The clock is set before initStatics() and before a test builds its
// model, so the model opens on May 2014.
class CalendarModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        WallClock::set(*WallClock::parseLocalTime("2014-05-14 09:41:00"));
        WallClock::setStepped(true);
        CalendarModel::initStatics();
    }
    // Without this the stopped 2014 clock would stay in place for whatever test runs next in the
    // same process.
    void TearDown() override { WallClock::reset(); }

    // Ending half a step early keeps the number of updates right although t gathers rounding
    // errors: 0.1 s in steps of 0.05 gives updates at 0 and 0.05, and the next t, about 0.1, is
    // past the limit of 0.075.
    void run(CalendarModel& model, float seconds, float dt = 0.01f) {
        for (float t = 0; t < seconds - dt / 2; t += dt) model.update(dt);
    }
};

TEST_F(CalendarModelTest, StartsAtTheClocksMonthWithTheNextBeside) {
    CalendarModel model;
    EXPECT_EQ(model.primary().month, 4);
    EXPECT_EQ(model.primary().year, 2014);
    EXPECT_EQ(model.secondary().month, 5);
    EXPECT_EQ(model.secondary().year, 2014);
    // "May 2014" in English; the names follow the current language.
    EXPECT_EQ(model.primaryLabelText(), monthStringFromMonth(4) + " 2014");
    EXPECT_EQ(model.secondaryLabelText(), monthStringFromMonth(5) + " 2014");
}

TEST_F(CalendarModelTest, MonthStepsRollOverTheYearAndStopAtJanuary1900) {
    CalendarModel model;
    // December 2014 makes the second month cross into January 2015, while the first keeps its own
    // year.
    model.setMonths(11, 2014);
    EXPECT_EQ(model.secondary().month, 0);
    EXPECT_EQ(model.secondary().year, 2015);
    model.incrementBothMonths();
    EXPECT_EQ(model.primary().month, 0);
    EXPECT_EQ(model.primary().year, 2015);
    model.decrementBothMonths();
    EXPECT_EQ(model.primary().month, 11);
    EXPECT_EQ(model.primary().year, 2014);

    // February 1900 is one step above the lower bound, so the first decrement must still work and
    // the second must not.
    model.setMonths(1, 1900);
    model.decrementBothMonths();
    EXPECT_EQ(model.primary().month, 0);
    model.decrementBothMonths();  // January 1900: the down button does nothing
    EXPECT_EQ(model.primary().month, 0);
    EXPECT_EQ(model.primary().year, 1900);
    EXPECT_EQ(model.secondary().month, 1);
}

TEST_F(CalendarModelTest, ReleaseSnapsToTheNearestWeek) {
    struct Case {
        float scroll, target;
    };
    // Weeks are 35 units apart. -20 is 0.57 of a row and goes on to -35, -10 is 0.29 and falls
    // back to 0, -60 is 1.71 rows and goes to -70. Exactly half a row, -17.5, goes on to the later
    // week.
    for (const Case c : {Case{-20, -35}, Case{-10, 0}, Case{-17.5f, -35}, Case{-60, -70}}) {
        CalendarModel model;
        // The third argument tells whether the calendar is expanded, the fourth is the vertical
        // touch offset of taller screens.
        model.startedTouchingAtLocation(kPrimaryX, kPrimaryY, false, 0);
        EXPECT_TRUE(CalendarModel::calendarIsTouchedToScroll());
        model.pannedWithOffset(c.scroll);
        EXPECT_FLOAT_EQ(model.primary().scroll, c.scroll);
        model.endedTouch();
        EXPECT_FALSE(CalendarModel::calendarIsTouchedToScroll());
        // The release sets the target without jumping to it; the scroll gets there through the
        // updates that follow.
        EXPECT_TRUE(model.primary().snapping);
        EXPECT_FLOAT_EQ(model.primary().snapTo, c.target) << c.scroll;
        run(model, 1.0f);
        EXPECT_FLOAT_EQ(model.primary().scroll, c.target) << c.scroll;
        EXPECT_FALSE(model.primary().moving());
    }
}

TEST_F(CalendarModelTest, DragIsClampedToTheMonthsRows) {
    CalendarModel model;  // May 2014: rows 0 to 4, lowest scroll -105 (rows 3 and 4 shown)
    model.startedTouchingAtLocation(kPrimaryX, kPrimaryY, false, 0);
    model.pannedWithOffset(30);
    EXPECT_FLOAT_EQ(model.primary().scroll, 0);
    model.pannedWithOffset(-500);
    // Two rows stay in view, so the bound is (5 - 2) * 35 = 105 units. A six-row month reaches (6
    // - 2) * 35 = 140.
    EXPECT_FLOAT_EQ(model.primary().scroll, -105);
    EXPECT_FLOAT_EQ(model.secondary().scroll, 0);  // not touched
}

TEST_F(CalendarModelTest, FlickCoastsSlowsAndSnaps) {
    CalendarModel model;
    model.setMonths(7, 2015);  // August 2015, six rows: lowest scroll -140
    model.startedTouchingAtLocation(kPrimaryX, kPrimaryY, false, 0);
    model.endedPanWithVel(500);
    // The model takes 0.3 of the pan's velocity with the sign turned round: 500 becomes -150.
    EXPECT_FLOAT_EQ(model.primary().velocity, -150);
    EXPECT_TRUE(model.primary().scrolling);
    EXPECT_FALSE(CalendarModel::calendarIsTouchedToScroll());
    // Friction takes 20 units a second off the speed each second, so half a second leaves 140. By
    // then the scroll has covered about 145 * 0.5 = 72.5 units, and the remaining 67.5 take about
    // another half second.
    run(model, 0.5f);
    EXPECT_NEAR(model.primary().velocity, -140, 0.01);
    run(model, 2.0f);  // the bound stops it long before friction would (7.5 s)
    EXPECT_FLOAT_EQ(model.primary().scroll, -140);
    EXPECT_FALSE(model.primary().moving());
}

TEST_F(CalendarModelTest, SlowFlickIsStoppedByFriction) {
    CalendarModel model;
    model.startedTouchingAtLocation(kPrimaryX, kPrimaryY, false, 0);
    model.endedPanWithVel(100);  // -30 units a second, stopped after 1.5 s at -22.5
    // The speed is now about 30 - 1.4 * 20 = 2, just short of stopping. The next 0.2 s carries it
    // past the stop at 1.5 s.
    run(model, 1.4f);
    EXPECT_TRUE(model.primary().scrolling);
    run(model, 0.2f);
    EXPECT_FALSE(model.primary().scrolling);
    EXPECT_TRUE(model.primary().snapping);
    // -22.5 is 0.64 of a row, so a flick that friction stops between weeks goes on to the next
    // one, as a plain release there would.
    EXPECT_FLOAT_EQ(model.primary().snapTo, -35);
    run(model, 1.0f);
    EXPECT_FLOAT_EQ(model.primary().scroll, -35);
}

TEST_F(CalendarModelTest, SecondMonthAndButtonsOnlyWhileExpanded) {
    CalendarModel model;
    // These two touches pass false for expanded, so neither may take effect. The third repeats the
    // first with true, which shows that the flag and not the position made the difference.
    model.startedTouchingAtLocation(kSecondaryX, kPrimaryY, false, 0);
    model.startedTouchingAtLocation(kUpX, kUpY, false, 0);
    EXPECT_FALSE(model.secondary().touchStartedInside);
    EXPECT_FALSE(model.upButtonPressed());
    EXPECT_EQ(model.primary().month, 4);
    model.startedTouchingAtLocation(kSecondaryX, kPrimaryY, true, 0);
    EXPECT_TRUE(model.secondary().touchStartedInside);
}

TEST_F(CalendarModelTest, HeldUpButtonRepeatsFasterAfterFiveSteps) {
    CalendarModel model;
    model.setMonths(0, 2000);
    model.startedTouchingAtLocation(kUpX, kUpY, true, 0);
    EXPECT_TRUE(model.upButtonPressed());
    EXPECT_EQ(model.primary().month, 1);  // at once
    // Then at 0.7, 1.4, 2.1, 2.8 and 3.5 s, then every 0.1 s.
    const std::pair<float, int> steps[] = {{0.65f, 1}, {0.1f, 2}, {0.6f, 2}, {0.1f, 3}, {0.7f, 4},
                                           {0.7f, 5},  {0.7f, 6}, {0.1f, 7}, {0.1f, 8}, {0.3f, 11}};
    // The checks add up to 0.65, 0.75, 1.35, 1.45, 2.15, 2.85, 3.55, 3.65, 3.75 and 4.05 s. Each
    // lies 0.05 s away from a repeat, so rounding in the summed time cannot tip a result. The last
    // covers three fast steps, at 3.8, 3.9 and 4.0 s.
    for (const auto& [seconds, month] : steps) {
        run(model, seconds, 0.05f);
        EXPECT_EQ(model.primary().month, month);
    }
    model.endedTouch();
    EXPECT_FALSE(model.upButtonPressed());
    // At the fast rate a second would bring ten more steps, so an unchanged December shows that
    // the release ended the repeat.
    run(model, 1.0f);
    EXPECT_EQ(model.primary().month, 11);
}

TEST_F(CalendarModelTest, DownAndCurrentButtonsComeBack) {
    CalendarModel model;
    // Pressing down steps at once, like the up button, and the release adds no step of its own:
    // two presses lead from May (4) to March (2).
    model.startedTouchingAtLocation(kDownX, kUpY, true, 0);
    model.endedTouch();
    EXPECT_EQ(model.primary().month, 3);
    model.startedTouchingAtLocation(kDownX, kUpY, true, 0);
    model.endedTouch();
    EXPECT_EQ(model.primary().month, 2);
    EXPECT_EQ(model.secondary().month, 3);
    model.startedTouchingAtLocation(kCurrentX, kCurrentY, true, 0);
    EXPECT_TRUE(model.currentButtonPressed());
    EXPECT_EQ(model.primary().month, 2);  // on release
    model.endedTouch();
    // Back to the month of the wall clock, still May 2014, with June beside it again.
    EXPECT_EQ(model.primary().month, 4);
    EXPECT_EQ(model.secondary().month, 5);
}

TEST_F(CalendarModelTest, PanReleasesTheButtons) {
    CalendarModel model;
    model.startedTouchingAtLocation(kUpX, kUpY, true, 0);
    model.pannedWithOffset(3);
    EXPECT_FALSE(model.upButtonPressed());
    // A button still held would repeat after 0.7 s, so one second is long enough to show a missed
    // release.
    run(model, 1.0f);
    EXPECT_EQ(model.primary().month, 5);  // only the first step
}

TEST_F(CalendarModelTest, TallScreenOffsetMovesTheRegions) {
    CalendarModel model;
    // The offset moves both edges, from 190 to 188 and from 254 to 252. Without it 189 would lie
    // outside and 253.5 inside, so both expectations would turn round.
    model.startedTouchingAtLocation(kPrimaryX, 189, false, -2);  // 190 - 2 is inside
    EXPECT_TRUE(model.primary().touchStartedInside);
    CalendarModel other;
    other.startedTouchingAtLocation(kPrimaryX, 253.5f, false, -2);  // 254 - 2 is the edge
    EXPECT_FALSE(other.primary().touchStartedInside);
}

TEST(CalendarFormat, MonthNamesInTheirLanguage) {
    const char* english[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int month = 0; month < 12; ++month) {
        EXPECT_EQ(monthStringFromMonth(month, "en"), english[month]);
    }
    // Three characters, not three bytes; longer names are cut.
    EXPECT_EQ(monthStringFromMonth(2, "de"), "M\u00e4r");
    EXPECT_EQ(monthStringFromMonth(8, "de"), "Sep");
    EXPECT_EQ(monthStringFromMonth(9, "de"), "Okt");
    // Months run from 0 to 11; the numbers just outside give a placeholder instead of reading past
    // the names.
    EXPECT_EQ(monthStringFromMonth(12, "en"), "???");
    EXPECT_EQ(monthStringFromMonth(-1), "???");
}

// Uses no fixture, so it sets and resets the shared clock itself. One second after 23:59:59 on 31
// December both the month and the year must roll over.
TEST(CalendarFormat, CurrentMonthFollowsTheWallClock) {
    WallClock::setStepped(true);
    WallClock::set(*WallClock::parseLocalTime("1999-12-31 23:59:59"));
    MonthAndYear now = currentMonthAndYear();
    EXPECT_EQ(now.month, 11);
    EXPECT_EQ(now.year, 1999);
    WallClock::advance(1.0);
    now = currentMonthAndYear();
    EXPECT_EQ(now.month, 0);
    EXPECT_EQ(now.year, 2000);
    WallClock::reset();
}

}  // namespace
}  // namespace lumora
