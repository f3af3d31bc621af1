#pragma once
// The fourteen shader program records of the home scene, named like the controller's fields
// (`_torusProgramInfo` is `torus`, ...). The controller owns one ScenePrograms and hands
// pointers to its records to the drawing classes, so the records must not move afterwards.
#include <array>
#include <string>

#include "render/ProgramInfo.h"

namespace lumora {

struct ScenePrograms {
    ProgramInfo torus;
    ProgramInfo node;
    ProgramInfo icon;
    ProgramInfo textLabel;
    ProgramInfo menu;
    ProgramInfo torusTexture;
    ProgramInfo dock;
    ProgramInfo statusBarCover;
    ProgramInfo timeDisplay;
    ProgramInfo tab;
    ProgramInfo tabExtras;
    ProgramInfo boxTexture;
    ProgramInfo boxSubTexture;
    ProgramInfo infoBar;

    static constexpr size_t kCount = 14;
    // The records in creation and loading order.
    std::array<ProgramInfo*, kCount> inLoadOrder();
};

// The records with their attribute and uniform names and table slots; no GL work.
ScenePrograms createScenePrograms();
// Compiles and links every program in order; a failing program is logged and skipped.
// Answers how many loaded.
int loadScenePrograms(ScenePrograms& programs, const std::string& resourceDirectory);
int loadScenePrograms(ScenePrograms& programs);
// Deletes the GL programs (names 0 are skipped) and clears the records' program names; the
// records also delete their programs when they go.
void deleteScenePrograms(ScenePrograms& programs);

}  // namespace lumora
