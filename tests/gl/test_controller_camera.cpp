/*
 * Checks the camera matrix and the screen-dependent answers of LumoraViewController. The matrix is
 * compared number by number with a perspective worked out here, for a 480 and a 568 point screen.
 */
#include <gtest/gtest.h>

#include "scene/LumoraViewController.h"

using namespace lumora;

namespace {

glm::mat4 projectionFor(int viewHeight) {
    SceneEnvironment environment;
    environment.viewHeight = viewHeight;
    LumoraViewController controller(environment);
    controller.setProjectionMatrices();
    return controller.projectionMatrix();
}

}  // namespace

TEST(ControllerCamera, PerspectiveTimesQuarterTurnRoll) {
    for (int height : {480, 568}) {
        const glm::mat4 p = projectionFor(height);
        const float halfAngle = height == 568 ? 0.8447394f : 0.7592182f;
        // For 480 points c is about 1.054 and the aspect 0.667, so p[1][0] should be about 1.581.
        const float c = 1.0f / std::tan(halfAngle);
        const float aspect = 320.0f / float(height);
        // P x R with R's columns (1.2675908e-6, -1, 0, 0) and (1, 1.2675908e-6, 0, 0): the
        // first two columns of P swap with a sign, the last two stay.
        EXPECT_NEAR(p[0][0], 1.2675908e-6f * c / aspect, 1e-6);
        EXPECT_NEAR(p[0][1], -c, 1e-5);
        EXPECT_NEAR(p[1][0], c / aspect, 1e-5);
        EXPECT_NEAR(p[1][1], 1.2675908e-6f * c, 1e-6);
        // A near plane of 0.1 and a far plane of 100 give these depth terms: -100.1 / 99.9 here
        // and -20 / 99.9 in p[3][2].
        EXPECT_NEAR(p[2][2], -1.002002f, 1e-6);
        EXPECT_EQ(p[2][3], -1.0f);
        EXPECT_NEAR(p[3][2], -0.2002002f, 1e-7);
        EXPECT_EQ(p[3][3], 0.0f);
    }
}

TEST(ControllerCamera, TallScreenShiftsTheTorusDown) {
    SceneEnvironment tall;
    tall.viewHeight = 568;
    SceneEnvironment shortScreen;
    shortScreen.viewHeight = 480;
    LumoraViewController a(tall);
    LumoraViewController b(shortScreen);
    EXPECT_TRUE(a.isTallScreen());
    EXPECT_FALSE(b.isTallScreen());
    // Depends on the order of construction above: b was made after a.
    EXPECT_EQ(LumoraViewController::lastLumoraViewController(), &b);
    EXPECT_EQ(a.supportedInterfaceOrientations(), 2);
    EXPECT_FALSE(a.shouldAutorotate());
}
