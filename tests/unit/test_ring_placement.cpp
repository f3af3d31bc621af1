/*
 * Checks where ring items are drawn, and in which colour, against worked-out numbers. A RingDraw
 * says what an item is and NodeOpenParameters how far the opening animation has come; place()
 * turns them into radius, height, angle and scale, and modelMatrix() gives the matrix. The node
 * shape and label matrices are derived from that one, so a change to it moves them too. Default
 * parameters mean the resting state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "layout/RingPlacement.h"
#include "layout/Turns.h"

namespace lumora {
namespace {

// glm stores matrices by column, and the fourth column holds the translation.
glm::vec3 originOf(const glm::mat4& m) {
    return glm::vec3(m[3]);
}
// The length of the first column is the scale, whatever the rotation, as long as the scale is the
// same on each axis.
float scaleOf(const glm::mat4& m) {
    return glm::length(glm::vec3(m[0]));
}

RingDraw singleRowAt(float angle) {
    RingDraw d;
    d.angle = angle;
    d.isInSingleRow = true;
    return d;
}

RingDraw rootItem(bool upper) {
    RingDraw d;
    d.isInSingleRow = false;
    d.atRootNode = true;
    d.isAboveOrBelow = upper;
    return d;
}

void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(RingPlacement, RestingItemsStandAtTheirRowPositions) {
    const NodeOpenParameters rest;
    struct Case {
        const char* what;
        RingDraw draw;
        bool tall;
        glm::vec3 origin;
    };
    // The ring's centre is at x 0.85, and at angle 0 the radius adds to x: 0.85 + 0.38 = 1.23 for
    // the single row, 0.85 + 0.55 = 1.40 for the root's lower row and 0.85 + 0.41 = 1.26 for its
    // upper one. The tall layout lowers an item by 0.155.
    const Case cases[] = {
        {"single row", singleRowAt(0), false, {1.23f, -0.24f, -1.3f}},
        {"root lower", rootItem(false), false, {1.40f, -0.39f, -1.3f}},
        {"root upper", rootItem(true), false, {1.26f, -0.14f, -1.3f}},
        {"single row, tall", singleRowAt(0), true, {1.23f, -0.395f, -1.3f}},
        {"root lower, tall", rootItem(false), true, {1.40f, -0.545f, -1.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::mat4 model = RingPlacement::modelMatrix(c.draw, rest, c.tall);
        expectNear(originOf(model), c.origin);
        EXPECT_NEAR(scaleOf(model), 1, 1e-6f);
        // Turned a quarter turn about y: local +z (outward) points along +x at angle 0.
        expectNear(glm::vec3(model[2]), {1, 0, 0});
    }
}

TEST(RingPlacement, NodeShapeSitsLowerThanTheItemOrigin) {
    const glm::mat4 model = RingPlacement::modelMatrix(singleRowAt(0), NodeOpenParameters{}, false);
    expectNear(originOf(RingPlacement::nodeShapeMatrix(model)), {1.23f, -0.29f, -1.3f});
}

TEST(RingPlacement, RowGeometryAwayFromTheRoot) {
    // Away from the root both rows have radius 0.41 and lie 0.25 apart. At the root the gap is the
    // same, but the lower row is wider, at 0.55.
    EXPECT_EQ(RingPlacement::rowGeometry(true, false, false), glm::vec2(0.41f, 0.11f));
    EXPECT_EQ(RingPlacement::rowGeometry(false, false, false), glm::vec2(0.41f, -0.14f));
    EXPECT_EQ(RingPlacement::rowGeometry(true, true, false), glm::vec2(0.38f, -0.24f));
}

TEST(RingPlacement, ShrinkScalesAboutTheLabelPoint) {
    NodeOpenParameters p;
    p.shrink = 0.5f;
    const glm::mat4 model = RingPlacement::modelMatrix(singleRowAt(0), p, false);
    EXPECT_NEAR(scaleOf(model), 0.5f, 1e-6f);
    // The point that stays put is 0.15 above the origin, at y -0.09, where an icon's label hangs.
    // At half size the origin is 0.075 below it, which gives -0.165.
    expectNear(originOf(model), {1.23f, -0.165f, -1.3f});
}

TEST(RingPlacement, OpeningMovesRingItemsByRowAndLayout) {
    NodeOpenParameters p;
    // The sink lowers all three items. The shift changes 0.38 to 0.48 and 0.55 to 0.45 but leaves
    // the root's upper row at 0.41.
    p.radialShift = 0.1f;
    p.rowDrop = 0.2f;
    p.sink = 0.05f;
    // Single row: outward and dropped; root lower: inward and not dropped; root upper: dropped.
    const RingPlacementResult single = RingPlacement::place(singleRowAt(0), p);
    EXPECT_FLOAT_EQ(single.radius, 0.48f);
    EXPECT_FLOAT_EQ(single.height, -0.24f - 0.05f - 0.2f);
    const RingPlacementResult lower = RingPlacement::place(rootItem(false), p);
    EXPECT_FLOAT_EQ(lower.radius, 0.45f);
    EXPECT_FLOAT_EQ(lower.height, -0.39f - 0.05f);
    const RingPlacementResult upper = RingPlacement::place(rootItem(true), p);
    EXPECT_FLOAT_EQ(upper.radius, 0.41f);
    EXPECT_FLOAT_EQ(upper.height, -0.14f - 0.05f - 0.2f);
}

TEST(RingPlacement, NextItemsIgnoreTheMovementAndFadeIn) {
    NodeOpenParameters p;
    p.fade = 0.25f;
    p.shrink = 0.6f;
    p.sink = 0.2f;
    p.blue = 0.5f;
    RingDraw next = singleRowAt(0);
    next.isANextIconOrNode = true;
    const glm::mat4 model = RingPlacement::modelMatrix(next, p, false);
    expectNear(originOf(model), {1.23f, -0.24f, -1.3f});
    EXPECT_NEAR(scaleOf(model), 1, 1e-6f);
    // The opacity is the fade itself, and blue stays at 1 although p.blue is 0.5.
    EXPECT_EQ(RingPlacement::color(next, p), glm::vec4(0.2f, 0.2f, 1.0f, 0.25f));
}

TEST(RingPlacement, ColoursBySelectionAndRole) {
    NodeOpenParameters p;
    p.fade = 0.4f;
    p.blue = 0.7f;
    p.redForPurple = 0.5f;
    RingDraw selected = singleRowAt(0);
    selected.isSelected = true;
    RingDraw expanded = singleRowAt(0);
    expanded.role = RingRole::ExpandedNode;
    RingDraw previous = singleRowAt(0);
    previous.role = RingRole::PreviousNode;
    previous.isAPrevIconOrNode = true;
    RingDraw expanding = singleRowAt(0);
    expanding.role = RingRole::ExpandingNode;
    // With a fade of 0.4 the expanded and previous nodes go out as 1 - 0.4 = 0.6, the reverse of
    // next items. The others stay opaque, and p.blue reaches just the plain item.
    EXPECT_EQ(RingPlacement::color(singleRowAt(0), NodeOpenParameters{}),
              glm::vec4(0.2f, 0.2f, 1.0f, 1));
    EXPECT_EQ(RingPlacement::color(singleRowAt(0), p), glm::vec4(0.2f, 0.2f, 0.7f, 1));
    EXPECT_EQ(RingPlacement::color(selected, p), glm::vec4(0.5f, 0.2f, 0.5f, 1));
    EXPECT_EQ(RingPlacement::color(expanded, p), glm::vec4(0.5f, 0.2f, 0.5f, 0.6f));
    EXPECT_EQ(RingPlacement::color(previous, p), glm::vec4(0.5f, 0.2f, 0.5f, 0.6f));
    EXPECT_EQ(RingPlacement::color(expanding, p), glm::vec4(0.2f, 0.2f, 0.5f, 1));
}

TEST(RingPlacement, BigAndPreviousNodes) {
    NodeOpenParameters p;
    p.bigIconGrowth = 0.3f;
    p.bigIconRise = 0.7f;
    p.bigIconSlide = 0.25f;
    p.bigIconRotate = 1.0f;
    p.shrink = 0.7f;  // ring items only
    RingDraw expanding = singleRowAt(0.5f);
    expanding.role = RingRole::ExpandingNode;
    const RingPlacementResult grow = RingPlacement::place(expanding, p);
    EXPECT_FLOAT_EQ(grow.angle, 1.5f);
    EXPECT_FLOAT_EQ(grow.scale, 1.3f);
    // Growing by 0.3 about the point 0.15 above the origin pushes the origin down by 0.3 * 0.15 =
    // 0.045.
    EXPECT_FLOAT_EQ(grow.height, -0.24f + 0.7f - 0.045f);
    EXPECT_FLOAT_EQ(grow.slideX, -0.25f);

    RingDraw expanded = singleRowAt(turns::kThreeQuarterTurnF);
    expanded.role = RingRole::ExpandedNode;
    expanded.isInSingleRow = false;
    const glm::mat4 big = RingPlacement::modelMatrix(expanded, p, false);
    // The ring centre's 0.85 is cancelled, so the node stands at x 0. At three quarters of a turn
    // the radius points along +z, towards the viewer.
    expectNear(originOf(big), {0.85f - 0.85f, 0.265f, -1.3f + 0.41f});
    // The shape's offset grows with the node: 0.05 * 1.3 = 0.065 below 0.265 gives 0.2.
    expectNear(originOf(RingPlacement::nodeShapeMatrix(big)), {0, 0.2, -0.89f});
    EXPECT_NEAR(scaleOf(big), 1.3f, 1e-6f);
    expectNear(glm::vec3(big[2]) / 1.3f, {0, 0, 1});  // facing the viewer

    RingDraw previous = singleRowAt(4.5f);
    previous.role = RingRole::PreviousNode;
    const RingPlacementResult small = RingPlacement::place(previous, p);
    EXPECT_FLOAT_EQ(small.height, -0.55f);
    EXPECT_FLOAT_EQ(small.scale, 0.3f);
    // The previous node takes radius 0.41 even though the draw is marked as single row, which
    // would otherwise give 0.38.
    EXPECT_FLOAT_EQ(small.radius, 0.41f);
}

TEST(RingPlacement, LabelHangsInFrontOfTheUpperPart) {
    const glm::mat4 model = RingPlacement::modelMatrix(singleRowAt(0), NodeOpenParameters{}, false);
    const glm::mat4 icon = RingPlacement::labelModelMatrix(model, false);
    const glm::mat4 node = RingPlacement::labelModelMatrix(model, true);
    // At angle 0 outward is +x, so the label stands 0.02 in front. It is 0.15 above the origin for
    // an icon and 0.20 for a node.
    expectNear(originOf(icon), {1.25f, -0.09f, -1.3f});
    expectNear(originOf(node), {1.25f, -0.04f, -1.3f});
    EXPECT_NEAR(scaleOf(icon), 0.7f, 1e-6f);
    EXPECT_NEAR(scaleOf(node), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace lumora
