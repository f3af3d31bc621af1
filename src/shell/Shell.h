#pragma once
// The frame client of the standalone shell: the scene, the front-app card, the host's notices
// and a script.
#include <string>
#include <utility>

#include "platform/Platform.h"

namespace lumora {

class FrontAppCard;
class LumoraViewController;
class ScriptRunner;
class ShellNotice;

class Shell : public FrameClient {
public:
    Shell(LumoraViewController& controller, FrontAppCard& card, ShellNotice& notice,
          ScriptRunner* script)
        : controller_(controller), card_(card), notice_(notice), script_(script) {}
    // Writes the moment the first frame was presented (CLOCK_MONOTONIC seconds) to the file.
    void recordFirstFrameTimeIn(std::string path) { firstFrameTimeFile_ = std::move(path); }
    // The scene's own demand even under a script, whose commands then count as the window's
    // input: for a pacing check, which draws every step anyway.
    void paceAsInAWindow() { scriptDrawsEveryFrame_ = false; }

    void beforeFrame(double dt) override;
    void update(double dt) override;
    // The scene's demand; a script's frames are all drawn (unless paced as in a window), since
    // its commands move on with the frames.
    SceneDemand frameDemand() const override;
    bool changeStaysIn(const NdcRect& region) const override;
    void drawInRect() override;
    void drawOverlay(Presenter& presenter, int width, int height) override;
    void afterFrame() override;
    // A script run ends one frame after its last command, so its last input is drawn.
    bool finished() const override;

private:
    void recordFirstFrameTime() const;

    LumoraViewController& controller_;
    FrontAppCard& card_;
    ShellNotice& notice_;
    ScriptRunner* script_;
    bool scriptDrawsEveryFrame_ = true;
    int framesAfterScript_ = 0;
    bool firstFrameDrawn_ = false;
    std::string firstFrameTimeFile_;
};

}  // namespace lumora
