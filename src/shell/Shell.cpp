/*
 * Drives one frame of the standalone shell by handing each step to the script, the scene, the
 * front-app card and the notice. The script acts before the scene is updated, and the notice is
 * drawn last, over the card. What has to be redrawn, and when, is worked out from the script, the
 * notice and the scene together.
 */
#include "shell/Shell.h"

#include <time.h>

#include <cstdio>

#include "automation/ScriptRunner.h"
#include "base/FileUtil.h"
#include "base/Log.h"
#include "scene/LumoraViewController.h"
#include "shell/FrontAppCard.h"
#include "shell/ShellNotice.h"

namespace lumora {

void Shell::recordFirstFrameTime() const {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char text[32];
    // Nanoseconds are padded to nine digits: 12 s and 5000000 ns give 12.005000000, where unpadded
    // digits would read as a larger fraction.
    std::snprintf(text, sizeof text, "%lld.%09ld\n", static_cast<long long>(now.tv_sec),
                  now.tv_nsec);
    if (!writeFileAtomically(firstFrameTimeFile_, text, Durability::Replaceable)) {
        log("Cannot write the first frame's time to %s", firstFrameTimeFile_.c_str());
    }
}

void Shell::beforeFrame(double dt) {
    if (script_) script_->beforeFrame(dt);
}

void Shell::update(double dt) {
    controller_.update(dt);
    notice_.advance(dt);
}

SceneDemand Shell::frameDemand() const {
    if (script_ && scriptDrawsEveryFrame_) return SceneDemand::animating();
    SceneDemand demand = controller_.frameDemand();
    // A notice on show asks for a frame when its time runs out, so it is taken down even if the
    // scene is still.
    if (!notice_.text().empty()) demand.include(SceneDemand::after(notice_.secondsLeft()));
    return demand;
}

bool Shell::changeStaysIn(const NdcRect& region) const {
    // A notice, or one just gone, touches pixels the scene knows nothing of, so the change cannot
    // be confined to the scene's region.
    return !(script_ && scriptDrawsEveryFrame_) && !notice_.onScreenOrJustGone() &&
           controller_.changeStaysIn(region);
}

void Shell::drawInRect() {
    controller_.drawInRect();
}

void Shell::drawOverlay(Presenter& presenter, int width, int height) {
    card_.draw(presenter, width, height, controller_.appZoom());
    notice_.draw(presenter, width, height);
}

void Shell::afterFrame() {
    if (!firstFrameDrawn_ && !firstFrameTimeFile_.empty()) recordFirstFrameTime();
    firstFrameDrawn_ = true;
    if (script_ && script_->done()) ++framesAfterScript_;
}

bool Shell::finished() const {
    return script_ && (script_->failed() || (script_->done() && framesAfterScript_ >= 1));
}

}  // namespace lumora
