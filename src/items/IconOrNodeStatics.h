#pragma once
// IconOrNode's class-level state: one copy that every item shares, reached through
// IconOrNode::classState() and emptied by reset() (no GL call for what was never made).
#include <glm/glm.hpp>
#include <mutex>
#include <string>
#include <vector>

#include "layout/NodeOpenAnimation.h"
#include "platform/GL.h"
#include "platform/GLObjects.h"
#include "render/MeshTable.h"

namespace lumora {

class Host;
class ProgramInfo;

struct IconOrNodeStatics {
    Host* host = nullptr;
    bool tallScreen = false;
    // Bundle identifiers of the apps being downloaded, kept by the hook layer.
    std::vector<std::string> downloadingIcons;
    GLMesh iconFace;   // icon mesh object 1: position, normal, texture coordinates
    GLMesh iconFrame;  // icon mesh object 0: position, normal, vertex colour
    GLTexture defaultIconTexture;
    std::mutex lock;  // the class lock, held while the default texture is made
    glm::mat4 projectionMatrix{1.0f};
    const ProgramInfo* nodeProgram = nullptr;
    const ProgramInfo* iconProgram = nullptr;
    const ProgramInfo* textLabelProgram = nullptr;
    NodeOpenParameters nodeOpen;

    // Back to the state at load: GL objects deleted, pointers and parameters cleared.
    void reset();
};

}  // namespace lumora
