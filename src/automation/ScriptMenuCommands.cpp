// Script commands that reach the scene's menus directly.
#include "automation/ScriptRunner.h"
#include "scene/LumoraViewController.h"

namespace lumora {

// Stands in for the info bar's settings button: the settings menu opens over the scene.
ScriptRunner::Step ScriptRunner::runSettings(const ScriptCommand& command, double) {
    LumoraViewController* controller = LumoraViewController::lastLumoraViewController();
    if (!controller || controller->menuMode() != MenuMode::None) {
        fail(command, "the settings menu opens only over the scene");
        return doneAtOnce();
    }
    controller->openSettingsMenu();
    return doneForThisFrame();
}

}  // namespace lumora
