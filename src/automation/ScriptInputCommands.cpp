// Script commands that touch the screen, press the home button and type.
#include <algorithm>

#include "automation/ScriptCommands.h"
#include "automation/ScriptRunner.h"
#include "platform/Platform.h"

namespace lumora {
namespace {

// Every scripted touch shares this id, so a move or an up in a later frame or command continues
// the touch that an earlier down began.
constexpr long kScriptTouchId = 1;

// Takes x and y from two neighbouring numbers. The index is not checked, so `numbers` must hold at
// least first + 2 values.
Point pointAt(const std::vector<double>& numbers, size_t first) {
    return {float(numbers[first]), float(numbers[first + 1])};
}

}  // namespace

// Spans two frames. Phase 0 puts the finger down and ends the frame without finishing the command,
// so beforeFrame calls it again, and phase 1 lifts the finger at the same point.
ScriptRunner::Step ScriptRunner::runTap(const ScriptCommand& command, double) {
    InputMapper& input = platform_.input();
    const Point point = pointAt(command.numbers, 0);
    if (phase_ == 0) {
        input.pointerDown(kScriptTouchId, point, platform_.clock());
        phase_ = 1;
        return Step::EndFrame;
    }
    input.pointerUp(kScriptTouchId, point, platform_.clock());
    return doneForThisFrame();
}

// The numbers are from x, from y, to x, to y and the duration. Down, the moves and up fall in
// separate frames, with phase_ carrying the stage between calls.
ScriptRunner::Step ScriptRunner::runPan(const ScriptCommand& command, double dt) {
    InputMapper& input = platform_.input();
    const double now = platform_.clock();
    const Point from = pointAt(command.numbers, 0);
    const Point to = pointAt(command.numbers, 2);
    const double duration = command.numbers[4];
    if (phase_ == 0) {
        input.pointerDown(kScriptTouchId, from, now);
        phase_ = 1;
    } else if (phase_ == 1) {
        elapsed_ += dt;
        // With duration 0.5 and frames of 0.25, f is 0.5 and then 1.0. The cap keeps a long frame
        // from overshooting `to`, and a duration of zero skips the division and gets there in one
        // move.
        double f = duration > 0 ? std::min(1.0, elapsed_ / duration) : 1.0;
        input.pointerMove(
            kScriptTouchId,
            {float(from.x + (to.x - from.x) * f), float(from.y + (to.y - from.y) * f)}, now);
        // The finger stays down until the next frame, so the move that reaches `to` has a frame of
        // its own before the up.
        if (f >= 1.0) phase_ = 2;
    } else {
        input.pointerUp(kScriptTouchId, to, now);
        return doneForThisFrame();
    }
    return Step::EndFrame;
}

// press, move and release keep a finger down across commands, for inspecting a touch in
// progress.
ScriptRunner::Step ScriptRunner::runPress(const ScriptCommand& command, double) {
    // Remembered because release lifts the finger at this point rather than at one of its own.
    pressed_ = pointAt(command.numbers, 0);
    platform_.input().pointerDown(kScriptTouchId, pressed_, platform_.clock());
    fingerDown_ = true;
    return doneForThisFrame();
}

ScriptRunner::Step ScriptRunner::runMove(const ScriptCommand& command, double) {
    if (!fingerDown_) {
        // fail puts index_ past the last command, so the whole script ends here, not just this
        // command.
        fail(command, "move needs a finger pressed first");
        return Step::EndFrame;
    }
    pressed_ = pointAt(command.numbers, 0);
    platform_.input().pointerMove(kScriptTouchId, pressed_, platform_.clock());
    return doneForThisFrame();
}

ScriptRunner::Step ScriptRunner::runRelease(const ScriptCommand& command, double) {
    if (!fingerDown_) {
        fail(command, "release needs a finger pressed first");
        return Step::EndFrame;
    }
    platform_.input().pointerUp(kScriptTouchId, pressed_, platform_.clock());
    fingerDown_ = false;
    return doneForThisFrame();
}

ScriptRunner::Step ScriptRunner::runHome(const ScriptCommand&, double) {
    platform_.input().homeButton(platform_.clock());
    return doneForThisFrame();
}

ScriptRunner::Step ScriptRunner::runHome2(const ScriptCommand&, double) {
    const double now = platform_.clock();
    // Both presses carry the same time, so no time passes between them.
    platform_.input().homeButton(now);
    platform_.input().homeButton(now);
    return doneForThisFrame();
}

ScriptRunner::Step ScriptRunner::runType(const ScriptCommand& command, double) {
    platform_.input().typeText(command.words[0]);
    return doneForThisFrame();
}

ScriptRunner::Step ScriptRunner::runKey(const ScriptCommand& command, double) {
    // In the order of the command's words.
    static const Key keys[] = {Key::Left,   Key::Right,     Key::Up,     Key::Down,
                               Key::Tab,    Key::Escape,    Key::PageUp, Key::PageDown,
                               Key::Return, Key::Backspace, Key::Delete};
    // The word's position in firstWords picks the entry of `keys`: the third word gives Key::Up.
    // Both lists must keep the same order and length, since a word that is not found would index
    // past the array.
    const std::vector<std::string>& words = findScriptCommand("key")->firstWords;
    const auto at = std::find(words.begin(), words.end(), command.words[0]);
    platform_.input().key(keys[at - words.begin()], platform_.clock());
    return doneForThisFrame();
}

ScriptRunner::Step ScriptRunner::runWheel(const ScriptCommand& command, double) {
    platform_.input().wheel(pointAt(command.numbers, 0), float(command.numbers[2]));
    return doneForThisFrame();
}

}  // namespace lumora
