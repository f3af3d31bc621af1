#pragma once
// Plays a parsed script against the running scene, a little every frame: input goes through
// the platform's input mapper exactly as window events do, host commands go to the host.
#include <functional>
#include <string>
#include <vector>

#include "base/Input.h"
#include "base/PropertyList.h"
#include "scene/Script.h"

namespace lumora {

class Platform;
class Host;
class DeviceHost;

class ScriptRunner {
public:
    using StateSource = std::function<PlistValue()>;
    using BusySource = std::function<bool()>;

    ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName, Platform& platform,
                 Host& host, DeviceHost* deviceHost, StateSource state, BusySource busy = {});

    // Runs the commands due at the start of this frame.
    void beforeFrame(double dt);
    bool done() const { return index_ >= commands_.size(); }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    enum class Step { Continue, EndFrame };
    Step runCommand(const ScriptCommand& command, double dt);
    Step runInput(const ScriptCommand& command, double dt);
    bool runHostCommand(const ScriptCommand& command);
    bool runDeviceCommand(const ScriptCommand& command);
    void finishCommand();
    void fail(const ScriptCommand& command, const std::string& message);

    std::vector<ScriptCommand> commands_;
    std::string fileName_;
    Platform& platform_;
    Host& host_;
    DeviceHost* deviceHost_;
    StateSource state_;
    BusySource busy_;
    size_t index_ = 0;
    int phase_ = 0;
    double elapsed_ = 0;
    Point pressed_;      // where a press/move left the finger
    bool fingerDown_ = false;
    std::string error_;
};

}  // namespace lumora
