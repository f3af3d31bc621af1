#pragma once
// Where frames end up: a window on the display, or nowhere visible (a headless context, whose
// frames are only read back). The GL context comes with the surface; the scene itself always
// draws into the platform's own framebuffers first.
#include <memory>

#include "base/Input.h"
#include "platform/GL.h"
#include "platform/Presenter.h"

namespace lumora {

struct PlatformOptions;

class Surface {
public:
    virtual ~Surface() = default;

    virtual bool headless() const = 0;
    // Feeds the surface's input events to the mapper; false when the user asked to quit.
    virtual bool pumpEvents(InputMapper& input, double clock) = 0;
    // Shows the finished landscape picture.
    virtual void present(Presenter& presenter, GLuint landscapeTexture) = 0;
};

// The SDL2 window; nullptr when there is no display (no X or Wayland, or only SDL's offscreen
// or dummy driver) or the window or its context cannot be made.
std::unique_ptr<Surface> openWindowSurface(const PlatformOptions& options);
// A surfaceless EGL context (Mesa); nullptr when none can be made.
std::unique_ptr<Surface> openHeadlessSurface();
// The surfaces in order of preference: the window (unless headless is asked for), then headless.
std::unique_ptr<Surface> openSurface(const PlatformOptions& options);

}  // namespace lumora
