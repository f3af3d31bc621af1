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

void Platform::run(FrameClient& client) {
    while (!quit_ && !client.finished() &&
           (options_.frames <= 0 || frameCount_ < options_.frames)) {
        double dt = nextDt();
        clock_ += dt;
        WallClock::advance(dt);  // a stepped wall clock moves with the frames played
        if (!surface_->pumpEvents(input_, clock_)) quit_ = true;
        client.beforeFrame(dt);
        client.update(dt);
        renderFrame(client);
        MainQueue::shared().drain(dt);
        client.afterFrame();
        ++frameCount_;
    }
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
