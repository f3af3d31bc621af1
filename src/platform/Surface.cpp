/*
 * Picks the surface for the frames, falling back from a failed window to headless; the result can
 * be null.
 */
#include "platform/Surface.h"

#include "platform/Platform.h"

namespace lumora {

std::unique_ptr<Surface> openSurface(const PlatformOptions& options) {
    std::unique_ptr<Surface> surface;
    if (!options.headless) surface = openWindowSurface(options);
    if (!surface) surface = openHeadlessSurface();
    return surface;
}

}  // namespace lumora
