// The SDL2 window with its ES 2.0 context: shows the landscape picture scaled to the drawable
// and turns mouse, touch and keyboard events into input.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "base/Log.h"
#include "platform/Platform.h"
#include "platform/Surface.h"

namespace lumora {
namespace {

// Without a display SDL may still start its offscreen or dummy driver; that is no window.
bool startVideoOnADisplay() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        SDL_Quit();
        return false;
    }
    return true;
}

class WindowSurface : public Surface {
public:
    WindowSurface(SDL_Window* window, SDL_GLContext context, int screenHeightPoints)
        : window_(window), context_(context), screenHeightPoints_(screenHeightPoints) {}
    ~WindowSurface() override {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    bool headless() const override { return false; }
    bool pumpEvents(InputMapper& input, double clock) override;
    void present(Presenter& presenter, GLuint landscapeTexture) override;

private:
    void mouse(InputMapper& input, const SDL_Event& event, float pointsPerPixel, double clock);
    void finger(InputMapper& input, Uint32 type, long id, Point point, double clock);
    void key(InputMapper& input, SDL_Keycode code, double clock);

    SDL_Window* window_;
    SDL_GLContext context_;
    int screenHeightPoints_;
    bool mouseDown_ = false;
};

void WindowSurface::present(Presenter& presenter, GLuint landscapeTexture) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    presenter.begin(width, height);
    presenter.drawOffscreenTarget(landscapeTexture);
    SDL_GL_SwapWindow(window_);
}

bool WindowSurface::pumpEvents(InputMapper& input, double clock) {
    bool quit = false;
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(window_, &width, &height);
    const float pointsPerPixel = float(screenHeightPoints_) / float(width);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            quit = true;
        } else if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION ||
                   event.type == SDL_FINGERUP) {
            // Finger positions come normalised to the window.
            Point point{event.tfinger.x * width * pointsPerPixel,
                        event.tfinger.y * height * pointsPerPixel};
            finger(input, event.type, long(event.tfinger.fingerId) + 1, point, clock);
        } else if (event.type == SDL_KEYDOWN) {
            if (!event.key.repeat) key(input, event.key.keysym.sym, clock);
        } else if (event.type == SDL_TEXTINPUT) {
            input.typeText(event.text.text);
        } else {
            mouse(input, event, pointsPerPixel, clock);
        }
    }
    return !quit;
}

// The left button acts as finger 0; mouse events that SDL makes up from touches are skipped.
void WindowSurface::mouse(InputMapper& input, const SDL_Event& event, float pointsPerPixel,
                          double clock) {
    auto point = [&](float x, float y) { return Point{x * pointsPerPixel, y * pointsPerPixel}; };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID)
                return;
            mouseDown_ = true;
            input.pointerDown(0, point(event.button.x, event.button.y), clock);
            return;
        case SDL_MOUSEMOTION:
            if (!mouseDown_ || event.motion.which == SDL_TOUCH_MOUSEID) return;
            input.pointerMove(0, point(event.motion.x, event.motion.y), clock);
            return;
        case SDL_MOUSEBUTTONUP:
            if (!mouseDown_ || event.button.button != SDL_BUTTON_LEFT) return;
            mouseDown_ = false;
            input.pointerUp(0, point(event.button.x, event.button.y), clock);
            return;
        default:
            return;
    }
}

void WindowSurface::finger(InputMapper& input, Uint32 type, long id, Point point, double clock) {
    if (type == SDL_FINGERDOWN) input.pointerDown(id, point, clock);
    if (type == SDL_FINGERMOTION) input.pointerMove(id, point, clock);
    if (type == SDL_FINGERUP) input.pointerUp(id, point, clock);
}

void WindowSurface::key(InputMapper& input, SDL_Keycode code, double clock) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_HOME:
        case SDLK_AC_HOME:
            input.homeButton(clock);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            input.returnKey();
            break;
        case SDLK_BACKSPACE:
            input.backspaceKey();
            break;
        default:
            break;
    }
}

}  // namespace

std::unique_ptr<Surface> openWindowSurface(const PlatformOptions& options) {
    if (!startVideoOnADisplay()) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    int width = options.screenHeight * options.scale;
    int height = Platform::kViewWidthPoints * options.scale;
    SDL_Window* window = SDL_CreateWindow("Lumora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_OPENGL);
    if (!window) {
        SDL_Quit();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        log("Failed to create ES context");
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    SDL_StartTextInput();
    gl::loadGLExtensions(&SDL_GL_GetProcAddress);
    return std::make_unique<WindowSurface>(window, context, options.screenHeight);
}

}  // namespace lumora
