#include "platform/Platform.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/GLContext.h"
#include "base/Log.h"
#include "base/MainQueue.h"

namespace lumora {

struct Platform::Headless {
    std::unique_ptr<HeadlessContext> context;
};

Platform::Platform(const PlatformOptions& options) : options_(options) {}

Platform::~Platform() {
    presenter_.reset();
    scene_.reset();
    landscape_.reset();
    headless_.reset();
    if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    if (window_) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        SDL_Quit();
    }
}

std::unique_ptr<Platform> Platform::create(const PlatformOptions& options) {
    std::unique_ptr<Platform> platform(new Platform(options));
    bool opened = (!options.headless && platform->openWindow()) || platform->openHeadless();
    if (!opened) return nullptr;
    platform->createTargets();
    return platform;
}

bool Platform::openWindow() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    // Without a display SDL may still start its offscreen or dummy driver; that is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        SDL_Quit();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    int width = options_.screenHeight * options_.scale;
    int height = kViewWidthPoints * options_.scale;
    SDL_Window* window = SDL_CreateWindow("Lumora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_OPENGL);
    if (!window) {
        SDL_Quit();
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        log("Failed to create ES context");
        SDL_DestroyWindow(window);
        SDL_Quit();
        return false;
    }
    window_ = window;
    glContext_ = context;
    SDL_GL_SetSwapInterval(1);
    SDL_StartTextInput();
    gl::loadGLExtensions(&SDL_GL_GetProcAddress);
    return true;
}

bool Platform::openHeadless() {
    auto context = HeadlessContext::create();
    if (!context) return false;
    headless_ = std::make_unique<Headless>();
    headless_->context = std::move(context);
    return true;
}

void Platform::createTargets() {
    int viewWidthPixels = kViewWidthPoints * options_.scale;
    int viewHeightPixels = options_.screenHeight * options_.scale;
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
        if (window_) pumpEvents();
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
    if (!window_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width, &height);
    presenter_->begin(width, height);
    presenter_->drawOffscreenTarget(landscape_->colorTexture());
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

Image Platform::captureLandscape() const { return landscape_->readPortrait(); }

void Platform::pumpEvents() {
    SDL_Event event;
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &width, &height);
    const float pointsPerPixel = float(options_.screenHeight) / float(width);
    auto windowPoint = [&](float px, float py) { return Point{px * pointsPerPixel, py * pointsPerPixel}; };
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
                mouseDown_ = true;
                input_.pointerDown(0, windowPoint(event.button.x, event.button.y), clock_);
                break;
            case SDL_MOUSEMOTION:
                if (!mouseDown_ || event.motion.which == SDL_TOUCH_MOUSEID) break;
                input_.pointerMove(0, windowPoint(event.motion.x, event.motion.y), clock_);
                break;
            case SDL_MOUSEBUTTONUP:
                if (!mouseDown_ || event.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = false;
                input_.pointerUp(0, windowPoint(event.button.x, event.button.y), clock_);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                long id = long(event.tfinger.fingerId) + 1;
                Point point = windowPoint(event.tfinger.x * width, event.tfinger.y * height);
                if (event.type == SDL_FINGERDOWN) input_.pointerDown(id, point, clock_);
                if (event.type == SDL_FINGERMOTION) input_.pointerMove(id, point, clock_);
                if (event.type == SDL_FINGERUP) input_.pointerUp(id, point, clock_);
                break;
            }
            case SDL_KEYDOWN:
                if (event.key.repeat) break;
                switch (event.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_HOME:
                    case SDLK_AC_HOME: input_.homeButton(clock_); break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER: input_.returnKey(); break;
                    case SDLK_BACKSPACE: input_.backspaceKey(); break;
                    default: break;
                }
                break;
            case SDL_TEXTINPUT: input_.typeText(event.text.text); break;
            default: break;
        }
    }
}

}  // namespace lumora
