/*
 * Feeds window pointer events, button presses and text into an InputMapper and checks what its
 * receivers get. A recorder stands in for the touch, home button and text receivers and keeps the
 * calls in order. Times are passed in as seconds, so gestures and double presses are tested
 * without waiting. A touch is first reported as begun, then either ends as a tap or is cancelled
 * when movement turns it into a pan.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Input.h"

using namespace lumora;

namespace {

// One object plays all three receivers; a test registers it just for the role it needs. Short
// strings in events show the order across callbacks, while the vectors keep the details.
struct Recorder : TouchReceiver, HomeButtonReceiver, TextReceiver {
    std::vector<std::string> events;
    std::vector<Touch> began, ended;
    std::vector<GestureState> panStates;
    std::vector<Point> panTranslations;
    Point lastVelocity;
    bool shift = false;
    // When true, handlePan zeroes the translation after reading it, so reports hold the movement
    // since the last one. When false, they grow from the start of the touch.
    bool resetTranslation = true;

    void touchesBegan(const std::vector<Touch>& t) override {
        began.insert(began.end(), t.begin(), t.end());
        events.push_back("began");
    }
    void touchesEnded(const std::vector<Touch>& t) override {
        ended.insert(ended.end(), t.begin(), t.end());
        events.push_back("ended");
    }
    void touchesCancelled(const std::vector<Touch>&) override { events.push_back("cancelled"); }
    // The translation must be recorded before it is reset, or the recorded value would be 0.
    void handlePan(PanGestureRecognizer& pan) override {
        panStates.push_back(pan.state());
        panTranslations.push_back(pan.translationInView());
        lastVelocity = pan.velocityInView();
        if (resetTranslation) pan.setTranslation({0, 0});
    }
    void homeButtonPressed() override { events.push_back("home"); }
    void homeButtonDoublePressed() override { events.push_back("home2"); }
    void insertText(const std::string& text) override { events.push_back("text:" + text); }
    void deleteBackward() override { events.push_back("delete"); }
    bool shiftRequested() const override { return shift; }
};

}  // namespace

// The window is 568 x 320 and the view is turned by a quarter, so view x is 320 - y and view y is
// x. Window (300.25, 100.5) becomes (219.5, 300.25). These values are exact in a float, which is
// why plain equality is used.
TEST(InputMapper, WindowPointsBecomeViewPointsAndBackExactly) {
    InputMapper mapper;
    for (Point window : {Point{0, 0}, Point{568, 320}, Point{300.25f, 100.5f}, Point{12, 319}}) {
        Point view = mapper.viewPointFromWindowPoint(window);
        EXPECT_EQ(view, (Point{320 - window.y, window.x}));
        EXPECT_EQ(mapper.windowPointFromViewPoint(view), window);
        // The controller's scene conversion (X = y, Y = W - x) gives the window point back.
        EXPECT_EQ((Point{view.y, 320 - view.x}), window);
    }
}

// Window (300, 100) becomes view (220, 300), and (305, 104) becomes (216, 305). The movement is
// about 6.4 points long, so no pan starts.
TEST(InputMapper, TapDeliversBeganAndEndedAtTheViewPoint) {
    InputMapper mapper;
    Recorder recorder;
    mapper.setTouchReceiver(&recorder);
    mapper.pointerDown(1, {300, 100}, 0.0);
    mapper.pointerMove(1, {305, 104}, 0.05);  // within 10 points: still a tap
    mapper.pointerUp(1, {305, 104}, 0.1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(recorder.began[0].location, (Point{220, 300}));
    EXPECT_EQ(recorder.ended[0].location, (Point{216, 305}));
    EXPECT_TRUE(recorder.panStates.empty());
}

TEST(InputMapper, MovementPastTenPointsBecomesThePanWithTranslationAndVelocity) {
    InputMapper mapper;
    Recorder recorder;
    mapper.setTouchReceiver(&recorder);
    mapper.pointerDown(1, {300, 200}, 0.0);
    // 60 window points to the right per frame at 60 frames per second: 3600 points a second,
    // which is +3600 on the view's y axis.
    for (int frame = 1; frame <= 5; ++frame) {
        mapper.pointerMove(1, {300.0f + 60 * frame, 200}, frame / 60.0);
    }
    mapper.pointerUp(1, {600, 200}, 6 / 60.0);
    // ASSERT guards the indexed reads of the first two entries below.
    ASSERT_GE(recorder.panStates.size(), 3u);
    EXPECT_EQ(recorder.panStates.front(), GestureState::Began);
    EXPECT_EQ(recorder.panStates[1], GestureState::Changed);
    EXPECT_EQ(recorder.panStates.back(), GestureState::Ended);
    // The touch that was already announced is withdrawn when the pan takes over, so the receiver
    // gets no "ended" for it.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"began", "cancelled"}));
    // The receiver resets the translation each time, so each report is one frame's movement,
    // the first one measured from where the touch began.
    EXPECT_FLOAT_EQ(recorder.panTranslations[0].y, 60);
    EXPECT_FLOAT_EQ(recorder.panTranslations[1].y, 60);
    EXPECT_FLOAT_EQ(recorder.panTranslations[1].x, 0);
    EXPECT_NEAR(recorder.lastVelocity.y, 3600, 1);
    EXPECT_NEAR(recorder.lastVelocity.x, 0, 1e-3);
}

// Moving down the window lowers view x, because it is 320 - y. Two steps of 20 without a reset add
// up to -40.
TEST(InputMapper, TranslationAccumulatesUntilTheReceiverResetsIt) {
    InputMapper mapper;
    Recorder recorder;
    recorder.resetTranslation = false;
    mapper.setTouchReceiver(&recorder);
    mapper.pointerDown(1, {100, 100}, 0);
    mapper.pointerMove(1, {100, 120}, 0.1);
    mapper.pointerMove(1, {100, 140}, 0.2);
    EXPECT_FLOAT_EQ(recorder.panTranslations.back().x, -40);
}

// The first press is reported at once, without waiting to see whether another follows. 0.3 s apart
// makes a pair, 0.5 s does not. The press at 1.5 comes just 0.2 s after the last one, yet counts
// as single.
TEST(InputMapper, SecondHomePressWithinTheIntervalIsTheDoublePress) {
    InputMapper mapper;
    Recorder recorder;
    mapper.setHomeButtonReceiver(&recorder);
    mapper.homeButton(1.0);
    mapper.homeButton(1.3);  // double
    mapper.homeButton(1.5);  // a new single press: the pair is used up
    mapper.homeButton(2.0);  // 0.5 s later: single again
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"home", "home2", "home", "home"}));
}

// The accented letter takes more than one byte in UTF-8 but must arrive as one piece, so the text
// has to be split by character and not by byte.
TEST(InputMapper, TypingGoesCharacterByCharacterWithShiftCapitalising) {
    InputMapper mapper;
    Recorder recorder;
    mapper.setTextReceiver(&recorder);
    recorder.shift = true;
    mapper.typeText("ab");
    recorder.shift = false;
    mapper.typeText("é1");
    mapper.returnKey();
    mapper.backspaceKey();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"text:A", "text:B", "text:é", "text:1",
                                                         "text:\n", "delete"}));
}

// The speed reported at the lift depends on how long the pointer has been still. One frame after
// the last move it keeps 60 points per 1/60 s, or 3600; after nearly half a second it is 0.
TEST(InputMapper, LiftingAfterARestStopsTheFling) {
    InputMapper mapper;
    Recorder recorder;
    mapper.setTouchReceiver(&recorder);
    mapper.pointerDown(1, {100, 100}, 0);
    mapper.pointerMove(1, {160, 100}, 1 / 60.0);
    mapper.pointerMove(1, {220, 100}, 2 / 60.0);
    mapper.pointerUp(1, {220, 100}, 3 / 60.0);  // lifted at once: still flinging
    EXPECT_NEAR(recorder.lastVelocity.y, 3600, 1);

    // The recorder still holds 3600 from the first touch, so the 0 below must come from a report
    // of this second one.
    mapper.pointerDown(2, {100, 100}, 1);
    mapper.pointerMove(2, {160, 100}, 1 + 1 / 60.0);
    mapper.pointerUp(2, {160, 100}, 1.5);  // rested half a second first
    EXPECT_NEAR(recorder.lastVelocity.y, 0, 1e-3);
}
