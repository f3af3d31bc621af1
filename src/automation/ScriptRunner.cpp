#include "automation/ScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "automation/ScriptCommands.h"
#include "base/FileUtil.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/MainQueue.h"
#include "base/Png.h"
#include "base/WallClock.h"
#include "host/Host.h"
#include "platform/Platform.h"

namespace lumora {
namespace {

constexpr double kTimeEpsilon = 1e-6;

// Commands that let time pass or write what was drawn. Every other one stands in for input or
// an event from outside (a launch, the wall clock set, the device's state), for which the paced
// loop draws a frame.
bool onlyWaitsOrWrites(const std::string& command) {
    for (const char* name : {"wait", "settle", "await", "screenshot", "dump"}) {
        if (command == name) return true;
    }
    return false;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName,
                           Platform& platform, ScriptDevice& device, StateSource state,
                           BusySource busy)
    : commands_(std::move(commands)),
      fileName_(std::move(fileName)),
      platform_(platform),
      device_(device),
      state_(std::move(state)),
      busy_(std::move(busy)) {}

void ScriptRunner::beforeFrame(double dt) {
    while (!done()) {
        const ScriptCommand& command = commands_[index_];
        // Parsing admits only the commands of the table.
        Handler run = findScriptCommand(command.name)->run;
        if (!onlyWaitsOrWrites(command.name)) platform_.noteInput();
        if ((this->*run)(command, dt) == Step::EndFrame) return;
    }
}

void ScriptRunner::finishCommand() {
    ++index_;
    phase_ = 0;
    elapsed_ = 0;
}

ScriptRunner::Step ScriptRunner::doneAtOnce() {
    if (!failed()) finishCommand();
    return Step::Continue;
}

ScriptRunner::Step ScriptRunner::doneForThisFrame() {
    finishCommand();
    return Step::EndFrame;
}

void ScriptRunner::fail(const ScriptCommand& command, const std::string& message) {
    error_ = fileName_ + ":" + std::to_string(command.line) + ": " + message;
    index_ = commands_.size();
}

ScriptRunner::Step ScriptRunner::runWait(const ScriptCommand& command, double dt) {
    if (phase_ == 0) {
        elapsed_ = command.numbers[0];
        phase_ = 1;
    }
    if (elapsed_ > kTimeEpsilon) {
        elapsed_ -= dt;
        return Step::EndFrame;
    }
    return doneAtOnce();
}

// Frames go on while the background work runs; the frame after it ends continues. A stepped
// clock moves with every frame, so while nothing is queued for the main thread (the work runs
// on its own thread) a frame first waits for the work in real time: how much scripted time a
// settle takes then does not depend on how fast the machine draws.
ScriptRunner::Step ScriptRunner::runSettle(const ScriptCommand&, double) {
    constexpr auto kLongestWait = std::chrono::milliseconds(250);
    constexpr auto kPoll = std::chrono::milliseconds(1);
    if (!busy_) return doneAtOnce();
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    while (busy_() && MainQueue::shared().pendingCount() == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPoll);
    }
    if (busy_()) return Step::EndFrame;
    return doneAtOnce();
}

ScriptRunner::Step ScriptRunner::runClock(const ScriptCommand& command, double) {
    const std::optional<double> time = WallClock::parseLocalTime(command.words[0]);
    if (!time) {
        fail(command,
             "clock takes a local time \"YYYY-MM-DD HH:MM:SS\", not '" + command.words[0] + "'");
        return Step::EndFrame;
    }
    WallClock::set(*time);
    return doneAtOnce();
}

ScriptRunner::Step ScriptRunner::runScreenshot(const ScriptCommand& command, double) {
    return writeOutput(command, true);
}

ScriptRunner::Step ScriptRunner::runDump(const ScriptCommand& command, double) {
    return writeOutput(command, false);
}

ScriptRunner::Step ScriptRunner::writeOutput(const ScriptCommand& command, bool screenshot) {
    if (platform_.frameCount() == 0) return Step::EndFrame;  // nothing presented yet
    const std::string& path = command.words[0];
    bool written = screenshot ? writePng(path, platform_.captureLandscape())
                              : writeFileAtomically(path, toJson(state_()));
    if (!written) fail(command, "cannot write " + path);
    return doneAtOnce();
}

}  // namespace lumora
