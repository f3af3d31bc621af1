/*
 * Holds the torus in GL buffers and draws it as ranges of triangle-strip indices. The strip
 * functions work out the ranges from the torus's resolution and the place of its face; upload
 * stores them next to the buffers, and the two draw methods walk them. A GL context must be
 * current, and upload has to come before drawing.
 */
#include "scene/TorusDrawing.h"

#include "render/MeshTable.h"
#include "render/ProgramInfo.h"
#include "render/Torus.h"

namespace lumora {
namespace {

// With an element buffer bound, glDrawElements reads its pointer argument as a byte offset into
// that buffer.
const void* byteOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

void drawStrips(const std::vector<StripRange>& strips) {
    for (const StripRange& strip : strips) {
        glDrawElements(GL_TRIANGLE_STRIP, strip.count, GL_UNSIGNED_INT,
                       byteOffset(size_t(strip.offset) * sizeof(uint32_t)));
    }
}

}  // namespace

// The first loop starts just past the face and wraps round. With M = 10, W = 3 and wo = 8 it
// covers rings 1 to 7, and the second loop takes rings 8, 9 and 0.
std::vector<StripRange> plainTorusStrips(const Torus& torus) {
    const int M = torus.majorRes();
    const int m = torus.minorRes();
    const int S = torus.numVerticesPerTriangleStrip();
    const int W = torus.textureWidthInVertices();
    const int H = torus.textureHeightInVertices();
    const int wo = torus.textureWidthOffset();
    const int ho = torus.textureHeightOffset();
    std::vector<StripRange> strips;
    // Rings that carry no face.
    for (int i = 0; i <= M - W - 1; ++i) strips.push_back({((i + wo + W) % M) * S, S});
    // Rings that carry the face: only the tube positions outside it.
    for (int i = 0; i < W; ++i) {
        const int r = ((wo + i) % M) * S;
        // Each tube position has two indices, so k quads need 2 + 2k. With m = 20, ho = 5 and H =
        // 6 the face ends before the seam, leaving 12 indices from r and 20 from r + 22.
        if (ho + H < m) {
            strips.push_back({r, 2 + 2 * ho});
            strips.push_back({r + 2 * (ho + H), 2 + 2 * (m - ho - H)});
        } else {
            // Here the face reaches or crosses the seam, so one run is left. With m = 20, ho = 16
            // and H = 6 it starts at position 2 and takes 30 indices.
            strips.push_back({r + 2 * ((ho + H) % m), 2 + 2 * (m - H)});
        }
    }
    return strips;
}

std::vector<StripRange> torusFaceStrips(const Torus& torus) {
    const int n = torus.numTextureVerticesPerTriangleStrip();
    std::vector<StripRange> strips;
    for (int i = 0; i < torus.textureWidthInVertices(); ++i) strips.push_back({i * n, n});
    return strips;
}

void TorusDrawing::upload(const Torus& torus) {
    // Frees the buffers of an earlier upload, whose names would otherwise be lost.
    release();
    glGenVertexArraysOES(2, _vertexArray.data());
    glGenBuffers(2, _vertexBuffer.data());
    glGenBuffers(2, _indexBuffer.data());

    glBindVertexArrayOES(_vertexArray[0]);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(torus.vertices().size() * sizeof(float)),
                 torus.vertices().data(), GL_STATIC_DRAW);
    // The element buffer binding is part of the vertex array's state, so it must be made while
    // that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer[0]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(torus.indices().size() * sizeof(uint32_t)),
                 torus.indices().data(), GL_STATIC_DRAW);
    // Two groups of three floats make a stride of 24 bytes.
    enableVertexAttributes({{attributes[0], 3, 0}, {attributes[1], 3, 12}}, 24);
    glBindVertexArrayOES(0);

    glBindVertexArrayOES(_vertexArray[1]);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer[1]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(torus.textureVertices().size() * sizeof(float)),
                 torus.textureVertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 GLsizeiptr(torus.textureIndices().size() * sizeof(uint32_t)),
                 torus.textureIndices().data(), GL_STATIC_DRAW);
    enableVertexAttributes({{attributes[13], 3, 0}, {attributes[14], 3, 12}, {attributes[15], 2, 24}},
                           32);
    glBindVertexArrayOES(0);

    plainStrips_ = plainTorusStrips(torus);
    faceStrips_ = torusFaceStrips(torus);
}

void TorusDrawing::release() {
    // A zero name means nothing is held, so release may be called before an upload or twice in a
    // row.
    if (_vertexArray[0] == 0) return;
    glDeleteVertexArraysOES(2, _vertexArray.data());
    glDeleteBuffers(2, _vertexBuffer.data());
    glDeleteBuffers(2, _indexBuffer.data());
    _vertexArray = _vertexBuffer = _indexBuffer = {};
}

void TorusDrawing::drawPlain() const {
    // This array stays bound afterwards; drawFace binds its own and then unbinds.
    glBindVertexArrayOES(_vertexArray[0]);
    drawStrips(plainStrips_);
}

void TorusDrawing::drawFace() const {
    glBindVertexArrayOES(_vertexArray[1]);
    drawStrips(faceStrips_);
    glBindVertexArrayOES(0);
}

}  // namespace lumora
