#include "platform/Platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"
#include "base/MainQueue.h"
#include "base/WallClock.h"
#include "platform/GLContext.h"
#include "platform/ViewTurn.h"

namespace lumora {

Platform::Platform(const PlatformOptions& options, std::unique_ptr<Surface> surface)
    : options_(options), surface_(std::move(surface)) {}

Platform::~Platform() {
    // GL objects go before the context that owns them.
    presenter_.reset();
    landscape_.reset();
    surface_.reset();
}

std::unique_ptr<Platform> Platform::create(const PlatformOptions& options) {
    std::unique_ptr<Surface> surface = openSurface(options);
    if (!surface) return nullptr;
    PlatformOptions chosen = options;
    if (surface->pictureScale() > 0) chosen.scale = surface->pictureScale();
    std::unique_ptr<Platform> platform(new Platform(chosen, std::move(surface)));
    platform->createTargets();
    if (options.checkPacing) platform->pacingCheck_ = std::make_unique<PacingCheck>();
    return platform;
}

void Platform::createTargets() {
    const int viewWidthPixels = int(std::lround(float(kViewWidthPoints) * options_.scale));
    const int viewHeightPixels = int(std::lround(float(options_.screenHeight) * options_.scale));
    landscape_ = std::make_unique<SceneFramebuffer>(viewHeightPixels, viewWidthPixels);
    presenter_ = std::make_unique<Presenter>();
}

double Platform::nextDt() {
    if (options_.fixedDt > 0) return options_.fixedDt;
    const auto now = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch() / std::chrono::nanoseconds(1));
    double dt = lastCounter_ ? double(now - lastCounter_) * 1e-9 : 1.0 / 60.0;
    lastCounter_ = now;
    return dt;
}

bool Platform::running(const FrameClient& client) const {
    return !quit_ && !client.finished() && (options_.frames <= 0 || frameCount_ < options_.frames);
}

void Platform::run(FrameClient& client) {
    const bool drawOnChange = paced();
    if (drawOnChange)
        MainQueue::shared().setWakeUp([surface = surface_.get()] { surface->wake(); });
    while (running(client)) {
        if (drawOnChange) sleepUntilWork(client);
        step(client, drawOnChange);
    }
    if (drawOnChange) MainQueue::shared().setWakeUp(nullptr);
    if (pacingCheck_) pacingCheck_->logSummary();
}

// After a pause the time slept passes for the client's timers before the events that ended it
// are handled, so an animation that input starts begins at its first step, not past its end.
// Between the frames of an animation the sleep only keeps the frame rate.
void Platform::sleepUntilWork(FrameClient& client) {
    const double sleep = pacer_.sleepFor(clock_, MainQueue::shared().secondsUntilNextTask());
    if (sleep <= 0) return;
    const bool pause = pacer_.still();
    surface_->waitForEvents(sleep);
    if (!pause) return;
    const double slept = nextDt();
    clock_ += slept;
    client.update(slept);
    if (MainQueue::shared().drain(slept) > 0) pacer_.noteTasksRan();
}

void Platform::step(FrameClient& client, bool drawOnChange) {
    const double dt = nextDt();
    clock_ += dt;
    WallClock::advance(dt);  // a stepped wall clock moves with the frames played
    const PumpedEvents events = surface_->pumpEvents(input_, clock_);
    if (events.quit) quit_ = true;
    if (events.changed) pacer_.noteInput();
    client.beforeFrame(dt);
    client.update(dt);
    if (pacingCheck_) {
        checkPacedFrame(client);
    } else if (const FramePlan plan = drawOnChange ? planPacedFrame(client) : FramePlan{true, {}};
               plan.draw) {
        renderFrame(client, plan.region);
        ++drawnFrameCount_;
    }
    if (MainQueue::shared().drain(dt) > 0) pacer_.noteTasksRan();
    client.afterFrame();
    ++frameCount_;
}

Platform::FramePlan Platform::planPacedFrame(FrameClient& client) {
    if (!pacer_.decide(clock_, client.frameDemand())) return {};
    std::optional<NdcRect> region = pacer_.frameRegion();
    if (region && !client.changeStaysIn(*region)) region.reset();
    return {true, region};
}

// The target holds the last frame, drawn whole: what the paced loop kept, unless the check
// already failed. A frame it draws in part is drawn so over it first, as that loop would, and
// read back; then every frame is drawn whole, as fixed-step runs draw it, and read back.
void Platform::checkPacedFrame(FrameClient& client) {
    const FramePlan plan = planPacedFrame(client);
    Image shown;
    if (plan.region) {
        renderFrame(client, plan.region);
        shown = landscape_->readTopDown();
    }
    renderFrame(client);
    ++drawnFrameCount_;
    const PacedFrame paced = !plan.draw    ? PacedFrame::Skipped
                             : plan.region ? PacedFrame::RegionOnly
                                           : PacedFrame::Whole;
    pacingCheck_->check(frameCount_, paced, landscape_->readTopDown(), shown);
}

// The scene draws straight into the landscape target, turned as it goes (platform/ViewTurn.h).
void Platform::renderFrame(FrameClient& client, const std::optional<NdcRect>& region) {
    landscape_->bind();
    ViewTurn::turnInto(viewWidthPixels(), viewHeightPixels());
    const bool drawnInside = region && drawSceneInside(client, *region);
    if (!drawnInside) client.drawInRect();
    ViewTurn::upright();
    presenter_->begin(landscape_->width(), landscape_->height());
    client.drawOverlay(*presenter_, landscape_->width(), landscape_->height());
    gl::checkError("frame");
    surface_->present(*presenter_, *landscape_);
}

// The region in the view's pixels, two pixels wider on each side for the edges of rasterised
// glyphs; the target keeps the rest of the last frame. Drawing classes that set the clip
// themselves end the partial frame (false): the scene is then drawn whole.
bool Platform::drawSceneInside(FrameClient& client, const NdcRect& region) {
    constexpr int kRoom = 2;
    const int width = viewWidthPixels();
    const int height = viewHeightPixels();
    const auto pixel = [](float ndc, int size) { return (ndc + 1) / 2 * float(size); };
    const int left = std::max(0, int(std::floor(pixel(region.left, width))) - kRoom);
    const int bottom = std::max(0, int(std::floor(pixel(region.bottom, height))) - kRoom);
    const int right = std::min(width, int(std::ceil(pixel(region.right, width))) + kRoom);
    const int top = std::min(height, int(std::ceil(pixel(region.top, height))) + kRoom);
    if (right <= left || top <= bottom) return false;
    const PixelBox box = {left, bottom, right - left, top - bottom};
    glEnable(GL_SCISSOR_TEST);
    ViewTurn::scissor(box);
    client.drawInRect();
    const bool intact = glIsEnabled(GL_SCISSOR_TEST) && ViewTurn::scissorBox() == box;
    glDisable(GL_SCISSOR_TEST);
    return intact;
}

// Blending leaves the target's alpha below 1 under translucent labels; what the window shows
// is opaque, and so is the screenshot.
Image Platform::captureLandscape() const {
    Image picture = landscape_->readTopDown();
    for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

}  // namespace lumora
