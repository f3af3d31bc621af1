#pragma once
// The torus's GL buffers and its draw calls: the plain torus strip by strip, leaving out what
// lies under the textured face, then the face.
#include <array>
#include <vector>

#include "platform/GL.h"

namespace lumora {

class Torus;

// A run of triangle-strip indices: offset and count, both in indices.
struct StripRange {
    int offset;
    int count;
    bool operator==(const StripRange&) const = default;
};

// The strips of the plain torus that the face does not cover, in drawing order.
std::vector<StripRange> plainTorusStrips(const Torus& torus);
// The face's strips.
std::vector<StripRange> torusFaceStrips(const Torus& torus);

class TorusDrawing {
public:
    // Entry 0 holds the plain torus, entry 1 the textured face; each vertex array object owns
    // the vertex and index buffer of its entry.
    void upload(const Torus& torus);
    void release();
    // With the program and its uniforms already set.
    void drawPlain() const;
    void drawFace() const;

    const std::array<GLuint, 2>& vertexArrays() const { return _vertexArray; }

private:
    std::array<GLuint, 2> _vertexArray{};
    std::array<GLuint, 2> _vertexBuffer{};
    std::array<GLuint, 2> _indexBuffer{};
    std::vector<StripRange> plainStrips_;
    std::vector<StripRange> faceStrips_;
};

}  // namespace lumora
