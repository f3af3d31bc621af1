/*
 * Checks three helpers of IconOrNode that need no instance: the progress text, the lookup of a
 * node shape's second piece and the blackening of translucent pixels.
 */
#include <gtest/gtest.h>

#include "items/IconOrNode.h"

namespace lumora {
namespace {

TEST(IconOrNode, ProgressTextTruncates) {
    EXPECT_EQ(IconOrNode::progressText(0), "0%");
    EXPECT_EQ(IconOrNode::progressText(0.427f), "42%");
    // The float nearest 0.42 lies just below it. Multiplied by 100 in float it rounds to 42, but
    // in double it would stay under 42 and truncate to 41. The same holds for 0.29.
    EXPECT_EQ(IconOrNode::progressText(0.42f), "42%");
    EXPECT_EQ(IconOrNode::progressText(0.29f), "29%");
    EXPECT_EQ(IconOrNode::progressText(0.999f), "99%");
    EXPECT_EQ(IconOrNode::progressText(1.0f), "100%");
}

TEST(IconOrNode, SecondPiecesOfNodeShapes) {
    EXPECT_EQ(IconOrNode::otherPieceIdentifierForShape(43), 202);
    EXPECT_EQ(IconOrNode::otherPieceIdentifierForShape(44), -1);
    EXPECT_EQ(IconOrNode::otherPieceIdentifierForShape(126), 213);
    EXPECT_EQ(IconOrNode::otherPieceIdentifierForShape(186), 225);
    EXPECT_EQ(IconOrNode::otherPieceIdentifierForShape(0), -1);
    EXPECT_EQ(IconOrNode::otherPieceIdentifierForShape(201), -1);
    // Counting over the whole range also catches a shape not named above that gains or loses its
    // second piece; -1 means it has none.
    int withSecondPiece = 0;
    for (int shape = 0; shape < IconOrNode::kShapeCount; ++shape) {
        withSecondPiece += IconOrNode::otherPieceIdentifierForShape(shape) >= 0 ? 1 : 0;
    }
    EXPECT_EQ(withSecondPiece, 24);  // objects 202 to 225, one each
}

TEST(IconOrNode, DefaultPictureIsOpaqueOnBlack) {
    Image image(3, 1);
    // Alpha 254 is the edge case: anything short of 255 turns into opaque black instead of being
    // blended.
    const uint8_t pixels[] = {10, 20, 30, 255, 10, 20, 30, 254, 200, 200, 200, 0};
    std::copy(std::begin(pixels), std::end(pixels), image.rgba.begin());
    IconOrNode::blackenTranslucentPixels(image);
    const std::vector<uint8_t> expected{10, 20, 30, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    EXPECT_EQ(image.rgba, expected);
}

}  // namespace
}  // namespace lumora
