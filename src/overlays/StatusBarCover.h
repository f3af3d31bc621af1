#pragma once
// The status bar cover: a plain strip over the top 20 points of the portrait screen that
// slides in while an app launches and out again on a touch. Both generations make it and
// advance it every frame; only the 6 generation expands it and draws it.
#include <glm/glm.hpp>
#include <memory>

#include "base/PropertyList.h"
#include "overlaymodel/CoverMotion.h"
#include "render/MeshTable.h"

namespace lumora {

class ProgramInfo;

class StatusBarCover {
public:
    struct ClassState {
        const ProgramInfo* statusBarCoverProgram = nullptr;
        glm::mat4 projection{1.0f};  // 320 x 480 points, y down from the top edge
        GLMesh strip;
        std::unique_ptr<StatusBarCover> sharedStatusBarCover;

        void reset() { *this = ClassState{}; }
    };
    static ClassState& classState();

    static StatusBarCover& sharedStatusBarCover();
    static void setupVerticesAndIndices();
    static void cleanupVerticesAndIndices();
    static void setProgramInfosWithStatusBarCoverProgramInfo(const ProgramInfo* program);
    // Whether this generation expands and draws the cover (the 6 generation).
    static bool isDrivenInThisGeneration();

    void update(float dt) { motion_.update(dt); }
    void display() const;
    void expand() { motion_.expand(); }
    void contract() { motion_.contract(); }
    void expandInstantly() { motion_.expandInstantly(); }
    void contractInstantly() { motion_.contractInstantly(); }
    bool isExpandingOrContracting() const { return motion_.isExpandingOrContracting(); }

    const CoverMotion& motion() const { return motion_; }
    // _expansion and _status.
    void writeState(PlistDict& state) const;

private:
    CoverMotion motion_;
};

}  // namespace lumora
