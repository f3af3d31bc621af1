/*
 * Produces square RGBA pictures from icon files, choosing the way by file extension. An SVG is
 * drawn by librsvg onto a Cairo surface whose pixels are then converted to straight alpha. A PNG
 * is decoded and resampled: source pixels are premultiplied as they are read, blended in that form
 * and divided by their alpha again when stored. Nothing is kept between calls, and a failed step
 * gives an absent image.
 */
#include "desktop/IconRaster.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

#include "base/FileUtil.h"

namespace lumora {
namespace {

// Colour channels are already multiplied by alpha, and all four run from 0 to 255. A
// half-transparent (200, 100, 0, 128) is held as about (100.4, 50.2, 0, 128).
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

Premultiplied texel(const Image& image, int x, int y) {
    // Coordinates outside the picture repeat its border pixel, which lets the samplers ask for
    // column -1 or one past the end.
    const uint8_t* p =
        image.pixel(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
    float a = p[3] / 255.0f;
    return {p[0] * a, p[1] * a, p[2] * a, p[3] * 1.0f};
}

void store(Image& image, int x, int y, const Premultiplied& c) {
    uint8_t* p = image.pixel(x, y);
    float a = c.a / 255.0f;
    // Undoes the premultiplying. Zero alpha gives zero colour instead of a division by zero, and
    // clamping before adding 0.5 keeps the largest value at 255.5, which truncates to 255.
    auto channel = [&](float v) {
        return static_cast<uint8_t>(std::clamp(a > 0 ? v / a : 0.0f, 0.0f, 255.0f) + 0.5f);
    };
    p[0] = channel(c.r);
    p[1] = channel(c.g);
    p[2] = channel(c.b);
    p[3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 255.0f) + 0.5f);
}

// The average over the source rectangle a destination pixel covers.
Premultiplied areaAverage(const Image& image, float x0, float y0, float x1, float y1) {
    Premultiplied sum;
    int count = 0;
    // Counts whole pixels, each with equal weight. Going from 300 to 120 the step is 2.5, so
    // destination column 1 covers 2.5 to 5 and reads columns 2, 3 and 4. The maxima below
    // guarantee at least one pixel, so `count` is not zero.
    const int left = static_cast<int>(x0), top = static_cast<int>(y0);
    const int right = std::max(static_cast<int>(std::ceil(x1)), left + 1);
    const int bottom = std::max(static_cast<int>(std::ceil(y1)), top + 1);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            Premultiplied c = texel(image, x, y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
            ++count;
        }
    }
    return {sum.r / count, sum.g / count, sum.b / count, sum.a / count};
}

Premultiplied bilinear(const Image& image, float x, float y) {
    // floor rather than a plain cast, because x can be negative at the border: -0.25 must give
    // column -1 with a fraction of 0.75, not column 0.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    auto mix = [](Premultiplied a, Premultiplied b, float t) {
        return Premultiplied{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                             a.a + (b.a - a.a) * t};
    };
    return mix(mix(texel(image, ix, iy), texel(image, ix + 1, iy), fx),
               mix(texel(image, ix, iy + 1), texel(image, ix + 1, iy + 1), fx), fy);
}

Image scaled(const Image& image, int width, int height) {
    Image result(width, height);
    const float sx = static_cast<float>(image.width) / width;
    const float sy = static_cast<float>(image.height) / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // One shrinking axis is enough to choose averaging. Otherwise samples are taken at
            // pixel centres: doubling a picture, destination column 0 maps to 0.5 * 0.5 - 0.5 =
            // -0.25 in the source.
            Premultiplied c = sx > 1 || sy > 1
                                  ? areaAverage(image, x * sx, y * sy, (x + 1) * sx, (y + 1) * sy)
                                  : bilinear(image, (x + 0.5f) * sx - 0.5f, (y + 0.5f) * sy - 0.5f);
            store(result, x, y, c);
        }
    }
    return result;
}

// Cairo's ARGB32 is premultiplied and native-endian: B, G, R, A bytes on little-endian hosts.
Image fromCairo(cairo_surface_t* surface, int size) {
    Image image(size, size);
    // Drawing may still be pending in Cairo; the pixel memory is only current after a flush.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < size; ++x) {
            uint32_t argb = row[x];
            uint8_t a = argb >> 24;
            uint8_t* p = image.pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                uint32_t v = (argb >> (16 - 8 * c)) & 0xff;
                // Divides alpha out with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64)
                // / 128 = 128. The minimum catches a channel that exceeds its alpha.
                p[c] = a ? static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + a / 2) / a)) : 0;
            }
            p[3] = a;
        }
    }
    return image;
}

// librsvg gets bytes read under the readers' rules, never the path: opening a FIFO itself, it
// would wait for a writer for ever.
std::optional<Image> loadSvg(const std::string& path, int size) {
    std::optional<std::string> bytes = readFile(path, IconRaster::kMaxSvgBytes);
    if (!bytes) return std::nullopt;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes->data()),
                                                   bytes->size(), &error);
    if (!handle) {
        if (error) g_error_free(error);
        return std::nullopt;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cairo = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
    bool drawn = rsvg_handle_render_document(handle, cairo, &viewport, &error);
    if (error) g_error_free(error);
    std::optional<Image> image;
    // Both checks are needed: a surface or context that could not be made reports itself only
    // through the Cairo status, and its pixels must not be read.
    if (drawn && cairo_status(cairo) == CAIRO_STATUS_SUCCESS) image = fromCairo(surface, size);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return image;
}

}  // namespace

std::optional<Image> IconRaster::load(const std::string& path, int size) {
    if (size <= 0) return std::nullopt;
    // The extension test is case-sensitive, and the content is not sniffed.
    if (path.ends_with(".svg")) return loadSvg(path, size);
    if (!path.ends_with(".png")) return std::nullopt;
    std::optional<Image> image = readPng(path);
    // An empty picture has to stop here, since fitted() divides by the longer side.
    if (!image || image->empty()) return std::nullopt;
    return fitted(*image, size);
}

Image IconRaster::fitted(const Image& image, int size) {
    if (image.width == size && image.height == size) return image;
    const int longest = std::max(image.width, image.height);
    // A 200 x 50 picture fitted to 120 becomes 120 x 30. The lower bound matters for extreme
    // shapes: 1000 x 4 would give a height of 0.
    const int width = std::max(1, image.width * size / longest);
    const int height = std::max(1, image.height * size / longest);
    Image inner = scaled(image, width, height);
    Image result(size, size);
    // For the 120 x 30 example, top is 45, leaving equal bands above and below.
    const int left = (size - width) / 2, top = (size - height) / 2;
    for (int y = 0; y < height; ++y)
        std::copy_n(inner.pixel(0, y), static_cast<size_t>(width) * 4, result.pixel(left, top + y));
    return result;
}

}  // namespace lumora
