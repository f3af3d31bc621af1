// Script commands that change the device image: installs, removals and downloads.
#include "host/DeviceHost.h"
#include "scene/ScriptRunner.h"

namespace lumora {

// Answers false only when there is no device host. Other failures go through fail() and still
// answer true, which lets runHostCommand tell the two apart.
bool ScriptRunner::runDeviceCommand(const ScriptCommand& command) {
    if (!deviceHost_) return false;
    const std::string& name = command.name;
    const std::string& identifier = command.words[0];
    if (name == "install") {
        StoreAppSpec spec;
        spec.bundleIdentifier = identifier;
        spec.displayName = command.words[1];
        if (!command.numbers.empty()) spec.genreId = int(command.numbers[0]);
        // words also counts the numeric genre id at index 2, so the genre's name is at index 3.
        if (command.words.size() > 3) spec.genre = command.words[3];
        if (!deviceHost_->installApp(spec)) fail(command, "cannot install " + identifier);
    } else if (name == "uninstall") {
        if (!deviceHost_->applicationWithDisplayIdentifier(identifier)) {
            fail(command, "no installed app " + identifier);
        } else {
            // The callback is empty because the script does not wait for the outcome; a later
            // confirm command gives the answer.
            deviceHost_->requestUninstall(identifier, [](bool) {});
        }
    } else if (name == "confirm") {
        // A confirm with no request open stops the script instead of being ignored.
        if (!deviceHost_->hasPendingUninstall()) {
            fail(command, "no uninstall is waiting for an answer");
        } else {
            deviceHost_->answerPendingUninstall(identifier == "yes");
        }
    } else if (name == "download") {
        deviceHost_->setDownloadProgress(identifier, float(command.numbers[0]));
    }
    return true;
}

}  // namespace lumora
