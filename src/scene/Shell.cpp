/*
 * Passes each step of a frame to the optional script, the scene controller and the front-app card,
 * and ends a scripted run once the script has failed or is done.
 */
#include "scene/Shell.h"

#include "base/ImagePrefetch.h"
#include "scene/FrontAppCard.h"
#include "scene/LumoraViewController.h"
#include "scene/ScriptRunner.h"

namespace lumora {

void Shell::beforeFrame(double dt) {
    if (script_) script_->beforeFrame(dt);
}

void Shell::update(double dt) {
    controller_.update(dt);
}

SceneDemand Shell::frameDemand() const {
    if (script_) return SceneDemand::animating();
    return controller_.frameDemand();
}

bool Shell::changeStaysIn(const NdcRect& region) const {
    return !script_ && controller_.changeStaysIn(region);
}

void Shell::drawInRect() {
    controller_.drawInRect();
}

void Shell::drawOverlay(Presenter& presenter, int width, int height) {
    card_.draw(presenter, width, height, controller_.appZoom());
}

void Shell::afterFrame() {
    // The pictures decoded ahead that the first frame did not take are not wanted later.
    if (!firstFrameDrawn_) ImagePrefetch::discard();
    firstFrameDrawn_ = true;
    if (script_ && script_->done()) ++framesAfterScript_;
}

bool Shell::finished() const {
    // A failed script ends the run at once; a completed one waits until afterFrame() has counted a
    // frame, so the effect of its last command is drawn. Without a script this stays false.
    return script_ && (script_->failed() || (script_->done() && framesAfterScript_ >= 1));
}

}  // namespace lumora
