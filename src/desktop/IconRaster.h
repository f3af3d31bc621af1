#pragma once
// Turns an icon file into a square picture of the size the icon texture needs: SVG drawn by
// librsvg at that size, PNG scaled (area average down, bilinear up, on premultiplied colour
// so that transparent edges stay clean), both centred when they are not square.
#include <optional>
#include <string>

#include "base/Png.h"

namespace lumora {

class IconRaster {
public:
    // Icon SVGs are a few KiB to a few hundred; a larger file is not taken.
    static constexpr size_t kMaxSvgBytes = size_t{4} << 20;

    // Absent for unreadable files and formats other than PNG and SVG.
    static std::optional<Image> load(const std::string& path, int size);

    // The picture scaled to fit a size x size square, centred on transparency.
    static Image fitted(const Image& image, int size);
};

}  // namespace lumora
