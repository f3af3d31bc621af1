#pragma once
// The scene is laid out on the portrait view (320 points wide, y up in GL's pixels), and the
// window shows it turned a quarter turn into landscape. The scene draws straight into the
// landscape target, turned as it goes: only what reaches GL is turned (positions after the
// projection, viewports and scissor boxes), so the scene's own matrices and hit tests stay
// those of the portrait view. A target that is not turned (the GL tests' portrait
// framebuffers) receives the view upright.
#include <array>

#include "platform/GL.h"

namespace lumora {

// A pixel box in GL's bottom-up convention: x, y, width, height.
using PixelBox = std::array<GLint, 4>;

class ViewTurn {
public:
    // The bound target receives the view of that size in pixels turned into landscape
    // (landscape pixel X runs down the view, Y along it).
    static void turnInto(int viewWidthPixels, int viewHeightPixels);
    // The bound target receives the view upright, at its own viewport (the default).
    static void upright();
    static bool turned();

    // The turn of clip coordinates: (x, y, z, w) becomes (-y, x, z, w) when turned. Column
    // major, for a uniform; the identity when upright.
    static std::array<float, 16> clipTurn();
    // Where the view's x axis points in the target's clip space.
    static std::array<float, 2> viewXAxisInClip();
    // The view's viewport in its own pixels.
    static PixelBox viewViewport();
    // A box in the view's pixels as the target's pixels, and back.
    static PixelBox toTarget(const PixelBox& view);
    static PixelBox toView(const PixelBox& target);
    // glScissor with a box in the view's pixels; the scissor box read back in them.
    static void scissor(const PixelBox& view);
    static PixelBox scissorBox();
};

}  // namespace lumora
