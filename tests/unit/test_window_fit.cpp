/*
 * Checks the two calculations that size the window: desktopScaleFactor derives a display's density
 * from desktop settings, and fitWindow combines a density with the usable area to give a picture
 * scale and a window size. Both are plain functions of their arguments, so tables of values cover
 * them without opening a window.
 */
#include <gtest/gtest.h>

#include "base/WindowFit.h"

namespace lumora {

// The picture of a tall screen, 568 x 320 points, on displays of several sizes and densities.
TEST(WindowFit, TheWindowFitsTheUsableAreaAndTheScaleFollowsTheDisplay) {
    struct Case {
        const char* what;
        std::optional<float> forced;
        DisplayMetrics display;
        WindowFit fit;
    };
    // Unforced, the scale is twice the density, at most 4, then lowered to fit: 1280 / 568 is
    // about 2.25, giving a height of 721, and 560 / 320 = 1.75 gives a width of 994. A forced
    // scale ignores density.
    const Case cases[] = {
        {"a standard display with room", {}, {1920, 1050, 1}, {2, 1136, 640}},
        {"a doubled display with room", {}, {3840, 2100, 2}, {4, 2272, 1280}},
        {"the scale factor is held to 4", {}, {7680, 4200, 3}, {4, 2272, 1280}},
        {"a small display caps the scale", {}, {1280, 770, 1.5f}, {1280.0f / 568, 1280, 721}},
        {"a short display caps it by its height", {}, {1920, 560, 1}, {1.75f, 994, 560}},
        {"an unknown area keeps the scale", {}, {0, 0, 1.5f}, {3, 1704, 960}},
        {"a forced scale that fits", 1.5f, {1920, 1050, 2}, {1.5f, 852, 480}},
        {"a forced scale keeps its picture, the window shrinks",
         3.0f,
         {1280, 800, 1},
         {3, 1280, 721}},
    };
    for (const Case& c : cases) {
        const WindowFit fit = fitWindow(568, 320, c.forced, c.display);
        EXPECT_FLOAT_EQ(fit.pictureScale, c.fit.pictureScale) << c.what;
        EXPECT_EQ(fit.width, c.fit.width) << c.what;
        EXPECT_EQ(fit.height, c.fit.height) << c.what;
        // A width of zero means the area is unknown, so there is no bound to check.
        if (c.display.usableWidth > 0) {
            EXPECT_LE(fit.width, c.display.usableWidth) << c.what;
            EXPECT_LE(fit.height, c.display.usableHeight) << c.what;
        }
    }
}

TEST(WindowFit, TheDesktopsScaleFactorComesFromItsVariablesThenTheDpi) {
    struct Case {
        const char* gdk;
        const char* qt;
        float dpi;
        float factor;
    };
    // Empty, non-numeric and zero settings are passed over. The DPI is divided by 96 and lands on
    // quarter steps: 150 / 96 = 1.5625 becomes 1.5. No result falls below 1.
    const Case cases[] = {
        {"2", "1.5", 192, 2},   {nullptr, "1.5", 96, 1.5f},     {"", nullptr, 144, 1.5f},
        {"x", "0", 150, 1.5f},  {nullptr, nullptr, 0, 1},       {nullptr, nullptr, 72, 1},
        {"0.5", nullptr, 0, 1}, {nullptr, nullptr, 120, 1.25f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(desktopScaleFactor(c.gdk, c.qt, c.dpi), c.factor)
            << (c.gdk ? c.gdk : "-") << " " << (c.qt ? c.qt : "-") << " " << c.dpi;
    }
}

}  // namespace lumora
