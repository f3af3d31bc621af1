#pragma once
// 8-bit RGBA images and PNG files (libpng). Rows are stored top to bottom.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/FileUtil.h"

namespace lumora {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, straight (not premultiplied) alpha

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
    bool empty() const { return width <= 0 || height <= 0; }
};

// One 8-bit channel: the coverage masks that text pictures and the glyph sheet are drawn with.
struct AlphaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;  // width * height bytes

    uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
    bool empty() const { return width <= 0 || height <= 0; }
};

AlphaImage alphaOf(const Image& image);

// Any PNG (palette, grey, 16-bit, with or without alpha) is converted to 8-bit RGBA.
// Bad or missing files answer nullopt; nothing is logged here (callers log with context).
std::optional<Image> readPng(const std::string& path);
// The picture's alpha alone: the coverage a label uploads.
std::optional<AlphaImage> readPngAlpha(const std::string& path);
std::optional<Image> decodePng(const std::string& bytes);
// How a picture is written: zlib's level (-1 its default, 1 fastest, with unfiltered rows) and
// the file's durability.
struct PngWriting {
    int compressionLevel = -1;
    Durability durability = Durability::Synced;
};
// Pictures a program can draw again: the fastest compression, no flush to the disk.
inline constexpr PngWriting kCachedPngWriting{1, Durability::Replaceable};
std::string encodePng(const Image& image, int compressionLevel = -1);
// Atomic write; answers false on failure.
[[nodiscard]] bool writePng(const std::string& path, const Image& image,
                            const PngWriting& writing = {});

// Premultiplies the colour by alpha, as a drawing context with premultiplied-last alpha does:
// in place, or into a copy.
void premultiply(Image& image);
Image premultiplied(const Image& image);

}  // namespace lumora
