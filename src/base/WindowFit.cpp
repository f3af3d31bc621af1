/*
 * Chooses the picture's scale and the window's size from the display's measures, and derives the
 * desktop's scale factor from setting texts or the DPI.
 */
#include "base/WindowFit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lumora {
namespace {

constexpr float kPhoneScale = 2;
constexpr float kLeastScale = 1;
constexpr float kMostScale = 4;
constexpr float kStandardDpi = 96;

// A positive number, or none for a missing or malformed text.
std::optional<float> positiveNumber(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    // Trailing characters, as in "2x", reject the whole text; !(value > 0) also catches NaN.
    if (*end != '\0' || !(value > 0) || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

WindowFit fitWindow(int pointsWide, int pointsHigh, std::optional<float> forcedScale,
                    const DisplayMetrics& display) {
    float scale = forcedScale.value_or(
        std::clamp(kPhoneScale * display.scaleFactor, kLeastScale, kMostScale));
    float windowScale = scale;
    if (display.usableWidth > 0 && display.usableHeight > 0) {
        // For 1024 x 768 points on 1920 x 1080 usable pixels, fits is min(1.875, 1.40625), so a
        // scale of 2 opens a 1440 x 1080 window.
        const float fits = std::min(float(display.usableWidth) / float(pointsWide),
                                    float(display.usableHeight) / float(pointsHigh));
        windowScale = std::min(scale, fits);
        // The fit may take the scale below kLeastScale, since the clamp came earlier.
        if (!forcedScale) scale = windowScale;
    }
    return {scale, int(std::floor(float(pointsWide) * windowScale)),
            int(std::floor(float(pointsHigh) * windowScale))};
}

float desktopScaleFactor(const char* gdkScale, const char* qtScaleFactor, float dpi) {
    std::optional<float> factor = positiveNumber(gdkScale);
    if (!factor) factor = positiveNumber(qtScaleFactor);
    // A DPI of 110 gives about 1.146, times 4 is 4.58, rounded to 5, so the factor is 1.25.
    if (!factor && dpi > 0) factor = std::round(dpi / kStandardDpi * 4) / 4;
    return std::max(1.0f, factor.value_or(1));
}

}  // namespace lumora
