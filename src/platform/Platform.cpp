#include "platform/Platform.h"

#include <SDL2/SDL.h>

#include <algorithm>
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
        std::optional<NdcRect> region = drawOnChange ? pacer_.frameRegion() : std::nullopt;
        if (region && !client.changeStaysIn(*region)) region.reset();
        renderFrame(client, region);
        ++drawnFrameCount_;
    }
    if (MainQueue::shared().drain(dt) > 0) pacer_.noteTasksRan();
    client.afterFrame();
    ++frameCount_;
}

void Platform::renderFrame(FrameClient& client, const std::optional<NdcRect>& region) {
    scene_->bind();
    const std::optional<std::array<GLint, 4>> box =
        region ? drawSceneInside(client, *region) : std::nullopt;
    if (!box) client.drawInRect();
    landscape_->bind();
    presenter_->begin(landscape_->width(), landscape_->height());
    // Turned as drawSceneRotated turns the picture: the landscape target's x runs down the
    // portrait picture, its y (from the bottom) along the portrait x.
    if (box) {
        const GLint landscapeX = scene_->height() - ((*box)[1] + (*box)[3]);
        presenter_->setClip(std::array<GLint, 4>{landscapeX, (*box)[0], (*box)[3], (*box)[2]});
    }
    presenter_->drawSceneRotated(scene_->colorTexture());
    presenter_->setClip(std::nullopt);
    client.drawOverlay(*presenter_, landscape_->width(), landscape_->height());
    gl::checkError("frame");
    surface_->present(*presenter_, landscape_->colorTexture());
}

// The region in the scene framebuffer's pixels, two pixels wider on each side for the edges of
// rasterised glyphs. Drawing classes that set the clip themselves end the partial frame: the
// scene is then drawn whole.
std::optional<std::array<GLint, 4>> Platform::drawSceneInside(FrameClient& client,
                                                              const NdcRect& region) {
    constexpr int kRoom = 2;
    const auto pixel = [](float ndc, int size) { return (ndc + 1) / 2 * float(size); };
    const int left = std::max(0, int(std::floor(pixel(region.left, scene_->width()))) - kRoom);
    const int bottom = std::max(0, int(std::floor(pixel(region.bottom, scene_->height()))) - kRoom);
    const int right =
        std::min(scene_->width(), int(std::ceil(pixel(region.right, scene_->width()))) + kRoom);
    const int top =
        std::min(scene_->height(), int(std::ceil(pixel(region.top, scene_->height()))) + kRoom);
    if (right <= left || top <= bottom) return std::nullopt;
    const std::array<GLint, 4> box = {left, bottom, right - left, top - bottom};
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);
    client.drawInRect();
    std::array<GLint, 4> after{};
    glGetIntegerv(GL_SCISSOR_BOX, after.data());
    const bool intact = glIsEnabled(GL_SCISSOR_TEST) && after == box;
    glDisable(GL_SCISSOR_TEST);
    if (!intact) return std::nullopt;
    return box;
}

// Blending leaves the target's alpha below 1 under translucent labels; what the window shows
// is opaque, and so is the screenshot.
Image Platform::captureLandscape() const {
    Image picture = landscape_->readPortrait();
    for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

}  // namespace lumora
