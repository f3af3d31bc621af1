/*
 * Checks how a torus is cut into strips around its face, as offsets and counts into its index
 * lists. sceneTorus varies just the face's height offset: at 95 the face crosses the seam of the
 * tube, at 40 it lies inside.
 */
#include <gtest/gtest.h>

#include "layout/Torus.h"
#include "render/TorusDrawing.h"

using namespace lumora;

namespace {

Torus sceneTorus(int heightOffset) {
    Torus torus(1.25f, 1.05f, 40, 100);
    torus.setFaceNumWidthVertices(20, 10, 24, heightOffset);
    torus.generateVertices();
    torus.generateTextureVertices();
    return torus;
}

}  // namespace

// A whole ring has 202 indices, two for each of 101 tube positions. The face covers ten segments
// from 95, so it ends at 105 - 100 = 5 and leaves 90 segments: 2 * 91 = 182 indices.
TEST(TorusStrips, FaceRingsPastTheSeamAreOneStripFromTubePositionFive) {
    Torus torus = sceneTorus(95);
    std::vector<StripRange> strips = plainTorusStrips(torus);
    ASSERT_EQ(strips.size(), 40u);
    // The 20 rings without the face come first, from ring 44 mod 40 = 4 on.
    EXPECT_EQ(strips[0], (StripRange{4 * 202, 202}));
    EXPECT_EQ(strips[19], (StripRange{23 * 202, 202}));
    for (int i = 0; i < 20; ++i) {
        // Rings wrap as well: i = 16 gives (24 + 16) % 40 = 0.
        EXPECT_EQ(strips[20 + i], (StripRange{((24 + i) % 40) * 202 + 2 * 5, 182})) << i;
    }
}

// The face spans positions 40 to 50, so one strip runs from 0 to 40 (82 indices) and the other
// from 50 to 100 (102 indices).
TEST(TorusStrips, FaceInsideTheTubeSplitsEachFaceRingInTwo) {
    Torus torus = sceneTorus(40);
    std::vector<StripRange> strips = plainTorusStrips(torus);
    ASSERT_EQ(strips.size(), 20u + 40u);
    EXPECT_EQ(strips[20], (StripRange{24 * 202, 2 + 2 * 40}));
    EXPECT_EQ(strips[21], (StripRange{24 * 202 + 2 * 50, 2 + 2 * 50}));
}

TEST(TorusStrips, FaceStripsCoverEveryFaceIndexOnce) {
    Torus torus = sceneTorus(95);
    std::vector<StripRange> strips = torusFaceStrips(torus);
    ASSERT_EQ(strips.size(), 20u);
    EXPECT_EQ(strips.back(), (StripRange{19 * 22, 22}));
    EXPECT_EQ(strips.back().offset + strips.back().count, torus.numTextureIndices());
}
