/*
 * Plays a parsed script against the running app, called once before each frame. Commands run one
 * after another until one ends the frame; gestures and waits spread over several frames by keeping
 * their progress in phase_ and elapsed_, which finishCommand clears for the next command. Touches
 * and keys go to the platform's input mapper, device changes to the host. The first failure stores
 * a message and skips the rest of the script.
 */
#include "scene/ScriptRunner.h"

#include <algorithm>

#include "host/Host.h"
#include "base/FileUtil.h"
#include "base/Json.h"
#include "base/Log.h"
#include "platform/Platform.h"
#include "base/Png.h"

namespace lumora {
namespace {

// The down, move and up events of every gesture share this id, so the input mapper can match them
// as one finger.
constexpr long kScriptTouchId = 1;
// Absorbs rounding when dt is subtracted repeatedly: a wait of 1 with steps of 0.1 leaves about
// 1.4e-16 after ten frames, which would otherwise cost an eleventh.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName,
                           Platform& platform, Host& host, DeviceHost* deviceHost,
                           StateSource state, BusySource busy)
    : commands_(std::move(commands)),
      fileName_(std::move(fileName)),
      platform_(platform),
      host_(host),
      deviceHost_(deviceHost),
      state_(std::move(state)),
      busy_(std::move(busy)) {}

// Commands that answer Continue share a frame, so two device changes in a row are both in place
// before it is drawn.
void ScriptRunner::beforeFrame(double dt) {
    while (!done()) {
        if (runCommand(commands_[index_], dt) == Step::EndFrame) return;
    }
}

// Has to run exactly once per completed command: a phase_ left at 1 would make a following tap
// begin with its release.
void ScriptRunner::finishCommand() {
    ++index_;
    phase_ = 0;
    elapsed_ = 0;
}

// Moves the index to the end so that no later command runs. Callers must not call finishCommand
// afterwards, as that would push the index beyond the end.
void ScriptRunner::fail(const ScriptCommand& command, const std::string& message) {
    error_ = fileName_ + ":" + std::to_string(command.line) + ": " + message;
    index_ = commands_.size();
}

ScriptRunner::Step ScriptRunner::runCommand(const ScriptCommand& command, double dt) {
    const std::string& name = command.name;
    if (name == "wait") {
        if (phase_ == 0) {
            // For a wait elapsed_ holds the time still left and counts down; for a pan it counts
            // up. A wait of 0 passes without ending the frame.
            elapsed_ = command.numbers[0];
            phase_ = 1;
        }
        if (elapsed_ > kTimeEpsilon) {
            elapsed_ -= dt;
            return Step::EndFrame;
        }
        finishCommand();
        return Step::Continue;
    }
    if (name == "settle") {
        // Frames go on while the background work runs; the frame after it ends continues.
        if (busy_ && busy_()) return Step::EndFrame;
        finishCommand();
        return Step::Continue;
    }
    if (name == "screenshot" || name == "dump") {
        // The command stays current and is tried again before the next frame.
        if (platform_.frameCount() == 0) return Step::EndFrame;  // nothing presented yet
        bool written = name == "screenshot"
                           ? writePng(command.words[0], platform_.captureLandscape())
                           : writeFileAtomically(command.words[0], toJson(state_()));
        if (!written) {
            fail(command, "cannot write " + command.words[0]);
        } else {
            finishCommand();
        }
        return Step::Continue;
    }
    if (runHostCommand(command)) {
        // runHostCommand also answers true for a command that failed, and the index must then stay
        // where fail() put it.
        if (!failed()) finishCommand();
        return Step::Continue;
    }
    return runInput(command, dt);
}

// Sends one step of a gesture or key command per call. Every path ends the frame, so the app
// handles one step before the next arrives.
ScriptRunner::Step ScriptRunner::runInput(const ScriptCommand& command, double dt) {
    InputMapper& input = platform_.input();
    const double now = platform_.clock();
    const std::string& name = command.name;
    const auto& n = command.numbers;
    if (name == "tap") {
        Point point{float(n[0]), float(n[1])};
        // The press and the release fall in two successive frames, both at the same point.
        if (phase_ == 0) {
            input.pointerDown(kScriptTouchId, point, now);
            phase_ = 1;
        } else {
            input.pointerUp(kScriptTouchId, point, now);
            finishCommand();
        }
        return Step::EndFrame;
    }
    if (name == "pan") {
        Point from{float(n[0]), float(n[1])};
        Point to{float(n[2]), float(n[3])};
        const double duration = n[4];
        // Phase 0 presses, phase 1 moves and phase 2 releases. Panning from x 0 to 100 in 0.5
        // seconds with frames of 0.25 takes four frames: down at 0, moves to 50 and 100, then up
        // at 100.
        if (phase_ == 0) {
            input.pointerDown(kScriptTouchId, from, now);
            phase_ = 1;
        } else if (phase_ == 1) {
            elapsed_ += dt;
            // The fraction is capped at 1 so that a long frame cannot overshoot the target; a
            // duration of 0 jumps there in a single move and avoids the division.
            double f = duration > 0 ? std::min(1.0, elapsed_ / duration) : 1.0;
            input.pointerMove(kScriptTouchId,
                              {float(from.x + (to.x - from.x) * f), float(from.y + (to.y - from.y) * f)},
                              now);
            if (f >= 1.0) phase_ = 2;
        } else {
            input.pointerUp(kScriptTouchId, to, now);
            finishCommand();
        }
        return Step::EndFrame;
    }
    if (name == "press" || name == "move") {
        // A finger that stays down across commands, for inspecting a touch in progress.
        const Point point{float(n[0]), float(n[1])};
        if (name == "press") {
            input.pointerDown(kScriptTouchId, point, now);
        } else if (fingerDown_) {
            input.pointerMove(kScriptTouchId, point, now);
        } else {
            fail(command, "move needs a finger pressed first");
            return Step::EndFrame;
        }
        // Remembered because release has no coordinates of its own: the finger is lifted where it
        // was last put.
        pressed_ = point;
        fingerDown_ = true;
        finishCommand();
        return Step::EndFrame;
    }
    if (name == "release") {
        if (!fingerDown_) {
            fail(command, "release needs a finger pressed first");
            return Step::EndFrame;
        }
        input.pointerUp(kScriptTouchId, pressed_, now);
        fingerDown_ = false;
        finishCommand();
        return Step::EndFrame;
    }
    if (name == "home" || name == "home2") {
        input.homeButton(now);
        // Both presses carry the same clock value and fall in one frame.
        if (name == "home2") input.homeButton(now);
    } else if (name == "type") {
        input.typeText(command.words[0]);
    } else if (name == "key") {
        command.words[0] == "return" ? input.returnKey() : input.backspaceKey();
    }
    finishCommand();
    return Step::EndFrame;
}

// Answers whether the name was one of its commands, not whether the command succeeded; false
// passes it on to runInput.
bool ScriptRunner::runHostCommand(const ScriptCommand& command) {
    const std::string& name = command.name;
    if (name == "launch") {
        if (!host_.launchApplication(command.words[0])) {
            fail(command, "no installed app " + command.words[0]);
        }
        return true;
    }
    if (name == "wifi" || name == "airplane" || name == "battery" || name == "brightness") {
        // Works on a copy of the whole state, so the fields a command does not mention keep their
        // values when it is set again.
        DeviceState state = host_.deviceState();
        if (name == "wifi") {
            state.wifiEnabled = command.words[0] == "on";
            // The fraction is dropped before clamping: 2.9 gives 2 bars and 7 gives 3.
            if (command.numbers.size() > 0) state.wifiBars = std::clamp(int(command.numbers[0]), 0, 3);
            if (command.words.size() > 2) state.wifiNetworkName = command.words[2];
        } else if (name == "airplane") {
            state.airplaneMode = command.words[0] == "on";
        } else if (name == "battery") {
            state.batteryPercentage = std::clamp(int(command.numbers[0]), 0, 100);
            if (command.words.size() > 1) {
                const std::string& word = command.words[1];
                if (word == "charging") state.batteryState = BatteryState::Charging;
                else if (word == "full") state.batteryState = BatteryState::Full;
                else if (word == "unplugged") state.batteryState = BatteryState::Unplugged;
                else fail(command, "battery state must be unplugged, charging or full");
            }
        } else {
            state.brightness = std::clamp(float(command.numbers[0]), 0.0f, 1.0f);
        }
        // After an unknown battery word the copy is dropped, so the percentage already changed in
        // it does not reach the host either.
        if (!failed()) host_.setDeviceState(state);
        return true;
    }
    if (name == "install" || name == "uninstall" || name == "confirm" || name == "download") {
        // False without an error recorded means that the device host is absent.
        if (!runDeviceCommand(command) && !failed()) {
            fail(command, name + " needs a device image host");
        }
        return true;
    }
    return false;
}

}  // namespace lumora
