/*
 * Draws the torus as two meshes, with the plain one leaving a gap where the textured face goes.
 * The strip functions turn the torus's grid measures into index ranges; upload() stores these
 * beside the meshes they belong to, and the draws replay them one call per range. Drawing needs an
 * upload that has not been released since.
 */
#include "render/TorusDrawing.h"

#include "layout/Torus.h"
#include "platform/GLStateScope.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"

namespace lumora {
namespace {

const void* byteOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void drawStrips(const std::vector<StripRange>& strips) {
    for (const StripRange& strip : strips) {
        // The ranges count indices, but GL wants a byte offset into the bound index buffer: offset
        // 26 becomes 104.
        glDrawElements(GL_TRIANGLE_STRIP, strip.count, GL_UNSIGNED_INT,
                       byteOffset(size_t(strip.offset) * sizeof(uint32_t)));
    }
}

}  // namespace

// Each ring owns S consecutive indices, two per tube position, so ring k starts at k * S. Both
// directions wrap around: with M = 10, W = 3 and wo = 8, the face lies on rings 8, 9 and 0, and
// the full strips are rings 1 to 7.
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
        // The face ends before the tube's seam, so the rest of the ring falls into two pieces.
        // With m = 12, ho = 4 and H = 3, they are 10 indices from r and 12 from r + 14. The extra
        // 2 is the pair that closes a strip's last quad.
        if (ho + H < m) {
            strips.push_back({r, 2 + 2 * ho});
            strips.push_back({r + 2 * (ho + H), 2 + 2 * (m - ho - H)});
        } else {
            // The face reaches or crosses the seam, so what remains is one piece. With m = 12, ho
            // = 10 and H = 4, it starts at position 2 and has 18 indices, covering positions 2 to
            // 10.
            strips.push_back({r + 2 * ((ho + H) % m), 2 + 2 * (m - H)});
        }
    }
    return strips;
}

// The face has its own index buffer holding nothing else, so its strips follow each other from 0
// without wrapping.
std::vector<StripRange> torusFaceStrips(const Torus& torus) {
    const int n = torus.numTextureVerticesPerTriangleStrip();
    std::vector<StripRange> strips;
    for (int i = 0; i < torus.textureWidthInVertices(); ++i) strips.push_back({i * n, n});
    return strips;
}

void TorusDrawing::upload(const Torus& torus) {
    release();
    constexpr int kFloatBytes = sizeof(float);
    plain_ =
        uploadIndexedMesh(torus.vertices(), torus.indices(),
                          {{attributeLocation(AttributeSlot::TorusPosition), 3, 0},
                           {attributeLocation(AttributeSlot::TorusNormal), 3, 3 * kFloatBytes}},
                          6 * kFloatBytes);
    face_ = uploadIndexedMesh(
        torus.textureVertices(), torus.textureIndices(),
        {{attributeLocation(AttributeSlot::TorusTexturePosition), 3, 0},
         {attributeLocation(AttributeSlot::TorusTextureNormal), 3, 3 * kFloatBytes},
         {attributeLocation(AttributeSlot::TorusTextureTexCoordIn), 2, 6 * kFloatBytes}},
        8 * kFloatBytes);
    plainStrips_ = plainTorusStrips(torus);
    faceStrips_ = torusFaceStrips(torus);
}

// The strip lists stay behind; the next upload() replaces them.
void TorusDrawing::release() {
    plain_ = {};
    face_ = {};
}

// The camera stands inside the tube, so only the tube's inner side (its back faces) can show:
// the front faces are culled. Both shaders write opaque colours, so blending is off.
void TorusDrawing::draw(const TorusDrawInputs& inputs) const {
    const GLStateScope insideOnly({.blend = false, .cullFace = true, .cullFaceMode = GL_FRONT});
    drawPlainTorus(inputs);
    drawTorusFace(inputs);
}

void TorusDrawing::drawPlainTorus(const TorusDrawInputs& inputs) const {
    // This must come before the uniform lookups: program() may run a deferred build, which is what
    // fills in those locations. With a null record, the program already in use is kept.
    if (inputs.plainProgram) glUseProgram(inputs.plainProgram->program());
    setModelViewProjection(uniformLocation(UniformSlot::TorusModelViewProjectionMatrix),
                           inputs.projection * inputs.modelView);
    setUniformMatrix3(uniformLocation(UniformSlot::TorusNormalMatrix),
                      normalMatrixFor(inputs.modelView));
    glBindVertexArrayOES(plain_.vertexArray.get());
    drawStrips(plainStrips_);
}

void TorusDrawing::drawTorusFace(const TorusDrawInputs& inputs) const {
    if (inputs.faceProgram) glUseProgram(inputs.faceProgram->program());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, inputs.faceTexture);
    glUniform1i(uniformLocation(UniformSlot::TorusTextureTexture), 0);
    setModelViewProjection(uniformLocation(UniformSlot::TorusTextureModelViewProjectionMatrix),
                           inputs.projection * inputs.modelView);
    setUniformMatrix3(uniformLocation(UniformSlot::TorusTextureNormalMatrix),
                      normalMatrixFor(inputs.modelView));
    glUniform1f(uniformLocation(UniformSlot::TorusTextureExtraAlpha), inputs.faceExtraAlpha);
    glBindVertexArrayOES(face_.vertexArray.get());
    drawStrips(faceStrips_);
    // Unbound so that later buffer or attribute calls can't alter the face's vertex array.
    glBindVertexArrayOES(0);
}

}  // namespace lumora
