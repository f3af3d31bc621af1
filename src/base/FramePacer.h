#pragma once
// When the window's frame loop draws and how long it may sleep in between. A frame is drawn
// when input arrived, tasks of the main queue ran (host events, timers, replies), or the scene
// changed what it shows by itself (an animation, the clock's next second, background
// progress); otherwise the loop sleeps until the earliest of those is due. Free of GL and of
// the window, so the decisions can be checked on their own.
#include <limits>

namespace lumora {

// How soon the scene next changes what it shows without input or events: now (it animates),
// after some seconds (a timer, the clock), or never.
struct SceneDemand {
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    double changeIn = kNever;  // seconds from now; 0 while something animates

    static SceneDemand animating() { return {0}; }
    static SceneDemand after(double seconds) { return {seconds > 0 ? seconds : 0}; }
    static SceneDemand still() { return {}; }
    bool animates() const { return changeIn <= 0; }
    // The earlier of this demand and another.
    SceneDemand& include(SceneDemand other) {
        if (other.changeIn < changeIn) changeIn = other.changeIn;
        return *this;
    }
};

class FramePacer {
public:
    // A window shows at most this many frames a second even where presenting does not wait.
    static constexpr double kFrameInterval = 1.0 / 60;
    // The longest sleep: a safety net that also bounds the catch-up step after a sleep.
    static constexpr double kLongestSleep = 5.0;

    // What happened since the last decision, to be drawn by the next frame.
    void noteInput() { pending_ = true; }
    void noteTasksRan() { pending_ = true; }

    // Whether the frame at loop time `now` is drawn, after the scene's update; `scene` is the
    // scene's demand after that update. The first frame is always drawn; so is a frame after
    // one in which the scene animated (its update moved the animation on, maybe to its end).
    bool decide(double now, SceneDemand scene);

    // How long the loop may sleep at `now` before the next frame, given when the main queue's
    // next task is due (seconds from now); 0 when a frame is owed at once.
    double sleepFor(double now, double queueDueIn) const;
    // Nothing is owed and nothing animates: a sleep now is a pause, not the wait between two
    // frames of an animation.
    bool still() const { return drawnOnce_ && !pending_ && !animated_; }

private:
    bool drawnOnce_ = false;
    bool pending_ = false;
    bool animated_ = false;
    double dueAt_ = SceneDemand::kNever;
    double lastFrameAt_ = -SceneDemand::kNever;
};

}  // namespace lumora
