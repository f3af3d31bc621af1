#pragma once
// Class-level state of TextLabel that every label shares, reached through
// TextLabel::classState() and emptied by reset().
#include "fonts/GlyphSheet.h"
#include "platform/GL.h"
#include "platform/GLObjects.h"
#include "render/MeshTable.h"

namespace lumora {

class ProgramInfo;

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

    GLMesh quad;
    const ProgramInfo* textProgram = nullptr;
    GLTexture glyphSheetTexture;
    GlyphCells glyphCells = GlyphCells::fromTable();  // of the loaded sheet

    void reset() { *this = TextLabelState{}; }
};

}  // namespace lumora
