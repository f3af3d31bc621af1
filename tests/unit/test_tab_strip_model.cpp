/*
 * Checks how the tab order is read from tabs.plist and how the strip built from it answers
 * touches, keys and time. A touch is hit-tested when it starts and acts when it ends: a label
 * strip starts a resort, the front tab's arrow an expansion or contraction, and updates then carry
 * the motion through. While such a motion runs, further touches and key commands are refused, so
 * the tests let it finish before the next step. Fake tabs and a fake scene record the calls the
 * strip makes to them. The hit test also depends on drag state that calendar models share, which
 * is why each strip test resets it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/PropertyList.h"
#include "support/DataDirectory.h"
#include "support/TempDirectory.h"
#include "tabmodel/CalendarModel.h"
#include "tabmodel/TabStripModel.h"
#include "tabmodel/TabsFile.h"

namespace lumora {
namespace {

using LogLines = test::LogCapture;

// ---- tabs.plist ----

TEST(TabsFile, MissingFileIsWrittenWithTheDefault) {
    test::TempDirectory directory;
    const std::string path = directory.file("tabs.plist");
    const TabOrder order = readTabInfoFromPList(path);
    EXPECT_EQ(order, defaultTabOrder());
    const auto written = readPlistFile(path);
    ASSERT_TRUE(written);
    // The fallback of -1 differs from the expected 0, so a value that is not an integer fails
    // here.
    EXPECT_EQ(written->find("FrontTabMode")->asInteger(-1), 0);
    // The file stores kinds as numbers: 0 is Weather, 1 Calendar and 3 Settings, the default order
    // from front to back.
    EXPECT_EQ(*written->find("AllTabs"), PlistValue(PlistArray{0, 1, 3}));
}

// The parent folder does not exist, so the default cannot be written. The caller still gets it,
// the failure is logged, and no folder is created on the way.
TEST(TabsFile, UnwritableDirectoryShowsTheDefault) {
    test::TempDirectory directory;
    LogLines log;
    EXPECT_EQ(readTabInfoFromPList(directory.file("missing/tabs.plist")), defaultTabOrder());
    EXPECT_FALSE(fileExists(directory.file("missing/tabs.plist")));
    EXPECT_FALSE(log.lines.empty());
}

// Two kinds of damage are told apart. Without a readable AllTabs array the whole default is used;
// with one, each bad entry becomes an empty place and the good ones keep their positions. An empty
// array is taken at its word and gives no tabs.
TEST(TabsFile, BadFilesAreReportedAndNeverOverwritten) {
    struct Case {
        const char* name;
        std::string contents;
        TabOrder order;
        const char* logged;  // a part of the one log line
    };
    const std::string allTabs = "<key>AllTabs</key>";
    auto plist = [](const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">" + body +
               "</plist>";
    };
    const Case cases[] = {
        {"empty file", "", defaultTabOrder(), "is not a property list dictionary"},
        {"an array", plist("<array><integer>1</integer></array>"), defaultTabOrder(),
         "is not a property list dictionary"},
        {"no AllTabs", plist("<dict><key>FrontTabMode</key><integer>0</integer></dict>"),
         defaultTabOrder(), "has no \"AllTabs\" array"},
        {"AllTabs not an array", plist("<dict>" + allTabs + "<string>0</string></dict>"),
         defaultTabOrder(), "has no \"AllTabs\" array"},
        {"no tabs", plist("<dict>" + allTabs + "<array/></dict>"), {}, "lists no tabs"},
        {"unknown kind",
         plist(
             "<dict>" + allTabs +
             "<array><integer>0</integer><integer>7</integer><integer>1</integer></array></dict>"),
         {TabKind::Weather, std::nullopt, TabKind::Calendar},
         "Tab type unknown."},
        {"not an integer",
         plist("<dict>" + allTabs + "<array><string>1</string><integer>2</integer></array></dict>"),
         {std::nullopt, TabKind::Facebook},
         "Tab entry 0 of tabs.plist is not an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in a fresh directory, so nothing from the case before can be read by
        // mistake.
        test::TempDirectory directory;
        const std::string path = directory.file("tabs.plist");
        ASSERT_TRUE(writeFileAtomically(path, c.contents));
        // Capturing has to begin before the read, which is where the message is logged.
        LogLines log;
        EXPECT_EQ(readTabInfoFromPList(path), c.order);
        // The file must still hold the same bytes, so a user's damaged file can be repaired by
        // hand.
        EXPECT_EQ(*readFile(path), c.contents);
        bool found = false;
        // Looks for the fragment in any line, so other messages and the wording around it do not
        // matter.
        for (const auto& line : log.lines) found = found || line.find(c.logged) != line.npos;
        EXPECT_TRUE(found) << (log.lines.empty() ? "no log line" : log.lines.back());
    }
}

// ---- the strip ----

class FakeTab : public StripTab {
public:
    FakeTab(TabKind kind, float x, float y, float z) : StripTab(kind, x, y, z) {}
    bool takesTouches() const override { return kind() == TabKind::Calendar; }
    void startedTouchingAtLocation(float, float) override { events.push_back("began"); }
    void pannedWithOffset(float, float, float, float) override { events.push_back("panned"); }
    void endedPanWithVel(float, float) override { events.push_back("pan ended"); }
    void endedTouch() override { events.push_back("ended"); }
    void cancelTouch() override { events.push_back("cancelled"); }
    double secondsUntilContentsChange() const override { return nextChange; }
    std::vector<std::string> events;
    // Set by a test to act as the tab's own timer; by default the contents never ask for a redraw.
    double nextChange = SceneDemand::kNever;
};

// Keeps the order of the scene calls, so a missing, doubled or swapped lower and raise shows up in
// one comparison.
class RecordingScene : public TabStripScene {
public:
    void lowerNodesAndIconsForTabExpand() override { calls.push_back("lower"); }
    void raiseNodesAndIconsAfterTabExpand() override { calls.push_back("raise"); }
    std::vector<std::string> calls;
};

class TabStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Calendar models share static state that the hit test reads, so a drag left over from
        // another test could make this strip ignore touches.
        CalendarModel::initStatics();
        strip.setTallScreen(false);
        strip.setScene(&scene);
        strip.build(defaultTabOrder(), [](TabKind kind, float x, float y, float z) {
            return std::make_unique<FakeTab>(kind, x, y, z);
        });
    }
    void run(float seconds, float dt = 1.0f / 60) {
        // Half a step of slack absorbs the rounding of the summed time, so 0.5 seconds gives 30
        // updates at the default step.
        for (float t = 0; t < seconds - dt / 2; t += dt) strip.updateAllTabsSinceLastUpdate(dt);
    }
    void tap(float x, float y) {
        strip.startedTouchingAtLocation(x, y);
        strip.endedTouch();
    }
    // The kinds from front to back, as the strip holds them now.
    std::vector<TabKind> kinds() const {
        std::vector<TabKind> result;
        for (const auto& tab : strip.allTabs()) result.push_back(tab->kind());
        return result;
    }
    // The index is a place in the strip and not a fixed tab: after a resort the same index can
    // mean another tab.
    const TabMotion& motion(size_t i) const { return strip.allTabs()[i]->motion(); }
    // The cast is valid because the factories in these tests build nothing but FakeTab.
    FakeTab& fake(size_t i) const { return static_cast<FakeTab&>(*strip.allTabs()[i]); }

    TabStripModel strip;
    RecordingScene scene;
};

TEST_F(TabStripTest, DefaultTabsStandOneBehindTheOther) {
    ASSERT_EQ(kinds(),
              (std::vector<TabKind>{TabKind::Weather, TabKind::Calendar, TabKind::Settings}));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(motion(i).x, 0.5f * float(i));
        EXPECT_FLOAT_EQ(motion(i).y, 0.5f * float(i));
        EXPECT_FLOAT_EQ(motion(i).z, 0);
    }
    EXPECT_EQ(strip.touchedTabIndex(), -1);
    EXPECT_FLOAT_EQ(strip.resortTransparency(), 1);
}

// The gap counts in the positions but not in the list: the calendar is second in allTabs(), yet
// stands at 2 * 0.5 = 1.0 as the third entry of the order.
TEST_F(TabStripTest, UnknownKindLeavesItsPlaceFree) {
    strip.build({TabKind::Weather, std::nullopt, TabKind::Calendar},
                [](TabKind kind, float x, float y, float z) {
                    return std::make_unique<FakeTab>(kind, x, y, z);
                });
    ASSERT_EQ(strip.allTabs().size(), 2u);
    EXPECT_FLOAT_EQ(motion(1).x, 1.0f);
    EXPECT_FLOAT_EQ(motion(1).y, 1.0f);
}

// Tabs further back have their label strips further right and at smaller y. The arrow counts only
// on the front tab; the same band on a tab behind selects that tab for a resort.
TEST_F(TabStripTest, HitTestBands) {
    struct Case {
        float x, y;
        int index;
        bool arrow;
    };
    const Case cases[] = {
        {178, 200, 0, true},    // the front tab's arrow
        {168, 269, 0, true},    // its corner, bounds included
        {100, 180, 0, false},   // the front tab's label strip
        {100, 192, -1, false},  // below the strip
        {122, 158, 1, false},   // the second tab's strip (f = 22)
        {200, 200, 1, false},   // the second tab's arrow band: a resort, not the arrow
        {166, 136, 2, false},   // the third tab's strip
        {300, 200, -1, false},  // outside
    };
    for (const Case& c : cases) {
        strip.checkTouchingTab(c.x, c.y);
        EXPECT_EQ(strip.touchedTabIndex(), c.index) << c.x << ", " << c.y;
        EXPECT_EQ(strip.selectingArrow(), c.arrow) << c.x << ", " << c.y;
        // The tab that was hit must be highlighted as well, so the strip shows what letting go
        // will act on.
        if (c.index >= 0) {
            EXPECT_TRUE(motion(size_t(c.index)).highlighted);
        }
    }
}

TEST_F(TabStripTest, TallScreenShiftsTheBandsUp) {
    strip.setTallScreen(true);
    // With two points of margin the strip runs from 168 to 189, so 168.5 is just inside and 190
    // just outside.
    strip.checkTouchingTab(100, 168.5f);  // 170 - 2 <= y
    EXPECT_EQ(strip.touchedTabIndex(), 0);
    strip.checkTouchingTab(100, 190);  // past 191 - 2
    EXPECT_EQ(strip.touchedTabIndex(), -1);
    EXPECT_FLOAT_EQ(strip.frontTabPosX(), -0.831f);
}

TEST_F(TabStripTest, ResortSlidesTheTouchedTabToTheFrontInOneSecond) {
    tap(122, 158);  // the calendar's label strip
    EXPECT_TRUE(strip.resortingTabs());
    EXPECT_TRUE(strip.animating());
    // Only the calendar and the weather change places; the settings tab is already where it
    // belongs.
    EXPECT_EQ(strip.numberOfTabsMoving(), 2);
    run(0.5f);
    // The list keeps its old order until the motion ends, so index 1 is still the calendar. It
    // goes from 0.5 to 0 and the weather from 0 to 0.5, meeting at 0.25.
    EXPECT_NEAR(motion(1).x, 0.25f, 1e-4);  // the calendar halfway to the front
    EXPECT_NEAR(motion(0).x, 0.25f, 1e-4);  // the weather halfway back
    EXPECT_NEAR(strip.resortTransparency(), 0.5f, 1e-4);
    // A touch during the resort does nothing to the strip.
    tap(178, 200);
    EXPECT_EQ(strip.touchedTabIndex(), 1);
    run(0.55f);
    EXPECT_FALSE(strip.resortingTabs());
    EXPECT_FALSE(strip.animating());
    EXPECT_FLOAT_EQ(strip.resortTransparency(), 1);
    // The second is over after 1.05 in all, and now the list itself is reordered to match the
    // positions.
    EXPECT_EQ(kinds(),
              (std::vector<TabKind>{TabKind::Calendar, TabKind::Weather, TabKind::Settings}));
    EXPECT_FLOAT_EQ(motion(0).x, 0);
    EXPECT_FLOAT_EQ(motion(1).x, 0.5f);
    EXPECT_FLOAT_EQ(motion(2).x, 1.0f);
}

// The tapped tab goes from place 2 to 0, while the weather moves from 0 to 1 and the calendar from
// 1 to 2, keeping their order.
TEST_F(TabStripTest, BackTabMovesAllBeforeItOnePlaceBack) {
    tap(166, 136);  // the settings tab, third
    run(1.1f);
    EXPECT_EQ(kinds(),
              (std::vector<TabKind>{TabKind::Settings, TabKind::Weather, TabKind::Calendar}));
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(motion(i).y, 0.5f * float(i));
}

// The front tab is already at its target, so its move covers no distance. It still counts as a
// motion until one update has ended it, and the order stays the same.
TEST_F(TabStripTest, FrontLabelStripResortsOntoItselfAndIsIdleNextUpdate) {
    tap(100, 180);
    EXPECT_TRUE(strip.animating());
    run(1.0f / 60);
    EXPECT_FALSE(strip.animating());
    EXPECT_EQ(kinds().front(), TabKind::Weather);
}

// The frame loop sleeps on the strip's answer: any motion is a change now, else the soonest
// contents' timer.
TEST_F(TabStripTest, SaysWhenItNextChanges) {
    EXPECT_EQ(strip.secondsUntilChange(), SceneDemand::kNever);
    // Both timers belong to tabs behind the front one and still count; the smaller, 0.5, wins over
    // 3.
    fake(1).nextChange = 3;
    fake(2).nextChange = 0.5;
    EXPECT_DOUBLE_EQ(strip.secondsUntilChange(), 0.5);
    tap(122, 158);  // a resort
    EXPECT_DOUBLE_EQ(strip.secondsUntilChange(), 0);
    // The timers travel with their tabs, so the smallest is still 0.5 once the resort has changed
    // the order.
    run(1.1f);
    EXPECT_DOUBLE_EQ(strip.secondsUntilChange(), 0.5);
    tap(178, 200);  // the front tab expands
    EXPECT_DOUBLE_EQ(strip.secondsUntilChange(), 0);
    // Halfway through the second the answer is still 0, so the frame loop does not fall asleep in
    // the middle of the expansion.
    run(0.5f);
    EXPECT_DOUBLE_EQ(strip.secondsUntilChange(), 0);
    run(0.6f);
    ASSERT_TRUE(motion(0).expanded);
    EXPECT_DOUBLE_EQ(strip.secondsUntilChange(), 0.5);
}

TEST_F(TabStripTest, ArrowExpandsAndContractsThroughTheScene) {
    tap(178, 200);
    // Letting go starts the expansion, clears the arrow's highlight and lowers the scene in the
    // same step, before any update has run.
    EXPECT_TRUE(motion(0).expanding);
    EXPECT_FALSE(motion(0).arrowHighlighted);
    EXPECT_EQ(scene.calls, std::vector<std::string>{"lower"});
    run(0.5f);
    // The full extra width is 14, so half a second gives 7.
    EXPECT_NEAR(motion(0).extraHorzExpansion, 7.0f, 1e-3);
    // Touches that start meanwhile do nothing.
    tap(100, 180);
    EXPECT_FALSE(strip.resortingTabs());
    run(0.55f);
    EXPECT_TRUE(strip.frontTabExpanded());
    EXPECT_TRUE(motion(0).expanded);
    EXPECT_FLOAT_EQ(motion(0).extraHorzExpansion, 14.0f);
    EXPECT_FALSE(strip.animating());

    // Expanded, only the front tab's moved arrow hits.
    strip.checkTouchingTab(178, 200);
    EXPECT_EQ(strip.touchedTabIndex(), -1);
    strip.checkTouchingTab(122, 158);
    EXPECT_EQ(strip.touchedTabIndex(), -1);
    tap(360, 200);
    EXPECT_TRUE(motion(0).contracting);
    // The expanded flag falls when the contraction starts, not when it ends, and the scene is
    // raised at the same moment.
    EXPECT_FALSE(motion(0).expanded);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"lower", "raise"}));
    run(1.05f);
    EXPECT_FALSE(strip.frontTabExpanded());
    EXPECT_FLOAT_EQ(motion(0).extraHorzExpansion, 0);
    EXPECT_FALSE(strip.animating());
}

// A contraction can come from outside while a finger still rests on the arrow. It has to let go of
// the arrow, or the late end of that touch would toggle the tab once more.
TEST_F(TabStripTest, ContractFrontTabClearsTheTouch) {
    tap(178, 200);
    run(1.05f);
    strip.startedTouchingAtLocation(360, 200);
    EXPECT_TRUE(motion(0).arrowHighlighted);
    strip.cancelTouch();
    strip.contractFrontTab();
    EXPECT_FALSE(strip.selectingArrow());
    EXPECT_FALSE(motion(0).highlighted);
    EXPECT_TRUE(strip.animating());
    strip.endedTouch();  // the arrow was let go by the contraction: no second toggle
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"lower", "raise"}));
}

TEST_F(TabStripTest, OnlyATouchTakingFrontTabGetsTouches) {
    tap(178, 200);  // the weather tab takes no touches
    EXPECT_TRUE(fake(0).events.empty());
    // Each motion needs its full second before the next tap, since touches during it are ignored.
    run(1.05f);
    tap(360, 200);
    run(1.05f);
    // This tap starts while the calendar is still behind, so it belongs to the strip. The exact
    // list of events below shows that the calendar got nothing from it.
    tap(122, 158);  // the calendar to the front
    run(1.05f);
    ASSERT_EQ(strip.frontTab()->kind(), TabKind::Calendar);
    strip.startedTouchingAtLocation(100, 220);
    strip.pannedWithOffset(0, -5, 100, 215);
    strip.endedPanWithVel(0, 200);
    strip.cancelTouch();
    EXPECT_EQ(fake(0).events,
              (std::vector<std::string>{"began", "panned", "pan ended", "cancelled"}));
    // Index 1 is now the weather tab, which has taken no touches all along.
    EXPECT_TRUE(fake(1).events.empty());
}

// The touch begins on the front label strip and would end in a resort. Leaving the region forgets
// the touched tab, so the end of the pan starts nothing.
TEST_F(TabStripTest, TouchRegionEndsWhenThePanLeavesIt) {
    strip.startedTouchingAtLocation(100, 180);
    EXPECT_TRUE(strip.isTouchingTabRegion());
    strip.pannedWithOffset(190, 0, 290, 180);  // past 280 on a 480-point screen
    EXPECT_FALSE(strip.isTouchingTabRegion());
    EXPECT_EQ(strip.touchedTabIndex(), -1);
    strip.endedPanWithVel(0, 0);
    EXPECT_FALSE(strip.animating());  // nothing was touched at the end
}

// The strip is never handed this calendar; the drag reaches the hit test through state that
// calendar models share. Ending the drag must free it again, and the same point then hits the
// front label strip.
TEST_F(TabStripTest, CalendarDragMakesTheHitTestIgnoreTouches) {
    CalendarModel calendar;
    calendar.startedTouchingAtLocation(100, 220, false, 0);
    strip.checkTouchingTab(100, 180);
    EXPECT_EQ(strip.touchedTabIndex(), -1);
    calendar.endedTouch();
    strip.checkTouchingTab(100, 180);
    EXPECT_EQ(strip.touchedTabIndex(), 0);
}

// The move lasts one second. The first 0.6 is not enough, and the second brings the total to 1.2,
// past the end, so the position must be set to the target and not carried beyond it. The returned
// flag marks the update in which the move ended.
TEST(TabMotion, MoveEndsExactlyAtItsTarget) {
    TabMotion motion;
    motion.x = motion.y = 1.0f;
    motion.moveTabToPosition(0.5f, 0.5f, 0);
    EXPECT_FALSE(motion.update(0.6f).move);
    const TabMotion::Ended ended = motion.update(0.6f);
    EXPECT_TRUE(ended.move);
    EXPECT_FALSE(motion.moving);
    EXPECT_FLOAT_EQ(motion.x, 0.5f);
    EXPECT_FLOAT_EQ(motion.z, 0);
    // A move onto itself ends at the next update.
    motion.moveTabToPosition(0.5f, 0.5f, 0);
    EXPECT_TRUE(motion.update(0.01f).move);
}

}  // namespace
}  // namespace lumora

namespace lumora {
namespace {

// The keyboard's moves do what a tap on a label strip or the arrow does, and wait while the
// strip moves or the front tab is wide.
TEST_F(TabStripTest, KeyboardBringsATabForwardAndWidensTheFrontOne) {
    EXPECT_FALSE(strip.bringTabToFront(0)) << "the front tab is in front already";
    // Three tabs have the indices 0 to 2, so 3 is refused as out of range.
    EXPECT_FALSE(strip.bringTabToFront(3));
    // An accepted command returns true at once, and the resort then runs in the updates.
    EXPECT_TRUE(strip.bringTabToFront(2));
    EXPECT_FALSE(strip.bringTabToFront(1)) << "refused while the strip resorts";
    EXPECT_FALSE(strip.toggleFrontTabExpansion());
    run(1.1f);
    EXPECT_EQ(kinds(),
              (std::vector<TabKind>{TabKind::Settings, TabKind::Weather, TabKind::Calendar}));

    EXPECT_TRUE(strip.toggleFrontTabExpansion());
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"lower"}));
    // Well past the one second the expansion takes, so the next commands meet a resting strip.
    run(3);
    EXPECT_TRUE(strip.frontTabExpanded());
    EXPECT_FALSE(strip.bringTabToFront(1)) << "no resort under a wide tab";
    // The toggle is the one command accepted under a wide tab, since it is what makes the tab
    // narrow again.
    EXPECT_TRUE(strip.toggleFrontTabExpansion());
    run(3);
    EXPECT_FALSE(strip.frontTabExpanded());
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"lower", "raise"}));
}

}  // namespace
}  // namespace lumora
