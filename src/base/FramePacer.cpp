/*
 * Decides on each loop turn whether to draw and how long to sleep: decide() stores that turn's
 * demand, and the next decide() and sleepFor() measure against it.
 */
#include "base/FramePacer.h"

#include <algorithm>

namespace lumora {

bool FramePacer::decide(double now, const SceneDemand& scene) {
    const bool owed = !drawnOnce_ || pending_ || animated_ || scene.animates();
    const bool timerDue = now >= dueAt_ - kTimerSlack;
    // Read before dueRegion_ is overwritten below: the region belongs to the timer announced last
    // time, not to the new demand.
    frameRegion_ = owed ? std::nullopt : dueRegion_;
    animated_ = scene.animates();
    dueAt_ = now + scene.changeIn;
    dueRegion_ = scene.region;
    if (!owed && !timerDue) return false;
    drawnOnce_ = true;
    pending_ = false;
    lastFrameAt_ = now;
    return true;
}

double FramePacer::sleepFor(double now, double queueDueIn) const {
    const double nextFrameAt = lastFrameAt_ + kFrameInterval;
    if (!drawnOnce_) return 0;
    if (pending_ || animated_) return std::max(0.0, nextFrameAt - now);
    const double until = std::min({dueAt_ - now, queueDueIn, kLongestSleep});
    return std::max({0.0, until, nextFrameAt - now});
}

}  // namespace lumora
