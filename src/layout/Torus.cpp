/*
 * Builds the vertex and index arrays of a torus and of a textured patch cut from it.
 * generateVertices() computes the whole surface ring by ring and joins it into closed strips.
 * generateTextureVertices() then copies part of those vertices, adds u and v, and joins the copies
 * into open strips, so the vertices must have been made with the present resolutions. A changed
 * radius, resolution or patch size shows only after the next run.
 */
#include "layout/Torus.h"

#include <cmath>
#include <cstring>

namespace lumora {
namespace {

// The scene's angles take pi as 3.14159: the fraction is doubled in single precision, the
// product taken in double precision and the result rounded to float for cosf/sinf.
float turnAngle(float fraction) {
    const float doubled = 2.0f * fraction;
    return static_cast<float>(static_cast<double>(doubled) * 3.14159);
}

}  // namespace

Torus::Torus(float majorRad, float minorRad, int majorRes, int minorRes)
    : majorRad_(majorRad), minorRad_(minorRad), majorRes_(majorRes), minorRes_(minorRes) {}

void Torus::setFaceNumWidthVertices(int numWidthVertices, int numHeightVertices, int widthOffset,
                                    int heightOffset) {
    textureWidthInVertices_ = numWidthVertices;
    textureHeightInVertices_ = numHeightVertices;
    // The remainder needs resolutions other than zero. With majorRes_ 10, an offset of 12 is
    // stored as 2.
    textureWidthOffset_ = widthOffset % majorRes_;
    textureHeightOffset_ = heightOffset % minorRes_;
}

void Torus::generateVertices() {
    const int M = majorRes_;
    const int m = minorRes_;
    const float R = majorRad_;
    const float r = minorRad_;
    const float s = verticalStretchFactor_;
    vertices_.assign(static_cast<size_t>(M) * m * kFloatsPerVertex, 0.0f);
    for (int i = 0; i < M; ++i) {
        const float theta = turnAngle(static_cast<float>(i) / static_cast<float>(M));
        const float cosTheta = cosf(theta);
        const float sinTheta = sinf(theta);
        for (int j = 0; j < m; ++j) {
            const float phi = turnAngle(static_cast<float>(j) / static_cast<float>(m));
            const float cosPhi = cosf(phi);
            const float sinPhi = sinf(phi);
            float* v = &vertices_[(static_cast<size_t>(i) * m + j) * kFloatsPerVertex];
            // r * cosPhi - R is negative while r < R, so theta 0 lies on the negative x side. With
            // R 3 and r 1, phi 0 gives x = -2, the tube's inner side, and half a turn of phi gives
            // about -4.
            v[0] = cosTheta * (r * cosPhi - R);
            v[1] = s * r * sinPhi;
            v[2] = sinTheta * (r * cosPhi - R);
            v[3] = -cosPhi * cosTheta;
            v[4] = -s * sinPhi;
            v[5] = -cosPhi * sinTheta;
        }
    }
    generateTorusIndices();
}

void Torus::generateTorusIndices() {
    const int M = majorRes_;
    const int m = minorRes_;
    numVerticesPerTriangleStrip_ = 2 * m + 2;
    indices_.assign(static_cast<size_t>(M) * numVerticesPerTriangleStrip_, 0);
    for (int i = 0; i < M; ++i) {
        uint32_t* strip = &indices_[static_cast<size_t>(i) * numVerticesPerTriangleStrip_];
        for (int j = 0; j <= m; ++j) {
            // The step j = m wraps to 0 and closes the tube; the last strip joins ring M - 1 to
            // ring 0. With M = m = 10 a strip has 22 indices, and strip 9 begins 90, 0.
            strip[2 * j] = static_cast<uint32_t>(j % m + m * (i % M));
            strip[2 * j + 1] = static_cast<uint32_t>(j % m + m * ((i + 1) % M));
        }
    }
}

void Torus::generateTextureVertices() {
    const int W = textureWidthInVertices_;
    const int H = textureHeightInVertices_;
    textureVertices_.assign(static_cast<size_t>(W + 1) * (H + 1) * kFloatsPerTextureVertex, 0.0f);
    for (int i = 0; i <= W; ++i) {
        // The patch may cross the seam: with majorRes_ 10, offset 8 and W 4 it takes rings 8, 9,
        // 0, 1, 2.
        const int ring = (i + textureWidthOffset_) % majorRes_;
        for (int j = 0; j <= H; ++j) {
            const int tube = (j + textureHeightOffset_) % minorRes_;
            const float* source =
                &vertices_[(static_cast<size_t>(ring) * minorRes_ + tube) * kFloatsPerVertex];
            float* v =
                &textureVertices_[(static_cast<size_t>(i) * (H + 1) + j) * kFloatsPerTextureVertex];
            std::memcpy(v, source, kFloatsPerVertex * sizeof(float));
            // u and v fall from 1 to 0 across the patch; as divisors, W and H must be at least 1.
            v[6] = 1.0f - static_cast<float>(i) / static_cast<float>(W);
            v[7] = 1.0f - static_cast<float>(j) / static_cast<float>(H);
        }
    }
    generateFaceIndices();
}

void Torus::generateFaceIndices() {
    const int W = textureWidthInVertices_;
    const int H = textureHeightInVertices_;
    numTextureVerticesPerTriangleStrip_ = 2 * H + 2;
    textureIndices_.assign(static_cast<size_t>(W) * numTextureVerticesPerTriangleStrip_, 0);
    for (int i = 0; i < W; ++i) {
        uint32_t* strip =
            &textureIndices_[static_cast<size_t>(i) * numTextureVerticesPerTriangleStrip_];
        for (int j = 0; j <= H; ++j) {
            // Nothing wraps here, because the patch has its own H + 1 vertices for each ring it
            // takes. With H 3, strip 1 begins 4, 8.
            strip[2 * j] = static_cast<uint32_t>(i * (H + 1) + j);
            strip[2 * j + 1] = static_cast<uint32_t>((i + 1) * (H + 1) + j);
        }
    }
}

}  // namespace lumora
