#pragma once
// IconOrNode's class-level state: one copy that every item shares.
#include <glm/glm.hpp>
#include <mutex>
#include <string>
#include <vector>

#include "items/NodeOpenAnimation.h"
#include "platform/GL.h"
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
    GLuint defaultIconTexture = 0;
    std::mutex lock;  // the class lock, held while the default texture is made
    glm::mat4 projectionMatrix{1.0f};
    const ProgramInfo* nodeProgram = nullptr;
    const ProgramInfo* iconProgram = nullptr;
    const ProgramInfo* textLabelProgram = nullptr;
    NodeOpenParameters nodeOpen;
};

IconOrNodeStatics& iconOrNodeStatics();

// The shader inputs' slots in the process-wide location tables (render/ProgramInfo.h).
namespace item_slots {
// NodeShader
inline constexpr int kNodePosition = 2, kNodeNormal = 3;
inline constexpr int kNodeMvp = 2, kNodeNormalMatrix = 3, kNodeInputColor = 4, kNodeLighten = 5;
// IconShader
inline constexpr int kIconPosition = 4, kIconNormal = 5, kIconTexCoordIn = 6, kIconColor = 7;
inline constexpr int kIconMvp = 6, kIconNormalMatrix = 7, kIconInputColor = 8, kIconIsFront = 9,
                     kIconTexOffset = 10, kIconTexScale = 11, kIconTexture = 12;
// TextShader (the label's other inputs are set by TextLabel)
inline constexpr int kTextNormalMatrix = 16, kTextColor = 17, kTextAlpha = 18, kTextFade = 22;
}  // namespace item_slots

}  // namespace lumora
