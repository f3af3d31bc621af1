#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "layout/HitTest.h"
#include "layout/Turns.h"

using namespace lumora;

TEST(HitTest, RingSquareStandsTangentToTheRingAtTheSlot) {
    // At angle 3 pi / 2 the slot faces the viewer: the square spans x -0.1 .. 0.1 at z = r.
    const TouchQuad q = ringTouchSquare(turns::kThreeQuarterTurn, ringRowFor(true, true, false));
    for (const glm::vec3& corner : q) EXPECT_NEAR(corner.z, 0.55f, 1e-5);
    EXPECT_NEAR(q[0].x, -0.1f, 1e-5);  // the side of the smaller angle
    EXPECT_NEAR(q[1].x, 0.1f, 1e-5);   // the side of the larger angle
    EXPECT_NEAR(q[0].y, -0.39f - 0.15f, 1e-6);
    EXPECT_NEAR(q[2].y, -0.39f + 0.05f, 1e-6);
}

TEST(HitTest, RowGeometryByLayout) {
    struct Case {
        bool doubleRow, atRoot, upper;
        float radius, height;
    };
    const Case cases[] = {
        {false, false, false, 0.38f, -0.24f}, {true, false, true, 0.41f, 0.11f},
        {true, false, false, 0.41f, -0.14f},  {true, true, true, 0.41f, -0.14f},
        {true, true, false, 0.55f, -0.39f},
    };
    for (const Case& c : cases) {
        RingRow row = ringRowFor(c.doubleRow, c.atRoot, c.upper);
        EXPECT_EQ(row.radius, c.radius);
        EXPECT_EQ(row.height, c.height);
    }
}

TEST(HitTest, DockQuadSlopesAndRisesWithTheDock) {
    const TouchQuad q = dockTouchQuad(turns::kThreeQuarterTurn, 0.3f);
    EXPECT_NEAR(q[0].y, 0.50f, 1e-6);  // bottom, side of the smaller angle
    EXPECT_NEAR(q[1].y, 0.49f, 1e-6);  // bottom, side of the larger angle
    EXPECT_NEAR(q[2].y, 0.81f, 1e-6);
    EXPECT_NEAR(q[1].x - q[0].x, 0.32f, 1e-5);
}

TEST(HitTest, ProjectedBoundsIncludeTheirEdges) {
    // With an identity camera a clip point (px, py) is the scene point ((1 - py)/2 H, (1 - px)/2
    // W).
    const TouchQuad q = {glm::vec3(-0.5f, -0.5f, 0), glm::vec3(0.5f, -0.5f, 0),
                         glm::vec3(0.5f, 0.5f, 0), glm::vec3(-0.5f, 0.5f, 0)};
    const glm::mat4 identity(1.0f);
    // x from (1 - 0.5)/2 x 480 = 120 to 360; y from 80 to 240.
    EXPECT_TRUE(quadContainsScenePoint(q, identity, identity, 320, 480, 120, 80));
    EXPECT_TRUE(quadContainsScenePoint(q, identity, identity, 320, 480, 360, 240));
    EXPECT_FALSE(quadContainsScenePoint(q, identity, identity, 320, 480, 119.9f, 100));
    EXPECT_FALSE(quadContainsScenePoint(q, identity, identity, 320, 480, 200, 240.1f));
}

TEST(HitTest, DrawnExtentCoversBodyAndLabel) {
    struct Case {
        bool isNode;
        float labelWidth, labelHeight;
        DrawnExtent expected;
    };
    const Case cases[] = {
        // A short name: the body decides (0.14 to either side, 0 to 0.30).
        {true, 0.1f, 0.12f, {0.14f, 0.0f, 0.30f}},
        // A node's long name hangs at 0.20, unscaled: 0.2 to either side, up to 0.20 + 0.1.
        {true, 0.4f, 0.12f, {0.2f, 0.0f, 0.30f}},
        // A two-line name reaches higher: 0.20 + 0.24 x 5/6.
        {true, 0.1f, 0.24f, {0.14f, 0.0f, 0.40f}},
        // An icon's name is drawn at 0.7 from 0.15: 0.5 x 0.7 / 2 to either side.
        {false, 0.5f, 0.12f, {0.175f, 0.0f, 0.30f}},
    };
    for (const Case& c : cases) {
        const DrawnExtent e = ringItemDrawnExtent(c.isNode, c.labelWidth, c.labelHeight);
        EXPECT_NEAR(e.halfWidth, c.expected.halfWidth, 1e-6);
        EXPECT_NEAR(e.bottom, c.expected.bottom, 1e-6);
        EXPECT_NEAR(e.top, c.expected.top, 1e-6);
    }
}

TEST(HitTest, DrawnQuadStandsOnTheSlotLikeItsSquare) {
    const RingRow row = ringRowFor(true, true, false);
    const TouchQuad q = ringDrawnQuad(turns::kThreeQuarterTurn, row, {0.2f, 0.0f, 0.3f});
    for (const glm::vec3& corner : q) EXPECT_NEAR(corner.z, 0.55f, 1e-5);
    EXPECT_NEAR(q[0].x, -0.2f, 1e-5);
    EXPECT_NEAR(q[1].x, 0.2f, 1e-5);
    EXPECT_NEAR(q[0].y, -0.39f, 1e-6);
    EXPECT_NEAR(q[2].y, -0.39f + 0.3f, 1e-6);
}
