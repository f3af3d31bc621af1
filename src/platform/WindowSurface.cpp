// The SDL2 window with its ES 2.0 context: shows the landscape picture scaled to the drawable
// and turns mouse, touch and keyboard events into input. F11 switches it between full screen
// and windowed, which only resizes the drawable the picture is letterboxed into.

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "base/ForkSafeTask.h"
#include "base/Letterbox.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/Png.h"
#include "base/WindowFit.h"
#include "platform/GLContext.h"
#include "platform/GLStateScope.h"
#include "platform/Platform.h"
#include "platform/SdlLibrary.h"
#include "platform/Surface.h"
#include "platform/WaylandSeat.h"

namespace lumora {
namespace {

// Without a display SDL may still start its offscreen or dummy driver; that is no window. SDL
// picks its GL when the video starts: on X11 EGL when `x11Egl` is set, else GLX; on Wayland
// always EGL. SDL_VIDEODRIVER and SDL_VIDEO_X11_FORCE_EGL in the environment win over the hints.
// Loading the GL driver (most of it libLLVM's loading) waits for no display, so it runs beside
// SDL's start; the window's GL then finds the driver loaded (BENCHMARKS.md, the start's
// mechanisms).
bool startVideoOnADisplay(const SdlLibrary& sdl, const char* driver, bool x11Egl) {
    sdl.SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    sdl.SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, x11Egl ? "1" : "0");
    bool started = false;
    forksafe::runBeside(HeadlessContext::initialiseDriver,
                        [&] { started = sdl.SDL_Init(SDL_INIT_VIDEO) == 0; });
    if (!started) return false;
    const char* current = sdl.SDL_GetCurrentVideoDriver();
    if (!current || std::strcmp(current, "offscreen") == 0 || std::strcmp(current, "dummy") == 0) {
        sdl.SDL_Quit();
        return false;
    }
    return true;
}

// The home logo, as the torus face shows it, marks the window.
void setWindowIcon(const SdlLibrary& sdl, SDL_Window* window) {
    std::optional<Image> logo = readPng(Paths::resourcePath("finder-logo.png"));
    if (!logo) {
        log("No window icon: cannot read finder-logo.png");
        return;
    }
    SDL_Surface* icon = sdl.SDL_CreateRGBSurfaceWithFormatFrom(
        logo->rgba.data(), logo->width, logo->height, 32, logo->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    sdl.SDL_SetWindowIcon(window, icon);
    sdl.SDL_FreeSurface(icon);
}

class WindowSurface : public Surface {
public:
    WindowSurface(const SdlLibrary& sdl, SDL_Window* window, SDL_GLContext context,
                  int screenHeightPoints, float pictureScale)
        : sdl_(sdl),
          window_(window),
          context_(context),
          screenHeightPoints_(screenHeightPoints),
          pictureScale_(pictureScale),
          wakeEvent_(sdl_.SDL_RegisterEvents(1)) {}
    ~WindowSurface() override {
        sdl_.SDL_GL_DeleteContext(context_);
        sdl_.SDL_DestroyWindow(window_);
        sdl_.SDL_Quit();
    }
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    bool headless() const override { return false; }
    float pictureScale() const override { return pictureScale_; }
    PumpedEvents pumpEvents(InputMapper& input, double clock) override;
    void present(Presenter& presenter, const SceneFramebuffer& landscape) override;
    void waitForEvents(double seconds) override;
    void wake() override;
    void enterFullscreen();

private:
    // The landscape picture's place in a window (or drawable) of that size.
    Letterbox box(int width, int height) const {
        return Letterbox::fit(float(width), float(height), float(screenHeightPoints_),
                              float(Platform::kViewWidthPoints));
    }
    // Whether the event was one the scene takes.
    bool mouse(InputMapper& input, const SDL_Event& event, const Letterbox& box, double clock);
    void finger(InputMapper& input, Uint32 type, long id, Point point, double clock);
    void key(InputMapper& input, SDL_Keycode code, double clock);
    void toggleFullscreen();
    void leaveFullscreen();
    void wheel(InputMapper& input, const SDL_MouseWheelEvent& event, const Letterbox& box);

    const SdlLibrary& sdl_;
    SDL_Window* window_;
    SDL_GLContext context_;
    int screenHeightPoints_;
    float pictureScale_;
    Uint32 wakeEvent_;  // (Uint32)-1 when SDL has no user events left
    std::atomic<bool> wakePending_{false};
    bool mouseDown_ = false;
    SDL_Rect windowed_{};  // where the window was before it went full screen
};

// The picture is opaque: only the bars beside it, if any, are cleared to black.
void WindowSurface::present(Presenter& presenter, const SceneFramebuffer& landscape) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    int width = 0;
    int height = 0;
    sdl_.SDL_GL_GetDrawableSize(window_, &width, &height);
    glViewport(0, 0, width, height);
    const Letterbox picture = box(width, height);
    const bool fillsWindow = picture.x <= 0 && picture.y <= 0 && picture.width >= float(width) &&
                             picture.height >= float(height);
    if (!fillsWindow) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    presenter.begin(width, height);
    presenter.drawOffscreenTarget(landscape, picture.x, picture.y, picture.width, picture.height);
    sdl_.SDL_GL_SwapWindow(window_);
}

// An event's time on the frame clock: SDL stamps events in milliseconds when they arrive, so a
// fling's speed follows the finger even when frames come slowly.
double eventClock(Uint32 timestamp, Uint32 now, double clock) {
    if (timestamp > now) return clock;
    return clock - double(now - timestamp) / 1000.0;
}

// SDL's wait sleeps in the X connection and returns on any event, the wake event included.
void WindowSurface::waitForEvents(double seconds) {
    const double milliseconds = std::ceil(seconds * 1000.0);
    sdl_.SDL_WaitEventTimeout(nullptr,
                              milliseconds >= double(INT_MAX) ? INT_MAX : int(milliseconds));
}

// Many wakes before the loop looks are one event.
void WindowSurface::wake() {
    if (wakeEvent_ == Uint32(-1) || wakePending_.exchange(true)) return;
    SDL_Event event{};
    event.type = wakeEvent_;
    if (sdl_.SDL_PushEvent(&event) != 1) wakePending_ = false;
}

PumpedEvents WindowSurface::pumpEvents(InputMapper& input, double clock) {
    PumpedEvents pumped;
    int width = 1;
    int height = 1;
    sdl_.SDL_GetWindowSize(window_, &width, &height);
    const Letterbox picture = box(width, height);
    SDL_Event event;
    while (sdl_.SDL_PollEvent(&event)) {
        const double at = eventClock(event.common.timestamp, sdl_.SDL_GetTicks(), clock);
        if (event.type == wakeEvent_) {
            wakePending_ = false;
        } else if (event.type == SDL_QUIT) {
            pumped.quit = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            pumped.changed = true;
        } else if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION ||
                   event.type == SDL_FINGERUP) {
            // Finger positions come normalised to the window.
            Point point =
                picture.toPicture(event.tfinger.x * float(width), event.tfinger.y * float(height));
            finger(input, event.type, long(event.tfinger.fingerId) + 1, point, at);
            pumped.changed = true;
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
            if (!event.key.repeat) toggleFullscreen();
        } else if (event.type == SDL_KEYDOWN) {
            if (!event.key.repeat) key(input, event.key.keysym.sym, at);
            pumped.changed = true;
        } else if (event.type == SDL_MOUSEWHEEL) {
            wheel(input, event.wheel, picture);
            pumped.changed = true;
        } else if (event.type == SDL_TEXTINPUT) {
            input.typeText(event.text.text);
            pumped.changed = true;
        } else {
            pumped.changed = mouse(input, event, picture, at) || pumped.changed;
        }
    }
    return pumped;
}

// The left button acts as finger 0; mouse events that SDL makes up from touches are skipped.
bool WindowSurface::mouse(InputMapper& input, const SDL_Event& event, const Letterbox& box,
                          double clock) {
    auto point = [&](int x, int y) { return box.toPicture(float(x), float(y)); };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID)
                return false;
            mouseDown_ = true;
            input.pointerDown(0, point(event.button.x, event.button.y), clock);
            return true;
        case SDL_MOUSEMOTION:
            // Movement without a held button is mere hovering and does not ask for a redraw.
            if (!mouseDown_ || event.motion.which == SDL_TOUCH_MOUSEID) return false;
            input.pointerMove(0, point(event.motion.x, event.motion.y), clock);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (!mouseDown_ || event.button.button != SDL_BUTTON_LEFT) return false;
            mouseDown_ = false;
            input.pointerUp(0, point(event.button.x, event.button.y), clock);
            return true;
        default:
            return false;
    }
}

void WindowSurface::finger(InputMapper& input, Uint32 type, long id, Point point, double clock) {
    if (type == SDL_FINGERDOWN) input.pointerDown(id, point, clock);
    if (type == SDL_FINGERMOTION) input.pointerMove(id, point, clock);
    if (type == SDL_FINGERUP) input.pointerUp(id, point, clock);
}

void WindowSurface::toggleFullscreen() {
    if (sdl_.SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)
        leaveFullscreen();
    else
        enterFullscreen();
}

// Full screen in the desktop's own mode (no mode switch). SDL leaves the window's size to the
// window manager, and a kiosk's X server may run none: the window is also placed over its
// display itself, and later put back where it was.
void WindowSurface::enterFullscreen() {
    sdl_.SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    sdl_.SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect display{};
    if (sdl_.SDL_GetDisplayBounds(sdl_.SDL_GetWindowDisplayIndex(window_), &display) == 0) {
        sdl_.SDL_SetWindowPosition(window_, display.x, display.y);
        sdl_.SDL_SetWindowSize(window_, display.w, display.h);
        log("Full screen: %d x %d", display.w, display.h);
    }
    if (sdl_.SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log("Cannot enter full screen");
}

void WindowSurface::leaveFullscreen() {
    if (sdl_.SDL_SetWindowFullscreen(window_, 0) != 0) log("Cannot leave full screen");
    sdl_.SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    sdl_.SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

void WindowSurface::key(InputMapper& input, SDL_Keycode code, double clock) {
    static const std::pair<SDL_Keycode, Key> keys[] = {
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_HOME, Key::Escape},
        {SDLK_AC_HOME, Key::Escape},
        {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},
        {SDLK_TAB, Key::Tab},
        {SDLK_PAGEUP, Key::PageUp},
        {SDLK_PAGEDOWN, Key::PageDown},
        {SDLK_DELETE, Key::Delete},
    };
    for (const auto& [sdlKey, key] : keys) {
        if (sdlKey == code) input.key(key, clock);
    }
}

// Both wheels and smooth scrolling: scrolling down or right turns the ring as a leftward pan.
void WindowSurface::wheel(InputMapper& input, const SDL_MouseWheelEvent& event,
                          const Letterbox& box) {
    const float flip = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    input.wheel(box.toPicture(float(event.mouseX), float(event.mouseY)),
                flip * (event.preciseX - event.preciseY));
}

struct GLWindow {
    SDL_Window* window;
    SDL_GLContext context;
};

// The window's size and the picture's scale on the display the window opens on (the first).
WindowFit fitOnDisplay(const SdlLibrary& sdl, const PlatformOptions& options) {
    DisplayMetrics display;
    SDL_Rect usable{};
    if (sdl.SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        display.usableWidth = usable.w;
        display.usableHeight = usable.h;
    }
    float dpi = 0;
    if (sdl.SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 0;
    display.scaleFactor =
        desktopScaleFactor(std::getenv("GDK_SCALE"), std::getenv("QT_SCALE_FACTOR"), dpi);
    std::optional<float> forced;
    if (!options.scaleFromDisplay) forced = options.scale;
    return fitWindow(options.screenHeight, Platform::kViewWidthPoints, forced, display);
}

// The window and its ES 2.0 context; nothing is left when either cannot be made.
// A window to go full screen stays hidden until it has.
std::optional<GLWindow> createGLWindow(const SdlLibrary& sdl, int width, int height,
                                       bool fullscreen) {
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = sdl.SDL_CreateWindow(
        "Lumora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
            (fullscreen ? SDL_WINDOW_HIDDEN : 0));
    if (!window) return std::nullopt;
    SDL_GLContext context = sdl.SDL_GL_CreateContext(window);
    if (!context) {
        sdl.SDL_DestroyWindow(window);
        return std::nullopt;
    }
    return GLWindow{window, context};
}

// The window on one video driver, or nothing with the video stopped again.
// The window's size follows the display SDL finds there.
std::optional<GLWindow> openOn(const SdlLibrary& sdl, const char* driver, bool x11Egl,
                               const PlatformOptions& options, WindowFit& fit) {
    if (!startVideoOnADisplay(sdl, driver, x11Egl)) return std::nullopt;
    fit = fitOnDisplay(sdl, options);
    if (std::optional<GLWindow> made =
            createGLWindow(sdl, fit.width, fit.height, options.fullscreen)) {
        const char* current = sdl.SDL_GetCurrentVideoDriver();
        const bool egl = std::strcmp(current, "x11") != 0 || x11Egl;
        int drawnWidth = 0;
        int drawnHeight = 0;
        sdl.SDL_GL_GetDrawableSize(made->window, &drawnWidth, &drawnHeight);
        log("Window on SDL's %s video driver with %s: %d x %d, drawn at %d x %d pixels", current,
            egl ? "EGL" : "GLX", fit.width, fit.height, drawnWidth, drawnHeight);
        return made;
    }
    log("No ES context window on SDL's %s video driver with %s", driver, x11Egl ? "EGL" : "GLX");
    sdl.SDL_Quit();
    return std::nullopt;
}

// A Wayland session gets a Wayland window, where the compositor offers the seat SDL needs.
std::optional<GLWindow> openOnWayland(const SdlLibrary& sdl, const PlatformOptions& options,
                                      WindowFit& fit) {
    if (!std::getenv("WAYLAND_DISPLAY")) return std::nullopt;
    switch (probeWaylandSeat()) {
        case WaylandSeat::Offered:
            return openOn(sdl, "wayland", true, options, fit);
        case WaylandSeat::Missing:
            log("The Wayland compositor offers no seat, without which SDL's Wayland video "
                "cannot start");
            return std::nullopt;
        case WaylandSeat::Unreachable:
            log("No Wayland compositor answers at WAYLAND_DISPLAY");
            return std::nullopt;
    }
    return std::nullopt;
}

// Wayland first, then X11 (XWayland on a Wayland session). On X11, EGL rather than SDL's
// default GLX: a window start with EGL reaches its first frame sooner with less CPU on Mesa
// (BENCHMARKS.md). Where EGL cannot make the window's context, the video starts again with GLX.
std::optional<GLWindow> openGLWindow(const SdlLibrary& sdl, const PlatformOptions& options,
                                     WindowFit& fit) {
    if (std::optional<GLWindow> made = openOnWayland(sdl, options, fit)) return made;
    if (!std::getenv("DISPLAY")) return std::nullopt;
    if (std::optional<GLWindow> made = openOn(sdl, "x11", true, options, fit)) return made;
    return openOn(sdl, "x11", false, options, fit);
}

}  // namespace

std::unique_ptr<Surface> openWindowSurface(const PlatformOptions& options) {
    // No display, no window: SDL is then not even opened.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return nullptr;
    const SdlLibrary* library = SdlLibrary::shared();
    if (!library) return nullptr;
    const SdlLibrary& sdl = *library;
    WindowFit fit;
    std::optional<GLWindow> made = openGLWindow(sdl, options, fit);
    if (!made) return nullptr;
    setWindowIcon(sdl, made->window);
    sdl.SDL_GL_SetSwapInterval(1);
    sdl.SDL_StartTextInput();
    gl::loadGLExtensions(sdl.SDL_GL_GetProcAddress);
    GLState::assumeInitialValues();
    auto surface = std::make_unique<WindowSurface>(sdl, made->window, made->context,
                                                   options.screenHeight, fit.pictureScale);
    if (options.fullscreen) {
        surface->enterFullscreen();
        sdl.SDL_ShowWindow(made->window);
    }
    return surface;
}

}  // namespace lumora
