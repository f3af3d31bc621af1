#pragma once
// The torus's GL buffers and its draw: the plain torus strip by strip with the TorusShader,
// leaving out what lies under the textured face, then the face with the TorusTextureShader.
#include <glm/glm.hpp>
#include <vector>

#include "platform/GL.h"
#include "render/MeshTable.h"

namespace lumora {

class ProgramInfo;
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

// What one torus draw needs from the scene.
struct TorusDrawInputs {
    const ProgramInfo* plainProgram = nullptr;  // the TorusShader record
    const ProgramInfo* faceProgram = nullptr;   // the TorusTextureShader record
    glm::mat4 projection{1.0f};
    glm::mat4 modelView{1.0f};
    GLuint faceTexture = 0;
    float faceExtraAlpha = 0;  // the face's "extraAlpha" (stronger while a node opens)
};

class TorusDrawing {
public:
    // Uploads the plain torus and the textured face, each as its own mesh, replacing any
    // earlier upload; needs both programs' attribute locations.
    void upload(const Torus& torus);
    void release();
    bool uploaded() const { return plain_.uploaded(); }

    // The plain torus, then the face: the scene's torus draw.
    void draw(const TorusDrawInputs& inputs) const;
    void drawPlainTorus(const TorusDrawInputs& inputs) const;
    void drawTorusFace(const TorusDrawInputs& inputs) const;

private:
    GLMesh plain_;
    GLMesh face_;
    std::vector<StripRange> plainStrips_;
    std::vector<StripRange> faceStrips_;
};

}  // namespace lumora
