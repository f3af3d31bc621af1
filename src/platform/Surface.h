#pragma once
// Where frames end up: a window on the display, or nowhere visible (a headless context, whose
// frames are only read back). The GL context comes with the surface; the scene itself always
// draws into the platform's own framebuffers first.
#include <memory>

#include "base/Input.h"
#include "platform/GL.h"
#include "platform/Presenter.h"
#include "platform/SceneFramebuffer.h"

namespace lumora {

struct PlatformOptions;

// What one pass over the surface's events brought.
struct PumpedEvents {
    bool quit = false;     // the user asked to quit
    bool changed = false;  // input, or the window was shown, resized or uncovered: draw again
};

class Surface {
public:
    virtual ~Surface() = default;

    virtual bool headless() const = 0;
    // The pixels per point the surface chose for the picture (a window, from its display);
    // 0: the options' scale.
    virtual float pictureScale() const { return 0; }
    // Feeds the surface's input events to the mapper.
    virtual PumpedEvents pumpEvents(InputMapper& input, double clock) = 0;
    // Sleeps until an event arrives, wake() is called or the seconds are over.
    virtual void waitForEvents(double seconds) = 0;
    // Ends a waitForEvents early; safe from any thread.
    virtual void wake() = 0;
    // Shows the finished landscape picture.
    virtual void present(Presenter& presenter, const SceneFramebuffer& landscape) = 0;
};

// The SDL2 window; nullptr when there is no display (no X or Wayland, or only SDL's offscreen
// or dummy driver) or the window or its context cannot be made.
std::unique_ptr<Surface> openWindowSurface(const PlatformOptions& options);
// A surfaceless EGL context (Mesa); nullptr when none can be made.
std::unique_ptr<Surface> openHeadlessSurface();
// The surfaces in order of preference: the window (unless headless is asked for), then headless.
std::unique_ptr<Surface> openSurface(const PlatformOptions& options);

}  // namespace lumora
