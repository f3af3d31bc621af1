#include "platform/Platform.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"
#include "base/MainQueue.h"
#include "base/WallClock.h"
#include "platform/GLContext.h"

namespace lumora {

Platform::Platform(const PlatformOptions& options, std::unique_ptr<Surface> surface)
    : options_(options), surface_(std::move(surface)) {}

Platform::~Platform() {
    // GL objects go before the context that owns them.
    presenter_.reset();
    scene_.reset();
    landscape_.reset();
    surface_.reset();
}

std::unique_ptr<Platform> Platform::create(const PlatformOptions& options) {
    std::unique_ptr<Surface> surface = openSurface(options);
    if (!surface) return nullptr;
    std::unique_ptr<Platform> platform(new Platform(options, std::move(surface)));
    platform->createTargets();
    return platform;
}

void Platform::createTargets() {
    const int viewWidthPixels = int(std::lround(float(kViewWidthPoints) * options_.scale));
    const int viewHeightPixels = int(std::lround(float(options_.screenHeight) * options_.scale));
    scene_ = std::make_unique<SceneFramebuffer>(viewWidthPixels, viewHeightPixels);
    landscape_ = std::make_unique<SceneFramebuffer>(viewHeightPixels, viewWidthPixels);
    presenter_ = std::make_unique<Presenter>();
}

double Platform::nextDt() {
    if (options_.fixedDt > 0) return options_.fixedDt;
    unsigned long long now = SDL_GetPerformanceCounter();
    double dt = lastCounter_ ? double(now - lastCounter_) / double(SDL_GetPerformanceFrequency())
                             : 1.0 / 60.0;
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
    if (!drawOnChange || pacer_.decide(clock_, client.frameDemand())) {
        renderFrame(client);
        ++drawnFrameCount_;
    }
    if (MainQueue::shared().drain(dt) > 0) pacer_.noteTasksRan();
    client.afterFrame();
    ++frameCount_;
}

void Platform::renderFrame(FrameClient& client) {
    scene_->bind();
    client.drawInRect();
    landscape_->bind();
    presenter_->begin(landscape_->width(), landscape_->height());
    presenter_->drawSceneRotated(scene_->colorTexture());
    client.drawOverlay(*presenter_, landscape_->width(), landscape_->height());
    gl::checkError("frame");
    surface_->present(*presenter_, landscape_->colorTexture());
}

// Blending leaves the target's alpha below 1 under translucent labels; what the window shows
// is opaque, and so is the screenshot.
Image Platform::captureLandscape() const {
    Image picture = landscape_->readPortrait();
    for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

}  // namespace lumora
