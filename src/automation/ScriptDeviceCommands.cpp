// Script commands that change the device: launches, status bar state, and installs, removals
// and downloads on the device image; and the wait for changes made from outside.
#include <thread>

#include "automation/ScriptDevice.h"
#include "automation/ScriptRunner.h"

namespace lumora {
namespace {

// How long an await lets pass in real time before it fails, and the pause between its frames.
constexpr std::chrono::seconds kAwaitLimit{30};
constexpr std::chrono::milliseconds kAwaitPause{5};

std::optional<BatteryState> batteryStateNamed(const std::string& word) {
    if (word == "charging") return BatteryState::Charging;
    if (word == "full") return BatteryState::Full;
    if (word == "unplugged") return BatteryState::Unplugged;
    return std::nullopt;
}

}  // namespace

ScriptRunner::Step ScriptRunner::runLaunch(const ScriptCommand& command, double) {
    if (!device_.launch(command.words[0])) fail(command, "no installed app " + command.words[0]);
    return doneAtOnce();
}

ScriptRunner::Step ScriptRunner::runWifi(const ScriptCommand& command, double) {
    std::optional<int> bars;
    std::optional<std::string> network;
    if (!command.numbers.empty()) bars = int(command.numbers[0]);
    if (command.words.size() > 2) network = command.words[2];
    device_.setWifi(command.words[0] == "on", bars, network);
    return doneAtOnce();
}

ScriptRunner::Step ScriptRunner::runAirplane(const ScriptCommand& command, double) {
    device_.setAirplaneMode(command.words[0] == "on");
    return doneAtOnce();
}

ScriptRunner::Step ScriptRunner::runBattery(const ScriptCommand& command, double) {
    std::optional<BatteryState> state;
    if (command.words.size() > 1) {
        state = batteryStateNamed(command.words[1]);
        if (!state) fail(command, "battery state must be unplugged, charging or full");
    }
    if (!failed()) device_.setBattery(int(command.numbers[0]), state);
    return doneAtOnce();
}

ScriptRunner::Step ScriptRunner::runBrightness(const ScriptCommand& command, double) {
    device_.setBrightness(float(command.numbers[0]));
    return doneAtOnce();
}

ScriptRunner::Step ScriptRunner::runVolume(const ScriptCommand& command, double) {
    device_.setRingerVolume(std::clamp(float(command.numbers[0]), 0.0f, 1.0f));
    return doneAtOnce();
}

bool ScriptRunner::needsDeviceImage(const ScriptCommand& command) {
    if (device_.hasDeviceImage()) return false;
    fail(command, command.name + " needs a device image host");
    return true;
}

ScriptRunner::Step ScriptRunner::runInstall(const ScriptCommand& command, double) {
    if (needsDeviceImage(command)) return doneAtOnce();
    StoreAppSpec app;
    app.bundleIdentifier = command.words[0];
    app.displayName = command.words[1];
    if (!command.numbers.empty()) app.genreId = int(command.numbers[0]);
    if (command.words.size() > 3) app.genre = command.words[3];
    if (!device_.install(app)) fail(command, "cannot install " + app.bundleIdentifier);
    return doneAtOnce();
}

ScriptRunner::Step ScriptRunner::runUninstall(const ScriptCommand& command, double) {
    if (needsDeviceImage(command)) return doneAtOnce();
    if (!device_.uninstall(command.words[0])) {
        fail(command, "no installed app " + command.words[0]);
    }
    return doneAtOnce();
}

ScriptRunner::Step ScriptRunner::runConfirm(const ScriptCommand& command, double) {
    if (needsDeviceImage(command)) return doneAtOnce();
    if (!device_.confirmUninstall(command.words[0] == "yes")) {
        fail(command, "no uninstall is waiting for an answer");
    }
    return doneAtOnce();
}

ScriptRunner::Step ScriptRunner::runDownload(const ScriptCommand& command, double) {
    if (needsDeviceImage(command)) return doneAtOnce();
    device_.setDownloadProgress(command.words[0], float(command.numbers[0]));
    return doneAtOnce();
}

// A change made from outside (a desktop entry written or deleted while running) reaches the
// host on the host's time, not the frames'. Frames go on, paused a little so that the host's
// threads get the processor, until the host lists the app (installed) or no longer does
// (removed); the host tells the scene in the same step.
ScriptRunner::Step ScriptRunner::runAwait(const ScriptCommand& command, double) {
    const auto now = std::chrono::steady_clock::now();
    if (phase_ == 0) {
        awaitingSince_ = now;
        phase_ = 1;
    }
    const std::string& identifier = command.words[1];
    if (device_.isInstalled(identifier) == (command.words[0] == "installed")) return doneAtOnce();
    if (now - awaitingSince_ > kAwaitLimit) {
        fail(command, "the host did not report " + identifier + " " + command.words[0] +
                          " within " + std::to_string(kAwaitLimit.count()) + " seconds");
        return Step::EndFrame;
    }
    std::this_thread::sleep_for(kAwaitPause);
    return Step::EndFrame;
}

}  // namespace lumora
