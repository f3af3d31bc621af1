/*
 * Defines which script commands exist and finds one by name. The parser takes the argument kinds,
 * counts, allowed first words and number limits from the entry, and the entry's member pointer
 * leads to the ScriptRunner step that plays the command. A new command therefore needs a row here
 * and a handler in the runner.
 */
#include "automation/ScriptCommands.h"

#include <algorithm>

namespace lumora {

const ScriptCommandInfo* findScriptCommand(const std::string& name) {
    using R = ScriptRunner;
    // Built on the first call and kept until the program ends, so returned pointers stay valid.
    // Values follow the field order of ScriptCommandInfo, and a row that leaves out the last one
    // gets the general limit of 1e6. The download row, with true and 1, accepts fractions from 0
    // to 1.
    static const std::vector<ScriptCommandInfo> table = {
        // Time and output.
        {"wait", "n", 1, {}, true, &R::runWait},
        {"settle", "", 0, {}, false, &R::runSettle},
        {"clock", "w", 1, {}, false, &R::runClock},
        {"screenshot", "w", 1, {}, false, &R::runScreenshot},
        {"dump", "w", 1, {}, false, &R::runDump},
        // Touches, buttons and keys.
        {"tap", "nn", 2, {}, false, &R::runTap},
        {"pan", "nnnnn", 5, {}, true, &R::runPan},
        {"press", "nn", 2, {}, false, &R::runPress},
        {"move", "nn", 2, {}, false, &R::runMove},
        {"release", "", 0, {}, false, &R::runRelease},
        {"home", "", 0, {}, false, &R::runHome},
        {"home2", "", 0, {}, false, &R::runHome2},
        {"type", "r", 1, {}, false, &R::runType},
        {"key",
         "w",
         1,
         {"left", "right", "up", "down", "tab", "escape", "pageup", "pagedown", "return",
          "backspace", "delete"},
         false,
         &R::runKey},
        {"wheel", "nnn", 3, {}, false, &R::runWheel},
        // The device.
        {"launch", "w", 1, {}, false, &R::runLaunch},
        {"install", "wwnw", 2, {}, false, &R::runInstall},
        {"uninstall", "w", 1, {}, false, &R::runUninstall},
        {"confirm", "w", 1, {"yes", "no"}, false, &R::runConfirm},
        {"download", "wn", 2, {}, true, &R::runDownload, 1},
        {"await", "ww", 2, {"installed", "removed"}, false, &R::runAwait},
        {"wifi", "wnw", 1, {"on", "off"}, true, &R::runWifi, 3},
        {"airplane", "w", 1, {"on", "off"}, false, &R::runAirplane},
        {"battery", "nw", 1, {}, true, &R::runBattery, 100},
        {"brightness", "n", 1, {}, true, &R::runBrightness, 1},
        {"volume", "n", 1, {}, true, &R::runVolume, 1},
        // The scene's menus.
        {"settings", "", 0, {}, false, &R::runSettings},
    };
    // name is a std::string, so this compares characters, not pointers, and case matters: "Tap" is
    // not found.
    auto found = std::find_if(table.begin(), table.end(),
                              [&](const ScriptCommandInfo& info) { return name == info.name; });
    return found != table.end() ? &*found : nullptr;
}

}  // namespace lumora
