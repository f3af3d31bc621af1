#pragma once
// Class-level state of Menu that every menu shares: the five quads, the plate texture, the
// MenuShader record, the camera pointer and the screen height; and the MenuShader's slots in
// the process-wide location tables.
#include <array>
#include <glm/glm.hpp>

#include "platform/GL.h"

namespace lumora {

class ProgramInfo;

namespace menu_slots {
inline constexpr int kPosition = 19, kNormal = 20, kTexCoordIn = 21, kColor = 22;
inline constexpr int kModelViewProjectionMatrix = 31, kNormalMatrix = 32, kAlpha = 33,
                     kTexture = 34, kIsTextured = 35;
}  // namespace menu_slots

// One quad: a vertex array object owning its vertex and index buffer.
struct MenuQuad {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
};

enum MenuQuadKind { kPlateQuad = 0, kBlackQuad, kGradientQuad, kGrey50Quad, kGrey75Quad };
inline constexpr int kMenuQuadCount = 5;

struct MenuState {
    std::array<MenuQuad, kMenuQuadCount> quads{};
    GLuint backgroundTexture = 0;
    const ProgramInfo* menuProgram = nullptr;
    const glm::mat4* projection = nullptr;
    int screenHeight = 568;  // points; 568 is a tall screen
};

MenuState& menuState();

}  // namespace lumora
