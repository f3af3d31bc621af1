/*
 * Drives SleepingAppsRow without a window: touches go in as screen points with a camera, time goes
 * in as fixed frames, and the tests read back the scroll position, mode and drawn records. A touch
 * is started, perhaps panned, and then ended, and only its end answers whether an app is to be
 * launched or ended. Ending an app takes its record out at once, but the later updates animate the
 * gap and report the app when that is done. The last tests hold the row to announcing its motion
 * exactly and to giving keys the same answers as taps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "layout/SceneCamera.h"
#include "overlaymodel/SleepingAppsRow.h"

using namespace lumora;

namespace {

// One frame at 60 a second, the step of the simulated updates.
constexpr float kFrame = 1.0f / 60;

// The id doubles as the display name, and the dates and times are dummies, so a test can tell
// records apart by iconIdentifier alone.
std::vector<SleepingAppInfo> appsNamed(std::initializer_list<const char*> ids) {
    std::vector<SleepingAppInfo> apps;
    for (const char* id : ids) apps.push_back({id, id, "d", "t", "d", "t"});
    return apps;
}

// The points in these tests are measured on this 480 by 320 screen; another camera would move the
// hit boxes away from them.
RowCamera camera480() {
    return {cameraProjectionMatrix(320, 480, false), 320, 480};
}

// The small slack keeps rounding in the summed time from adding a frame: 0.5 seconds is meant to
// be 30 updates, not 31. What an update returns is dropped here, so a test that needs the ended
// app must call the update itself.
void runFor(SleepingAppsRow& row, float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) row.updateSinceLastUpdate(kFrame);
}

// Scrolls by dragging in the row's band: each pan of -100 points moves one record on.
void dragBy(SleepingAppsRow& row, float dx) {
    // The touch has to start inside the band, here at y 100, or the pan that follows is ignored.
    // Ending with no velocity leaves the row where the drag put it, without a fling.
    row.startedTouchingAtLocation(100, 100, camera480(), true);
    row.pannedWithOffsetX(dx);
    row.endedPanWithVelX(0);
    row.endedTouch();
}

}  // namespace

// At distance d from the centre the offset is 0.23 times |d| to the power 0.75, with the sign of
// d, and the scale is 0.7 * exp(-0.128 * d * d). For d = 2 the exponent is -0.128 * 4 = -0.512,
// the last case.
TEST(SleepingAppsRow, PlacementShrinksAndSpreadsAwayFromTheCentre) {
    const struct {
        float d, x, scale;
    } cases[] = {
        {0, 0, 0.7f},
        {1, 0.23f, 0.7f * std::exp(-0.128f)},
        {-1, -0.23f, 0.7f * std::exp(-0.128f)},
        {2, 0.23f * std::pow(2.0f, 0.75f), 0.7f * std::exp(-0.512f)},
    };
    for (const auto& c : cases) {
        const RowPlacement p = SleepingAppsRow::placementAt(c.d);
        EXPECT_NEAR(p.x, c.x, 1e-6) << c.d;
        EXPECT_NEAR(p.scale, c.scale, 1e-6) << c.d;
    }
    // A plain number guards against a mistake shared by the formula above and the code: 0.7 *
    // 0.880 is about 0.616.
    EXPECT_NEAR(SleepingAppsRow::placementAt(1).scale, 0.616f, 0.001f);
}

// Icon and badge are asked about separately, and their boxes overlap at the icon's upper left
// corner. So (198, 97) hits both, (190, 90) only the badge and (282, 181) only the icon. The point
// (350, 139) lies on the right neighbour, record 1.
TEST(SleepingAppsRow, CentredIconAndBadgeBoxesOnThe480Screen) {
    SleepingAppsRow row(appsNamed({"a", "b"}));
    const RowCamera camera = camera480();
    // Icon about X 196-284, Y 95-183; badge about X 185-225, Y 85-124.
    const struct {
        float x, y;
        int icon, badge;
    } taps[] = {
        {240, 139, 0, -1},  {198, 97, 0, 0},   {282, 181, 0, -1},
        {190, 90, -1, 0},   {223, 122, 0, 0},  {240, 190, -1, -1},
        {290, 139, -1, -1}, {350, 139, 1, -1}, {100, 300, -1, -1},
    };
    for (const auto& t : taps) {
        EXPECT_EQ(row.numSelectedIconAt(t.x, t.y, camera), t.icon) << t.x << "," << t.y;
        EXPECT_EQ(row.numSelectedXAt(t.x, t.y, camera), t.badge) << t.x << "," << t.y;
    }
}

TEST(SleepingAppsRow, PanningAndFlinging) {
    SleepingAppsRow row(appsNamed({"a", "b", "c", "d"}));
    dragBy(row, -100);
    EXPECT_FLOAT_EQ(row.selectionOffset(), 1);
    EXPECT_EQ(row.centerIconNum(), 1);
    // Ten records on from 1 would be 11, but the last of four records has index 3.
    dragBy(row, -1000);  // clamped at the last record
    EXPECT_FLOAT_EQ(row.selectionOffset(), 3);
    dragBy(row, 1000);
    EXPECT_FLOAT_EQ(row.selectionOffset(), 0);

    // A fling needs a touch in the band too. Velocity is divided by the same 100 points a record
    // as a drag: 800 / 100 = 8, then capped at 5.
    row.startedTouchingAtLocation(100, 100, camera480(), true);
    row.endedPanWithVelX(-800);  // 8 records a second asked, 5 given
    EXPECT_FLOAT_EQ(row.scrollVelocity(), 5);
    // At most five records a second would carry the row far past the end in three seconds;
    // reaching the last record also has to zero the velocity.
    runFor(row, 3);
    EXPECT_FLOAT_EQ(row.scrollVelocity(), 0);
    EXPECT_FLOAT_EQ(row.selectionOffset(), 3);  // stopped on the last record

    // A pan outside the band does not scroll, and any pan clears a press.
    row.startedTouchingAtLocation(240, 139, camera480(), true);
    EXPECT_EQ(row.selectedIconNum(), 3);  // the centred record
    // This touch starts at y 250, below the band. Had the pan of 300 points been accepted, it
    // would have brought the row three records back, from 3 to 0.
    row.startedTouchingAtLocation(100, 250, camera480(), true);
    row.endedTouch();
    row.pannedWithOffsetX(300);
    EXPECT_FLOAT_EQ(row.selectionOffset(), 3);
}

// From 1.3 the nearest record is 1, so the row moves back: 0.4 * 0.5 = 0.2 takes it to 1.1 in the
// first half second. Another 0.2 would overshoot to 0.9, so the second half must stop exactly on
// 1.
TEST(SleepingAppsRow, SnapsOntoTheNearestRecordAtItsPace) {
    SleepingAppsRow row(appsNamed({"a", "b", "c"}));
    dragBy(row, -130);  // 1.3 records
    EXPECT_EQ(row.centerIconNum(), 1);
    runFor(row, 0.5f);  // 0.4 records a second
    EXPECT_NEAR(row.selectionOffset(), 1.1f, 1e-3);
    runFor(row, 0.5f);
    EXPECT_FLOAT_EQ(row.selectionOffset(), 1);
}

// The last argument of startedTouchingAtLocation says whether the row has faded in. Without it a
// press on the icon is not taken, and the release answers Nothing.
TEST(SleepingAppsRow, IconTapLaunchesOnlyOnceFadedIn) {
    SleepingAppsRow row(appsNamed({"a", "b"}));
    row.startedTouchingAtLocation(240, 139, camera480(), false);
    EXPECT_EQ(row.endedTouch().kind, SleepingAppsRow::TouchAnswer::Kind::Nothing);

    row.startedTouchingAtLocation(240, 139, camera480(), true);
    EXPECT_EQ(row.selectedIconNum(), 0);
    const auto answer = row.endedTouch();
    EXPECT_EQ(answer.kind, SleepingAppsRow::TouchAnswer::Kind::Launch);
    EXPECT_EQ(answer.iconIdentifier, "a");
    EXPECT_EQ(row.mode(), SleepingAppsRow::Mode::Launching);
    // Launching: nothing more is pressed.
    row.startedTouchingAtLocation(205, 105, camera480(), true);
    EXPECT_EQ(row.selectedXNum(), -1);
}

// With the last of three records ended, nothing to the right can fill the gap, so the row itself
// has to slide from offset 2 to 1.
TEST(SleepingAppsRow, EndingTheLastAppSlidesTheRowBackOverOneSecond) {
    SleepingAppsRow row(appsNamed({"a", "b", "c"}));
    dragBy(row, -200);
    runFor(row, 0.1f);
    ASSERT_FLOAT_EQ(row.selectionOffset(), 2);

    row.startedTouchingAtLocation(205, 105, camera480(), false);  // the badge needs no fade-in
    ASSERT_EQ(row.selectedXNum(), 2);
    const auto answer = row.endedTouch();
    EXPECT_EQ(answer.kind, SleepingAppsRow::TouchAnswer::Kind::End);
    EXPECT_EQ(answer.iconIdentifier, "c");
    // The record is already gone from apps() when the touch ends; the animation below runs on a
    // row of two.
    EXPECT_EQ(row.apps().size(), 2u);

    // A badge tap while the ending runs does nothing.
    row.startedTouchingAtLocation(205, 105, camera480(), true);
    EXPECT_EQ(row.endedTouch().kind, SleepingAppsRow::TouchAnswer::Kind::Nothing);
    EXPECT_EQ(row.apps().size(), 2u);

    // The update hands back the ended app only once the slide is over, which tells the caller when
    // the ending is complete. The 61st frame allows for rounding in the sum of sixty steps.
    std::optional<SleepingAppInfo> gone;
    for (int frame = 0; frame < 61 && !gone; ++frame) {
        // The check comes before this frame's update, so 30 updates, half a second, have passed:
        // halfway from 2 to 1 is 1.5.
        if (frame == 30) {
            EXPECT_NEAR(row.selectionOffset(), 1.5f, 0.02f);
        }
        gone = row.updateSinceLastUpdate(kFrame);
    }
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->iconIdentifier, "c");
    // The slide may stop up to about a frame's travel, 1/60 of a record, short of 1. The short run
    // below lets the ordinary snap close that remainder exactly.
    EXPECT_NEAR(row.selectionOffset(), 1, 0.02f);
    EXPECT_EQ(row.mode(), SleepingAppsRow::Mode::Browsing);
    EXPECT_EQ(row.selectedXNum(), -1);
    runFor(row, 0.2f);
    EXPECT_FLOAT_EQ(row.selectionOffset(), 1);
}

TEST(SleepingAppsRow, EndingAMiddleAppClosesTheGap) {
    SleepingAppsRow row(appsNamed({"a", "b", "c"}));
    // The point lies inside both the badge and the icon box, and the row is faded in; the answer
    // must still be to end "a", so the badge goes before the icon.
    row.startedTouchingAtLocation(205, 105, camera480(), true);
    ASSERT_EQ(row.endedTouch().iconIdentifier, "a");
    // Halfway: the ended record shrinks and fades over the others sliding into its place.
    runFor(row, 0.5f);
    const auto drawn = row.drawnRecords();
    // Two records remain, yet three are drawn. The ended one comes last in the list, so it is
    // painted over the others, and it carries index -1 because it no longer has a place in apps().
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].index, 0);  // "b", half a record to the right still
    EXPECT_NEAR(drawn[0].place.x, SleepingAppsRow::placementAt(0.5f).x, 0.02f);
    EXPECT_EQ(drawn[2].index, -1);
    EXPECT_NEAR(drawn[2].opacity, 0.5f, 0.02f);
    // Halfway through, the ended record has three quarters of the centre scale of 0.7, that is
    // 0.525, while its opacity is down to a half.
    EXPECT_NEAR(drawn[2].place.scale, 0.7f * 0.75f, 0.01f);
    EXPECT_TRUE(drawn[2].badgePressed);
    runFor(row, 0.6f);
    EXPECT_EQ(row.mode(), SleepingAppsRow::Mode::Browsing);
    EXPECT_EQ(row.drawnRecords().size(), 2u);
    EXPECT_FLOAT_EQ(row.selectionOffset(), 0);
}

// With no records there is no last index to clamp to, so a drag of three records must leave the
// offset at 0. A touch where the centre icon would be finds -1, the value for no selection.
TEST(SleepingAppsRow, AnEmptyRowSelectsNothing) {
    SleepingAppsRow row({});
    row.startedTouchingAtLocation(240, 139, camera480(), true);
    EXPECT_EQ(row.selectedIconNum(), -1);
    EXPECT_EQ(row.endedTouch().kind, SleepingAppsRow::TouchAnswer::Kind::Nothing);
    dragBy(row, -300);
    runFor(row, 0.5f);
    EXPECT_FLOAT_EQ(row.selectionOffset(), 0);
    EXPECT_TRUE(row.drawnRecords().empty());
}

// Each field falls back by itself: a missing key, a value of the wrong type, a broken entry or an
// absent one gives that field's placeholder and leaves its neighbours alone. The result keeps the
// order and names of the given apps, whatever the file holds.
TEST(SleepingAppsRow, TimesComeFromTheFileOrShowPlaceholders) {
    PlistDict full{{"startedRunningDate", "14 May 2014"},
                   {"startedRunningTime", "09:41:00"},
                   {"lastMinimizedDate", "14 May 2014"},
                   {"lastMinimizedTime", "09:45:30"}};
    // The time is an integer on purpose, and both minimized keys are left out.
    PlistDict partial{{"startedRunningDate", "13 May 2014"}, {"startedRunningTime", 941}};
    const PlistValue times(PlistDict{{"com.example.full", full},
                                     {"com.example.partial", partial},
                                     {"com.example.broken", "not a dictionary"}});
    const auto apps = sleepingAppsWithTimes({{"com.example.full", "Full"},
                                             {"com.example.partial", "Partial"},
                                             {"com.example.broken", "Broken"},
                                             {"com.example.absent", "Absent"}},
                                            times);
    ASSERT_EQ(apps.size(), 4u);
    EXPECT_EQ(apps[0].lastMinimizedTime, "09:45:30");
    EXPECT_EQ(apps[1].startedRunningDate, "13 May 2014");
    EXPECT_EQ(apps[1].startedRunningTime, "??:??:??");  // not a string
    EXPECT_EQ(apps[1].lastMinimizedDate, "??????");
    EXPECT_EQ(apps[2].startedRunningDate, "??????");
    EXPECT_EQ(apps[3].displayName, "Absent");
    EXPECT_EQ(apps[3].lastMinimizedTime, "??:??:??");
    // A file that is not a dictionary at all.
    EXPECT_EQ(sleepingAppsWithTimes({{"a", "A"}}, PlistValue("x"))[0].startedRunningTime,
              "??:??:??");
}

// The window draws the overlay again only while the row says it moves; an update it does not
// announce would leave a stale picture, one it announces for nothing costs frames.
TEST(SleepingAppsRow, MovesExactlyWhileAnUpdateWouldChangeIt) {
    // The state that decides the picture, gathered so that two rows can be compared with one
    // operator. Anything added to the row that an update can change on screen belongs in here too,
    // or the test would not notice it.
    const auto looks = [](const SleepingAppsRow& row) {
        return std::make_tuple(row.selectionOffset(), row.scrollVelocity(), row.mode(),
                               row.deleteTime(), row.centerIconNum(), row.apps().size());
    };
    // Tries each update on a copy first, so that moves() can be asked about the row as it stood
    // before that update. It runs three seconds, expects rest at the end, and returns whether
    // anything moved at all, so a step that never started is caught by its caller.
    const auto checkFrames = [&](SleepingAppsRow& row, const char* step) {
        SCOPED_TRACE(step);
        bool moved = false;
        for (int frame = 0; frame < 180; ++frame) {
            SleepingAppsRow next = row;
            next.updateSinceLastUpdate(kFrame);
            const bool changed = looks(next) != looks(row);
            EXPECT_EQ(row.moves(), changed) << "frame " << frame;
            // One mismatch is enough; going on would repeat the failure for the remaining frames.
            if (row.moves() != changed) break;
            moved = moved || changed;
            row = next;
        }
        EXPECT_FALSE(row.moves());
        return moved;
    };
    SleepingAppsRow row(appsNamed({"a", "b", "c", "d"}));
    EXPECT_FALSE(checkFrames(row, "opened"));
    dragBy(row, -130);
    EXPECT_TRUE(checkFrames(row, "snapping"));
    row.startedTouchingAtLocation(100, 100, camera480(), true);
    // Three records a second, below the cap of five, from the record the row had snapped to.
    row.endedPanWithVelX(-300);
    EXPECT_TRUE(checkFrames(row, "flinging"));
    row.startedTouchingAtLocation(205, 105, camera480(), true);  // the centred record's badge
    ASSERT_EQ(row.endedTouch().kind, SleepingAppsRow::TouchAnswer::Kind::End);
    EXPECT_TRUE(checkFrames(row, "ending"));
}

// The keyboard chooses the centre record one at a time, within the row, and the row snaps
// onto it at its own pace; Return and Delete answer as taps on the centre icon and badge.
TEST(SleepingAppsRow, KeysChooseTheCentreAndSwitchToOrEndIt) {
    SleepingAppsRow row(appsNamed({"a", "b", "c"}));
    EXPECT_FALSE(row.centreNeighbour(-1)) << "nothing before the first";
    EXPECT_TRUE(row.centreNeighbour(1));
    EXPECT_TRUE(row.moves());
    // A whole record at 0.4 a second takes 2.5 seconds, so three are enough to arrive.
    runFor(row, 3);
    EXPECT_EQ(row.centerIconNum(), 1);
    EXPECT_FLOAT_EQ(row.selectionOffset(), 1);
    EXPECT_FALSE(row.moves());
    EXPECT_TRUE(row.centreNeighbour(1));
    // The limit is counted from the record already chosen, 2, and not from the offset, which is
    // still near 1. Otherwise quick key presses could choose a record past the end.
    EXPECT_FALSE(row.centreNeighbour(1)) << "nothing past the last, though still on the way";
    runFor(row, 3);
    EXPECT_FLOAT_EQ(row.selectionOffset(), 2);

    const SleepingAppsRow::TouchAnswer ended = row.endCentre();
    EXPECT_EQ(ended.kind, SleepingAppsRow::TouchAnswer::Kind::End);
    EXPECT_EQ(ended.iconIdentifier, "c");
    EXPECT_EQ(row.switchToCentre().kind, SleepingAppsRow::TouchAnswer::Kind::Nothing)
        << "no switch while a record is ended";
    // Switching is possible again once the one second of the ending is over; the row then stands
    // on "b", the new last record.
    runFor(row, 1.1f);
    ASSERT_EQ(row.apps().size(), 2u);
    const SleepingAppsRow::TouchAnswer switched = row.switchToCentre();
    EXPECT_EQ(switched.kind, SleepingAppsRow::TouchAnswer::Kind::Launch);
    EXPECT_EQ(switched.iconIdentifier, "b");
}
