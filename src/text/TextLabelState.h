#pragma once
// Class-level state of TextLabel that every label shares, and the TextShader's slots in the
// process-wide location tables.
#include "platform/GL.h"

namespace lumora {

class ProgramInfo;

namespace text_slots {
inline constexpr int kPosition = 10, kNormal = 11, kTexCoordIn = 12;
inline constexpr int kModelViewProjectionMatrix = 15, kNormalMatrix = 16, kTextColor = 17,
                     kAlpha = 18, kTexOffset = 19, kTexScale = 20, kTexture = 21, kFade = 22;
}  // namespace text_slots

struct TextLabelState {
    // The text quad: top-left origin, 1 unit right and 1 down; position, normal, texture
    // coordinate per vertex.
    static constexpr GLfloat kQuadVertices[32] = {
        0, 0,  0, 0, 0, 1, 0, 0,  //
        1, 0,  0, 0, 0, 1, 1, 0,  //
        0, -1, 0, 0, 0, 1, 0, 1,  //
        1, -1, 0, 0, 0, 1, 1, 1,
    };
    static constexpr GLuint kQuadIndices[4] = {0, 1, 2, 3};

    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    const ProgramInfo* textProgram = nullptr;
    GLuint glyphSheetTexture = 0;
};

TextLabelState& textLabelState();

}  // namespace lumora
