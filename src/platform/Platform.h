#pragma once
// The frame loop and its surface (platform/Surface.h): an SDL2 window with an ES 2.0 context,
// or a headless EGL context. Either way the scene, laid out on the portrait view, draws turned
// straight into a landscape target (platform/ViewTurn.h); the window shows that target.
#include <memory>

#include "base/FramePacer.h"
#include "base/Input.h"
#include "base/Png.h"
#include "platform/PacingCheck.h"
#include "platform/Presenter.h"
#include "platform/SceneFramebuffer.h"
#include "platform/Surface.h"

namespace lumora {

struct PlatformOptions {
    bool headless = false;
    int screenHeight = 568;  // view height in points: 480 or 568
    float scale = 2;         // pixels per point; may be fractional (1.5)
    // A window takes its scale from the display (base/WindowFit.h); headless, scale stands.
    bool scaleFromDisplay = false;
    double fixedDt = 0;  // 0: measured time since the last update
    long frames = 0;     // 0: until quit
    // A fixed-step run that draws every step whole and compares it with what the paced loop
    // would show (platform/PacingCheck.h).
    bool checkPacing = false;
};

// What the loop drives, once per frame in this order. A run with a measured frame time and no
// frame limit draws only when something changed (base/FramePacer.h); every step still updates.
class FrameClient {
public:
    virtual ~FrameClient() = default;
    virtual void beforeFrame(double /*dt*/) {}
    virtual void update(double dt) = 0;
    // How soon the client next changes what it shows by itself, asked after each update. A
    // client that cannot tell animates.
    virtual SceneDemand frameDemand() const { return SceneDemand::animating(); }
    // Whether what changed since the last drawn frame lies inside the region the last demand
    // announced; then drawInRect draws into a framebuffer that keeps the rest and is clipped
    // to the region.
    virtual bool changeStaysIn(const NdcRect& /*region*/) const { return false; }
    virtual void drawInRect() = 0;  // the portrait view, into the bound target
    virtual void drawOverlay(Presenter& /*presenter*/, int /*width*/, int /*height*/) {}
    virtual void afterFrame() {}
    virtual bool finished() const { return false; }
};

class Platform {
public:
    static constexpr int kViewWidthPoints = 320;

    // A window when one can be opened and headless is not asked for; otherwise headless.
    // nullptr when no GL context at all can be made.
    static std::unique_ptr<Platform> create(const PlatformOptions& options);
    ~Platform();

    bool headless() const { return surface_->headless(); }
    const PlatformOptions& options() const { return options_; }
    int viewWidth() const { return kViewWidthPoints; }
    int viewHeight() const { return options_.screenHeight; }
    InputMapper& input() { return input_; }
    double clock() const { return clock_; }
    long frameCount() const { return frameCount_; }
    long drawnFrameCount() const { return drawnFrameCount_; }

    // Runs frames until the client is finished, the frame limit is reached or the window closes.
    void run(FrameClient& client);
    void requestQuit() { quit_ = true; }
    // Turns an open-ended run into a bounded one (the headless fallback of an interactive run).
    void limitRun(long frames, double fixedDt) {
        options_.frames = frames;
        options_.fixedDt = fixedDt;
    }
    // The last presented landscape picture, top-down.
    Image captureLandscape() const;
    // Input or an outside event that did not come through the surface (a script's): the paced
    // loop draws the next frame for it, as for the surface's own.
    void noteInput() { pacer_.noteInput(); }
    // The run's pacing check; null unless checkPacing was asked for.
    const PacingCheck* pacingCheck() const { return pacingCheck_.get(); }

private:
    Platform(const PlatformOptions& options, std::unique_ptr<Surface> surface);
    void createTargets();
    // Frames drawn only on change: a window or headless run with a measured frame time and
    // no frame limit. Fixed-step runs draw every step, so their pictures are repeatable.
    bool paced() const { return options_.fixedDt <= 0 && options_.frames <= 0; }
    bool running(const FrameClient& client) const;
    void sleepUntilWork(FrameClient& client);
    void step(FrameClient& client, bool paced);
    // What the paced loop does with the frame after the client's update: whether it draws it,
    // and, when it draws only part of it, the part. Asked once per frame: it moves the pacer on.
    struct FramePlan {
        bool draw = false;
        std::optional<NdcRect> region;
    };
    FramePlan planPacedFrame(FrameClient& client);
    // Draws the frame whole and checks it against the paced loop's plan for it.
    void checkPacedFrame(FrameClient& client);
    // Draws the scene, only inside the region when one is given and the drawing left the
    // clip alone; otherwise whole.
    void renderFrame(FrameClient& client, const std::optional<NdcRect>& region = std::nullopt);
    // The scene drawn again inside the region; false when the drawing changed the clip.
    bool drawSceneInside(FrameClient& client, const NdcRect& region);
    // The portrait view's size in pixels: the landscape target's, turned.
    int viewWidthPixels() const { return landscape_->height(); }
    int viewHeightPixels() const { return landscape_->width(); }
    double nextDt();

    PlatformOptions options_;
    std::unique_ptr<Surface> surface_;
    std::unique_ptr<SceneFramebuffer> landscape_;
    std::unique_ptr<Presenter> presenter_;
    InputMapper input_;
    double clock_ = 0;
    long frameCount_ = 0;
    long drawnFrameCount_ = 0;
    FramePacer pacer_;
    std::unique_ptr<PacingCheck> pacingCheck_;
    unsigned long long lastCounter_ = 0;  // steady clock, nanoseconds; 0 before the first frame
    bool quit_ = false;
};

}  // namespace lumora
