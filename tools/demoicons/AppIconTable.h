#pragma once
// Which colour and Font Awesome glyph each app of the demo device image gets.
#include <cstdint>
#include <optional>
#include <string>

struct AppIconStyle {
    const char* bundleIdentifier;
    uint32_t colour;  // 0xRRGGBB, the middle of the icon's gradient
    char32_t glyph;   // Font Awesome 4.7 code point
};

std::optional<AppIconStyle> appIconStyle(const std::string& bundleIdentifier);
