#pragma once
// How large the window opens and at how many pixels per point the picture is drawn: by default
// twice the desktop's scale factor (a phone's two pixels per point on a standard display), never
// more than the display's usable area holds. A forced scale keeps its picture, but the window
// still fits the area: it opens smaller and shows the picture scaled down, letterboxed.
#include <optional>

namespace lumora {

struct DisplayMetrics {
    // The area windows may take (the screen without panels); 0 where it is unknown.
    int usableWidth = 0;
    int usableHeight = 0;
    // The desktop's scale factor: 1 on a standard display, 2 on one of doubled density.
    float scaleFactor = 1;
};

struct WindowFit {
    float pictureScale = 2;  // pixels per point of the picture drawn
    int width = 0;           // the window's size in pixels
    int height = 0;
};

// The picture is pointsWide x pointsHigh points (landscape).
WindowFit fitWindow(int pointsWide, int pointsHigh, std::optional<float> forcedScale,
                    const DisplayMetrics& display);

// The desktop's scale factor: GDK_SCALE, else QT_SCALE_FACTOR, else the display's DPI over 96
// (to a quarter), else 1; never below 1. The texts are the variables' values or null; dpi is 0
// where SDL cannot tell.
float desktopScaleFactor(const char* gdkScale, const char* qtScaleFactor, float dpi);

}  // namespace lumora
