#include <gtest/gtest.h>

#include <array>

#include "layout/Torus.h"

using namespace lumora;

namespace {

// The torus the scene builds at start-up.
Torus sceneTorus() {
    Torus torus(1.25f, 1.05f, 40, 100);
    torus.setFaceNumWidthVertices(20, 10, 24, 95);
    torus.generateVertices();
    torus.generateTextureVertices();
    return torus;
}

const float* vertex(const Torus& torus, int ring, int tube) {
    return &torus.vertices()[(ring * torus.minorRes() + tube) * Torus::kFloatsPerVertex];
}

const float* faceVertex(const Torus& torus, int i, int j) {
    const int perColumn = torus.textureHeightInVertices() + 1;
    return &torus.textureVertices()[(i * perColumn + j) * Torus::kFloatsPerTextureVertex];
}

}  // namespace

TEST(Torus, SceneTorusHasTheExpectedCountsAndStrips) {
    Torus torus = sceneTorus();
    EXPECT_EQ(torus.numVertices(), 4000);
    EXPECT_EQ(torus.numIndices(), 8080);
    EXPECT_EQ(torus.numVerticesPerTriangleStrip(), 202);
    EXPECT_EQ(torus.numTextureVertices(), 231);
    EXPECT_EQ(torus.numTextureIndices(), 440);
    EXPECT_EQ(torus.numTextureVerticesPerTriangleStrip(), 22);
    EXPECT_EQ(torus.textureWidthOffset(), 24);
    EXPECT_EQ(torus.textureHeightOffset(), 95);
}

TEST(Torus, StripsJoinNeighbouringRingsCloseOnThemselvesAndTheLastRingJoinsTheFirst) {
    Torus torus = sceneTorus();
    const auto& indices = torus.indices();
    const int S = torus.numVerticesPerTriangleStrip();
    // Ring 3: starts at vertex 300 joined to 400, ends where it started.
    EXPECT_EQ(indices[3 * S + 0], 300u);
    EXPECT_EQ(indices[3 * S + 1], 400u);
    EXPECT_EQ(indices[3 * S + 2], 301u);
    EXPECT_EQ(indices[3 * S + 199], 499u);
    EXPECT_EQ(indices[3 * S + 200], 300u);
    EXPECT_EQ(indices[3 * S + 201], 400u);
    // Ring 39 joins ring 0.
    EXPECT_EQ(indices[39 * S + 0], 3900u);
    EXPECT_EQ(indices[39 * S + 1], 0u);
    EXPECT_EQ(indices[40 * S - 1], 0u);
}

TEST(Torus, FaceWrapsPastTheTubeSeamAndCopiesTheTorusVertices) {
    Torus torus = sceneTorus();
    // Face rows j = 0..10 lie on tube positions 95..99, 0..5; columns on rings 24..44 mod 40.
    const std::array<int, 11> tubePositions = {95, 96, 97, 98, 99, 0, 1, 2, 3, 4, 5};
    for (int i : {0, 7, 16, 20}) {
        for (int j = 0; j <= 10; ++j) {
            const float* face = faceVertex(torus, i, j);
            const float* source = vertex(torus, (24 + i) % 40, tubePositions[j]);
            for (int k = 0; k < Torus::kFloatsPerVertex; ++k) {
                ASSERT_EQ(face[k], source[k]) << "face (" << i << ", " << j << ") float " << k;
            }
        }
    }
}

TEST(Torus, FaceTextureCoordinatesRunFromOneToZero) {
    Torus torus = sceneTorus();
    struct Case {
        int i, j;
        float u, v;
    };
    for (const Case& c : {Case{0, 0, 1.0f, 1.0f}, Case{20, 10, 0.0f, 0.0f}, Case{5, 4, 0.75f, 0.6f},
                          Case{20, 0, 0.0f, 1.0f}}) {
        const float* face = faceVertex(torus, c.i, c.j);
        EXPECT_FLOAT_EQ(face[6], c.u) << c.i << ", " << c.j;
        EXPECT_FLOAT_EQ(face[7], c.v) << c.i << ", " << c.j;
    }
}

TEST(Torus, FaceStripsJoinNeighbouringColumns) {
    Torus torus = sceneTorus();
    const auto& indices = torus.textureIndices();
    // Strip 2 joins column 2 (vertices 22..32) to column 3 (33..43).
    EXPECT_EQ(indices[2 * 22 + 0], 22u);
    EXPECT_EQ(indices[2 * 22 + 1], 33u);
    EXPECT_EQ(indices[2 * 22 + 20], 32u);
    EXPECT_EQ(indices[2 * 22 + 21], 43u);
    EXPECT_EQ(indices.back(), 230u);
}

TEST(Torus, FaceOffsetsAreStoredModuloTheResolutions) {
    Torus torus(1.25f, 1.05f, 40, 100);
    torus.setFaceNumWidthVertices(20, 10, 45, 105);
    EXPECT_EQ(torus.textureWidthOffset(), 5);
    EXPECT_EQ(torus.textureHeightOffset(), 5);
}

TEST(Torus, VerticesAndNormalsFollowTheTubeWithPiTakenAs3_14159) {
    // cos(0.5 * 2 * 3.14159 rounded to float), as the scene's quarter turn gives it.
    const float quarterCos = 1.2675908e-6f;
    struct Case {
        int ring, tube;
        float stretch;
        std::array<float, 6> expected;  // position, normal
    };
    const Case cases[] = {
        {0, 0, 1.0f, {-0.2f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f}},
        // A quarter turn round the axis: the tube's inner rim lies on -z (x off zero by the
        // rounded pi).
        {10, 0, 1.0f, {-0.2f * quarterCos, 0.0f, -0.2f, -quarterCos, 0.0f, -1.0f}},
        // The top of the tube, a quarter of the way round it.
        {0, 25, 1.0f, {-1.25f, 1.05f, 0.0f, 0.0f, -1.0f, 0.0f}},
        // The stretch scales y and the normal's y, which is not renormalised.
        {0, 25, 2.0f, {-1.25f, 2.1f, 0.0f, 0.0f, -2.0f, 0.0f}},
        // Half way round both circles: the outer rim on the far side.
        {20, 50, 1.0f, {2.3f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Torus torus(1.25f, 1.05f, 40, 100);
        torus.setVerticalStretchFactor(c.stretch);
        torus.generateVertices();
        const float* v = vertex(torus, c.ring, c.tube);
        for (int k = 0; k < 6; ++k) {
            EXPECT_NEAR(v[k], c.expected[k], 1e-5)
                << "vertex (" << c.ring << ", " << c.tube << ") float " << k;
        }
    }
    // The rounded pi shows at the quarter turn, where a true pi would give almost exactly 0.
    Torus torus(1.25f, 1.05f, 40, 100);
    torus.generateVertices();
    EXPECT_NEAR(vertex(torus, 10, 0)[0], -0.2f * quarterCos, 1e-9);
}
