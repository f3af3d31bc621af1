#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "base/FramePacer.h"
#include "base/MainQueue.h"
#include "overlaymodel/InfoBarModel.h"
#include "overlaymodel/TimeDisplayModel.h"
#include "tabmodel/CalendarModel.h"
#include "tabmodel/SettingsTabModel.h"
#include "weathermodel/WeatherFeedCycle.h"
#include "weathermodel/WeatherService.h"

namespace lumora {
namespace {

constexpr double kFrame = FramePacer::kFrameInterval;

// A pacer that has drawn its first frame at time 10 with the scene still.
FramePacer settledPacer() {
    // The first decide is always true, so the tests use it up here. What they see afterwards comes
    // from their own demands and events.
    FramePacer pacer;
    EXPECT_TRUE(pacer.decide(10, SceneDemand::still())) << "the first frame is always drawn";
    return pacer;
}

TEST(FramePacer, AStillSceneSleepsAndDrawsNothingWhenItWakes) {
    FramePacer pacer = settledPacer();
    EXPECT_TRUE(pacer.still());
    // With no timer and no task the sleep is still bounded, so the loop wakes now and then. The
    // two calls below show that such a wake-up alone draws nothing.
    EXPECT_DOUBLE_EQ(pacer.sleepFor(10, SceneDemand::kNever), FramePacer::kLongestSleep);
    EXPECT_FALSE(pacer.decide(15, SceneDemand::still()));
    EXPECT_FALSE(pacer.decide(15.5, SceneDemand::still()));
}

// Every kind of timed work ends the sleep by its time and draws the frame it is due in; the
// frame before it is not drawn.
TEST(FramePacer, EachKindOfTimedWorkWakesTheLoopAndIsDrawn) {
    struct Case {
        const char* name;
        SceneDemand scene;     // the scene's demand after the frame at time 10
        double queueDueIn;     // the main queue's next task
        double expectedSleep;  // from time 10
    };
    // The clock case is 0.75 s to the next full second plus a margin of 0.002 s. The quarter
    // second is exact in a double even at 1e9, which the tolerance of 1e-9 below relies on. The
    // task due now still waits one frame interval, because a frame was drawn at time 10.
    const Case cases[] = {
        {"an animation", SceneDemand::animating(), SceneDemand::kNever, kFrame},
        {"the clock's next second", SceneDemand::after(secondsUntilNextClockSecond(1e9 + 0.25)),
         SceneDemand::kNever, 0.752},
        {"the weather's next cross-fade", SceneDemand::after(5), SceneDemand::kNever, 5},
        {"background progress looked at", SceneDemand::after(0.1), SceneDemand::kNever, 0.1},
        {"a task posted for later", SceneDemand::still(), 2.5, 2.5},
        {"a task due now", SceneDemand::still(), 0, kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer;
        ASSERT_TRUE(pacer.decide(10, c.scene));
        const double sleep = pacer.sleepFor(10, c.queueDueIn);
        EXPECT_NEAR(sleep, c.expectedSleep, 1e-9);
        // Queued work is not part of the scene's demand, so the pacer learns of it only through
        // noteTasksRan. Without that call the still scene below would not be drawn.
        if (c.queueDueIn < SceneDemand::kNever) {
            pacer.noteTasksRan();  // the queue's drain ran the task when the loop woke
        } else if (!c.scene.animates()) {
            const double halfWay = sleep / 2;
            // Passes on the time that is left, as a real scene would: for the cross-fade after 5
            // s, the call at 12.5 says 2.5.
            EXPECT_FALSE(pacer.decide(10 + halfWay, SceneDemand::after(c.scene.changeIn - halfWay)))
                << "nothing changed yet half way";
        }
        // The scene already reports that it is still, so the frame is drawn for what was due and
        // not for what comes next. The tiny addition keeps rounding from placing the call just
        // before the due time.
        EXPECT_TRUE(pacer.decide(10 + c.expectedSleep + 1e-9, SceneDemand::still()));
    }
}

// The clock announces its next second a little after it: a frame between the two (a wake for
// something that drew nothing, or a fixed-step frame) already shows the new second, and
// skipping it would wait for the second after.
TEST(FramePacer, AFrameBetweenTheSecondAndItsAnnouncedTimeDrawsTheSecond) {
    const double wallAtTen = 1e9 + 0.25;
    FramePacer pacer;
    ASSERT_TRUE(pacer.decide(10, SceneDemand::after(secondsUntilNextClockSecond(wallAtTen))));
    const double secondAt = 10 + (1 - 0.25);
    for (const double past : {0.0, 0.0005, 0.0019}) {
        SCOPED_TRACE(past);
        FramePacer copy = pacer;
        const double wall = wallAtTen + (secondAt + past - 10);
        EXPECT_TRUE(
            copy.decide(secondAt + past, SceneDemand::after(secondsUntilNextClockSecond(wall))));
    }
}

TEST(FramePacer, InputAndHostEventsAreDrawnByTheNextFrame) {
    for (const bool input : {true, false}) {
        FramePacer pacer = settledPacer();
        if (input) {
            pacer.noteInput();
        } else {
            pacer.noteTasksRan();  // a host event arrives as a task of the main queue
        }
        EXPECT_FALSE(pacer.still());
        // The last frame was half a second ago, longer than a frame interval, so nothing holds the
        // new frame back and the sleep is zero.
        EXPECT_NEAR(pacer.sleepFor(10.5, SceneDemand::kNever), 0, 1e-12);
        EXPECT_TRUE(pacer.decide(10.5, SceneDemand::still()));
        EXPECT_FALSE(pacer.decide(10.6, SceneDemand::still())) << "drawn once, not again";
    }
}

// The update that ends an animation moves it to its last position: that frame is drawn too.
TEST(FramePacer, TheFrameThatEndsAnAnimationIsDrawn) {
    FramePacer pacer = settledPacer();
    double now = 10;
    for (int frame = 0; frame < 3; ++frame) {
        now += kFrame;
        EXPECT_TRUE(pacer.decide(now, SceneDemand::animating()));
    }
    // The scene is already still here, but the previous call left an animation demand, and that is
    // what makes this frame due. The call after it finds nothing left and draws nothing.
    EXPECT_TRUE(pacer.decide(now + kFrame, SceneDemand::still()));
    EXPECT_FALSE(pacer.decide(now + 2 * kFrame, SceneDemand::still()));
}

// Where presenting does not wait, an animation is drawn at most at the frame rate.
TEST(FramePacer, AnimationFramesKeepTheFrameRate) {
    FramePacer pacer = settledPacer();
    // Drawn only 0.001 s after the first frame: decide does not hold frames back. The rate is kept
    // by sleepFor, which the loop has to honour between frames.
    ASSERT_TRUE(pacer.decide(10.001, SceneDemand::animating()));
    EXPECT_NEAR(pacer.sleepFor(10.001, SceneDemand::kNever), kFrame, 1e-12);
    // 0.010 s have passed since the frame at 10.001, so only the rest of the interval is slept.
    EXPECT_NEAR(pacer.sleepFor(10.011, SceneDemand::kNever), kFrame - 0.010, 1e-12);
    // The interval is long over; the result stops at zero and does not go negative.
    EXPECT_DOUBLE_EQ(pacer.sleepFor(10.1, SceneDemand::kNever), 0);
}

TEST(FramePacer, TheSoonestDemandWins) {
    SceneDemand demand = SceneDemand::still();
    // include returns the demand itself, so calls can be chained, and it keeps the smaller time
    // whatever the order.
    demand.include(SceneDemand::after(3)).include(SceneDemand::after(0.5));
    EXPECT_DOUBLE_EQ(demand.changeIn, 0.5);
    demand.include(SceneDemand::after(-1));
    EXPECT_TRUE(demand.animates()) << "an overdue timer is due now";
}

// A timer that announced the part of the picture it changes (the clock's seconds) redraws only
// that part, and only when it alone made the frame.
TEST(FramePacer, OnlyATimerAloneRedrawsJustItsRegion) {
    const NdcRect seconds{0.5f, 0.8f, 0.6f, 0.9f};
    struct Case {
        const char* name;
        bool input;
        SceneDemand after;  // the scene's demand after the update of the frame at 11
        bool partial;
    };
    const Case cases[] = {
        {"the second alone", false, SceneDemand::still(), true},
        {"with input", true, SceneDemand::still(), false},
        {"an animation starts", false, SceneDemand::animating(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer = settledPacer();
        // Nothing is drawn yet, but the pacer remembers that a change in this region is due at
        // 10.1 + 0.9 = 11. The next decide compares its time with that.
        ASSERT_FALSE(pacer.decide(10.1, SceneDemand::afterIn(0.9, seconds)));
        if (c.input) pacer.noteInput();
        // The region is kept only if the timer is the sole reason for the frame. Input may change
        // any part of the picture, and so may an animation that starts in this update, so both
        // need a full redraw.
        ASSERT_TRUE(pacer.decide(11, c.after));
        EXPECT_EQ(pacer.frameRegion().has_value(), c.partial);
    }
    FramePacer pacer = settledPacer();
    ASSERT_FALSE(pacer.decide(10.1, SceneDemand::after(0.9)));
    ASSERT_TRUE(pacer.decide(11, SceneDemand::still()));
    EXPECT_FALSE(pacer.frameRegion()) << "a timer that did not say where draws everything";
}

TEST(FramePacer, TimersNearEachOtherChangeTheWholePicture) {
    const NdcRect seconds{0.5f, 0.8f, 0.6f, 0.9f};
    SceneDemand alone = SceneDemand::afterIn(0.5, seconds);
    // The other timer comes 0.1 s later and gets a frame of its own, so the region stays. A still
    // demand adds nothing and must not clear it either.
    alone.include(SceneDemand::after(0.6)).include(SceneDemand::still());
    EXPECT_TRUE(alone.region) << "the other timer comes well after";
    SceneDemand near = SceneDemand::afterIn(0.5, seconds);
    // Here the two are only 0.02 s apart and may fall into one frame. The second has no region, so
    // the merged demand must give up its own or that change would be missed.
    near.include(SceneDemand::after(0.52));
    EXPECT_FALSE(near.region);
    EXPECT_DOUBLE_EQ(near.changeIn, 0.5);
    SceneDemand earlier = SceneDemand::after(0.3);
    earlier.include(SceneDemand::afterIn(0.5, seconds));
    EXPECT_FALSE(earlier.region) << "the earlier timer changes the whole picture";
}

// ---- the main queue wakes the sleeping loop ----

TEST(MainQueueWakeUp, PostsFromAnyThreadAndBackgroundProgressWakeTheLoop) {
    MainQueue queue;
    // Atomic because the wake-up is also triggered by a post made on another thread.
    std::atomic<int> wakes{0};
    queue.setWakeUp([&] { ++wakes; });
    queue.post([] {});
    EXPECT_EQ(wakes, 1);
    std::thread host([&] { queue.postAfter(1.5, [] {}); });
    host.join();
    EXPECT_EQ(wakes, 2) << "a host event posted on its own thread";
    queue.wakeLoop();
    EXPECT_EQ(wakes, 3) << "progress the scene reads";
    // The first task was posted without a delay and is due at once; the delayed one does not hide
    // it.
    EXPECT_DOUBLE_EQ(queue.secondsUntilNextTask(), 0);
    // The argument is the time that has passed: 0.5 s runs the first task and leaves 1.0 of the
    // other's 1.5 s. The next drain uses up that rest and empties the queue.
    EXPECT_EQ(queue.drain(0.5), 1u);
    EXPECT_DOUBLE_EQ(queue.secondsUntilNextTask(), 1.0);
    EXPECT_EQ(queue.drain(1.0), 1u);
    EXPECT_EQ(queue.secondsUntilNextTask(), SceneDemand::kNever);
    // Clearing the callback stops the wake-ups while posting still works. It also drops the
    // reference to wakes, which is destroyed before the queue.
    queue.setWakeUp(nullptr);
    queue.post([] {});
    EXPECT_EQ(wakes, 3);
}

// ---- what the scene's parts say about their next change ----

TEST(SceneTimers, TheClockWakesJustPastEachSecond) {
    // At a full second the wait is 1 s plus the 0.002 s margin, so the loop wakes after the second
    // has changed and not just before it. At .999 this gives 0.001 + 0.002. Doubles of this size
    // are about 2.4e-7 apart, hence the wider tolerance of 1e-6.
    const double base = 1.7e9;
    EXPECT_NEAR(secondsUntilNextClockSecond(base), 1.002, 1e-6);
    EXPECT_NEAR(secondsUntilNextClockSecond(base + 0.5), 0.502, 1e-6);
    EXPECT_NEAR(secondsUntilNextClockSecond(base + 0.999), 0.003, 1e-6);
}

TEST(SceneTimers, TheBatteryIsReadAgainAfterItsPeriod) {
    InfoBarModel model;
    EXPECT_DOUBLE_EQ(model.secondsUntilBatteryReread(), InfoBarModel::kBatteryRereadSeconds);
    // 59.5 s leave half a second of the period, and the next half second completes it, so only the
    // second update returns true. The remaining time then stays at zero.
    EXPECT_FALSE(model.updateSinceLastUpdate(59.5f));
    EXPECT_NEAR(model.secondsUntilBatteryReread(), 0.5, 1e-6);
    EXPECT_TRUE(model.updateSinceLastUpdate(0.5f));
    EXPECT_DOUBLE_EQ(model.secondsUntilBatteryReread(), 0);
}

TEST(SceneTimers, TheWeatherGroupsHoldThenCrossFade) {
    WeatherDisplayCycle cycle;
    EXPECT_DOUBLE_EQ(cycle.secondsUntilChange(), 5);
    // Four of the five seconds of the hold pass, then one more starts the fade in mode 1. While
    // fading the answer is zero, so every frame is drawn. The fade takes one second, and mode 2
    // holds for five again.
    cycle.advance(4);
    EXPECT_NEAR(cycle.secondsUntilChange(), 1, 1e-6);
    cycle.advance(1);
    ASSERT_EQ(cycle.displayMode(), 1);
    EXPECT_DOUBLE_EQ(cycle.secondsUntilChange(), 0) << "cross-fading";
    cycle.advance(1);
    ASSERT_EQ(cycle.displayMode(), 2);
    EXPECT_DOUBLE_EQ(cycle.secondsUntilChange(), 5);
}

// Never calls the FeedDone it is given, so a fetch stays unanswered and the cycle's times depend
// only on the test's clock.
class NoFetcher : public FeedFetcher {
public:
    void fetchFeed(const std::string&, const WeatherReport&, FeedDone) override {}
};

TEST(SceneTimers, TheWeatherFeedIsDueWhenItsTimeToLiveRunsOut) {
    NoFetcher fetcher;
    double now = 1000;
    // The clock reads now by reference, so the test moves time by changing that variable. The
    // cycle takes its start time, 1000, here.
    WeatherFeedCycle cycle(fetcher, [&] { return now; });
    cycle.setTimeToLive(120);
    now += 100;
    // 120 s to live minus the 100 s since the start.
    EXPECT_DOUBLE_EQ(cycle.secondsUntilChange(false), 20)
        << "its time to live counts from its start";
    cycle.reload("http://h/f");  // reads the time of this fetch
    EXPECT_NEAR(cycle.secondsUntilChange(false), cycle.timeToLive(), 1e-6);
    now += 30;
    EXPECT_NEAR(cycle.secondsUntilChange(false), cycle.timeToLive() - 30, 1e-6);
    // The clock has moved 130 s in all, yet the fade is still a full 5 s away: the display hold
    // does not follow this clock.
    EXPECT_DOUBLE_EQ(cycle.secondsUntilChange(true), 5) << "the expanded view's next fade";
}

TEST(SceneTimers, TheSettingsTabChangesWhileMeasuringOrFading) {
    SettingsTabModel model;
    EXPECT_EQ(model.secondsUntilChange(false), SceneDemand::kNever);
    EXPECT_NEAR(model.secondsUntilChange(true), 0.7, 1e-6) << "the next Calculating dot";
    // Half a second of the 0.7 s between dots is used up, which leaves 0.2.
    model.update(0.5f, true);
    EXPECT_NEAR(model.secondsUntilChange(true), 0.2, 1e-6);
    // Set directly, with measuring off, to show that the cover alone is enough to ask for every
    // frame.
    model._isDisplayingStorageRefreshCover = true;
    EXPECT_DOUBLE_EQ(model.secondsUntilChange(false), 0) << "the refresh cover fades";
}

TEST(SceneTimers, TheCalendarMovesWhileASheetCoastsOrSnapsOrAButtonRepeats) {
    // Sets up the static data of the class before the first calendar is built.
    CalendarModel::initStatics();
    CalendarModel calendar;
    EXPECT_EQ(calendar.secondsUntilChange(), SceneDemand::kNever);
    // A held button repeats, so the calendar asks for every frame until endedTouch.
    calendar.startedTouchingAtLocation(180, 200, true, 0);  // the up button, held
    EXPECT_DOUBLE_EQ(calendar.secondsUntilChange(), 0);
    calendar.endedTouch();
    EXPECT_EQ(calendar.secondsUntilChange(), SceneDemand::kNever);
    calendar.startedTouchingAtLocation(100, 220, true, 0);  // the primary sheet
    calendar.pannedWithOffset(-20);
    // Letting go with a speed keeps the sheet moving after the finger has left, so the end of the
    // pan is not yet the end of the drawing.
    calendar.endedPanWithVel(-100);
    EXPECT_DOUBLE_EQ(calendar.secondsUntilChange(), 0) << "coasting";
    // At 60 updates a second the bound is ten seconds. A sheet that never settles then fails the
    // next check instead of hanging the test.
    for (int frame = 0; frame < 600 && calendar.secondsUntilChange() == 0; ++frame) {
        calendar.update(1.0f / 60);
    }
    EXPECT_EQ(calendar.secondsUntilChange(), SceneDemand::kNever) << "at rest on a week";
    // A remainder of zero means the sheet stopped on a whole number of week rows, so the rest
    // state is also an aligned one.
    EXPECT_FLOAT_EQ(std::fmod(calendar.primary().scroll, CalendarModel::kWeekRow), 0);
}

}  // namespace
}  // namespace lumora
