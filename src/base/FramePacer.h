#pragma once
// When the window's frame loop draws and how long it may sleep in between. A frame is drawn
// when input arrived, tasks of the main queue ran (host events, timers, replies), or the scene
// changed what it shows by itself (an animation, the clock's next second, background
// progress); otherwise the loop sleeps until the earliest of those is due. Free of GL and of
// the window, so the decisions can be checked on their own.
#include <limits>
#include <optional>

namespace lumora {

// A part of the scene's picture in normalised device coordinates (-1 ... 1, y up).
struct NdcRect {
    float left = -1, bottom = -1, right = 1, top = 1;
};

// How soon the scene next changes what it shows without input or events: now (it animates),
// after some seconds (a timer, the clock), or never; and, when that change is known to stay
// inside one part of the picture, that part.
struct SceneDemand {
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    // Changes closer than this are one change of the whole picture: a timer counted from the
    // frame times may come due a little before or after the time it announced.
    static constexpr double kApart = 0.05;
    double changeIn = kNever;  // seconds from now; 0 while something animates
    std::optional<NdcRect> region;

    static SceneDemand animating() { return {0, std::nullopt}; }
    static SceneDemand after(double seconds) { return {seconds > 0 ? seconds : 0, std::nullopt}; }
    static SceneDemand afterIn(double seconds, NdcRect part) {
        return {seconds > 0 ? seconds : 0, part};
    }
    static SceneDemand still() { return {}; }
    bool animates() const { return changeIn <= 0; }
    // The earlier of this demand and another; two changes near each other touch the whole
    // picture.
    SceneDemand& include(const SceneDemand& other) {
        if (other.changeIn < changeIn - kApart) {
            *this = other;
        } else if (other.changeIn <= changeIn + kApart) {
            changeIn = other.changeIn < changeIn ? other.changeIn : changeIn;
            region.reset();
        }
        return *this;
    }
};

class FramePacer {
public:
    // A window shows at most this many frames a second even where presenting does not wait.
    static constexpr double kFrameInterval = 1.0 / 60;
    // The longest sleep: a safety net that also bounds the catch-up step after a sleep.
    static constexpr double kLongestSleep = 5.0;
    // A timer this close is due. A timer may be announced a little after the change it stands
    // for (the clock's 2 ms past its second, so that the frame drawn then surely shows the new
    // one); a frame between the two would otherwise skip the change, and the scene's next
    // demand names the timer after it.
    static constexpr double kTimerSlack = 0.004;

    // What happened since the last decision, to be drawn by the next frame.
    void noteInput() { pending_ = true; }
    void noteTasksRan() { pending_ = true; }

    // Whether the frame at loop time `now` is drawn, after the scene's update; `scene` is the
    // scene's demand after that update. The first frame is always drawn; so is a frame after
    // one in which the scene animated (its update moved the animation on, maybe to its end).
    bool decide(double now, const SceneDemand& scene);
    // The part of the picture the frame just decided needs drawing again: only the part its
    // timer announced when that timer alone made the frame; none for the whole picture.
    const std::optional<NdcRect>& frameRegion() const { return frameRegion_; }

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
    std::optional<NdcRect> dueRegion_;
    std::optional<NdcRect> frameRegion_;
    double lastFrameAt_ = -SceneDemand::kNever;
};

}  // namespace lumora
