#pragma once
// Plays a parsed script against the running scene, a little every frame: input goes through
// the platform's input mapper exactly as window events do, device commands go to the device.
// Each command is played by the step the command table (scene/ScriptCommands.h) names.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "automation/Script.h"
#include "base/Input.h"
#include "base/PropertyList.h"

namespace lumora {

class Platform;
class ScriptDevice;
struct ScriptCommandInfo;

class ScriptRunner {
public:
    using StateSource = std::function<PlistValue()>;
    using BusySource = std::function<bool()>;

    ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName, Platform& platform,
                 ScriptDevice& device, StateSource state, BusySource busy = {});

    // Runs the commands due at the start of this frame.
    void beforeFrame(double dt);
    bool done() const { return index_ >= commands_.size(); }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Whether the next command runs in this frame too, or waits for the next one.
    enum class Step { Continue, EndFrame };
    using Handler = Step (ScriptRunner::*)(const ScriptCommand& command, double dt);

private:
    friend const ScriptCommandInfo* findScriptCommand(const std::string& name);

    // Time and output (ScriptRunner.cpp).
    Step runWait(const ScriptCommand& command, double dt);
    Step runSettle(const ScriptCommand& command, double dt);
    Step runClock(const ScriptCommand& command, double dt);
    Step runScreenshot(const ScriptCommand& command, double dt);
    Step runDump(const ScriptCommand& command, double dt);
    // Touches, buttons and keys (ScriptInputCommands.cpp).
    Step runTap(const ScriptCommand& command, double dt);
    Step runPan(const ScriptCommand& command, double dt);
    Step runPress(const ScriptCommand& command, double dt);
    Step runMove(const ScriptCommand& command, double dt);
    Step runRelease(const ScriptCommand& command, double dt);
    Step runHome(const ScriptCommand& command, double dt);
    Step runHome2(const ScriptCommand& command, double dt);
    Step runType(const ScriptCommand& command, double dt);
    Step runKey(const ScriptCommand& command, double dt);
    Step runWheel(const ScriptCommand& command, double dt);
    // The device (ScriptDeviceCommands.cpp).
    Step runLaunch(const ScriptCommand& command, double dt);
    Step runInstall(const ScriptCommand& command, double dt);
    Step runUninstall(const ScriptCommand& command, double dt);
    Step runConfirm(const ScriptCommand& command, double dt);
    Step runDownload(const ScriptCommand& command, double dt);
    Step runAwait(const ScriptCommand& command, double dt);
    Step runWifi(const ScriptCommand& command, double dt);
    Step runAirplane(const ScriptCommand& command, double dt);
    Step runBattery(const ScriptCommand& command, double dt);
    Step runBrightness(const ScriptCommand& command, double dt);
    Step runVolume(const ScriptCommand& command, double dt);
    // The scene's menus (ScriptMenuCommands.cpp).
    Step runSettings(const ScriptCommand& command, double dt);

    Step writeOutput(const ScriptCommand& command, bool screenshot);
    // Commands done within the frame let the next one run at once (unless this one failed).
    Step doneAtOnce();
    // Input is seen by the scene on the next frame, so an input command ends the frame.
    Step doneForThisFrame();
    // Device image commands fail without a device image.
    bool needsDeviceImage(const ScriptCommand& command);
    void finishCommand();
    void fail(const ScriptCommand& command, const std::string& message);

    std::vector<ScriptCommand> commands_;
    std::string fileName_;
    Platform& platform_;
    ScriptDevice& device_;
    StateSource state_;
    BusySource busy_;
    size_t index_ = 0;
    int phase_ = 0;
    double elapsed_ = 0;
    // When the running await began.
    std::chrono::steady_clock::time_point awaitingSince_;
    Point pressed_;  // where a press/move left the finger
    bool fingerDown_ = false;
    std::string error_;
};

}  // namespace lumora
