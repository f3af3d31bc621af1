#pragma once
// Class-level state of Menu that every menu shares: the five quads, the plate texture, the
// MenuShader record, the camera pointer and the screen height; reached through
// Menu::classState() and emptied by reset().
#include <array>
#include <glm/glm.hpp>
#include <string>

#include "platform/GL.h"
#include "platform/GLObjects.h"
#include "render/MeshTable.h"

namespace lumora {

class ProgramInfo;

// One quad: a vertex array object with its vertex and index buffer.
using MenuQuad = GLMesh;

enum MenuQuadKind { kPlateQuad = 0, kBlackQuad, kGradientQuad, kGrey50Quad, kGrey75Quad };
inline constexpr int kMenuQuadCount = 5;

struct MenuState {
    std::array<MenuQuad, kMenuQuadCount> quads{};
    GLTexture backgroundTexture;  // decoded when a menu first draws its plate
    std::string platePath;
    bool plateLoadTried = false;
    bool plateOpaque = false;  // every pixel of the plate's picture has alpha 1
    const ProgramInfo* menuProgram = nullptr;
    const glm::mat4* projection = nullptr;
    int screenHeight = 568;  // points; 568 is a tall screen

    void reset() { *this = MenuState{}; }
};

}  // namespace lumora
