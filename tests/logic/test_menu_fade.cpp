/*
 * Checks the menu fade as a small state machine: a step moves the transparency by the time passed,
 * in the direction of the flag that is set, and reports whether the fade is still running or has
 * finished. Finishing clamps the value to 0 or 1 and clears the flag.
 */
#include <gtest/gtest.h>

#include "scene/MenuFade.h"

using namespace lumora;

TEST(MenuFade, StepsEndWhereTheirDirectionAndFadeInEndSay) {
    using Step = MenuFade::Step;
    struct Case {
        const char* what;
        MenuFade fade;
        float dt;
        Step step;
        float transparency;
        bool fadingIn, fadingOut;
    };
    // The two fade-in ends differ just at 1. From 0.5 with a step of 0.5, AtOne has finished,
    // while AboveOne is still running and needs another step: 1 + 0.125 passes 1, finishes and is
    // clamped back to 1.
    const Case cases[] = {
        {"in, short of 1",
         {0.5f, true, false, FadeInEnd::AtOne},
         0.25f,
         Step::Running,
         0.75f,
         true,
         false},
        {"in, landing on 1",
         {0.5f, true, false, FadeInEnd::AtOne},
         0.5f,
         Step::FinishedIn,
         1,
         false,
         false},
        {"in past 1, clamped",
         {0.5f, true, false, FadeInEnd::AtOne},
         0.75f,
         Step::FinishedIn,
         1,
         false,
         false},
        {"above-one, landing on 1",
         {0.5f, true, false, FadeInEnd::AboveOne},
         0.5f,
         Step::Running,
         1,
         true,
         false},
        {"above-one, past 1",
         {1, true, false, FadeInEnd::AboveOne},
         0.125f,
         Step::FinishedIn,
         1,
         false,
         false},
        {"out, landing on 0",
         {0.5f, false, true, FadeInEnd::AtOne},
         0.5f,
         Step::FinishedOut,
         0,
         false,
         false},
        {"out past 0, clamped",
         {0.25f, false, true, FadeInEnd::AboveOne},
         0.5f,
         Step::FinishedOut,
         0,
         false,
         false},
        {"still", {0.5f, false, false, FadeInEnd::AtOne}, 0.5f, Step::Running, 0.5f, false, false},
    };
    for (const Case& c : cases) {
        // Stepping changes the fade, so it works on a copy of the constant row.
        MenuFade fade = c.fade;
        EXPECT_EQ(fade.step(c.dt), c.step) << c.what;
        // Exact comparison works because these fractions and their sums have exact float values.
        EXPECT_EQ(fade.transparency, c.transparency) << c.what;
        EXPECT_EQ(fade.fadingIn, c.fadingIn) << c.what;
        EXPECT_EQ(fade.fadingOut, c.fadingOut) << c.what;
    }
}

TEST(MenuFade, StartingOneDirectionStopsTheOther) {
    MenuFade fade{0.5f, true, false, FadeInEnd::AtOne};
    fade.startFadingOut();
    EXPECT_TRUE(fade.fadingOut);
    EXPECT_FALSE(fade.fadingIn);
    fade.startFadingIn();
    EXPECT_TRUE(fade.fadingIn);
    EXPECT_FALSE(fade.fadingOut);
    // Changing direction leaves the transparency alone, so a fade turns round from where it stands
    // without a jump.
    EXPECT_EQ(fade.transparency, 0.5f);
}
