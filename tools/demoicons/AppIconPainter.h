#pragma once
// An app icon: a rounded square with a gradient around the app's colour and the app's glyph
// in white with a soft shadow.
#include <optional>
#include <string>

#include "AppIconTable.h"
#include "base/Png.h"

class AppIconPainter {
public:
    static const int kSize = 120;

    explicit AppIconPainter(std::string glyphFontPath) : fontPath_(std::move(glyphFontPath)) {}
    // Absent when the font lacks the glyph.
    std::optional<lumora::Image> paint(const AppIconStyle& style) const;

private:
    std::string fontPath_;
};
