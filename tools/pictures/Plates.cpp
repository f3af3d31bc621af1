#include <algorithm>
#include <cmath>

#include "Artwork.h"

namespace lumora::pictures {

// The opaque, full-screen menu plate: a quiet light gradient with a faint frame and the ring
// emblem as a watermark in the lower right corner, leaving room for the menus' boxes.
Image menuPlate(int width, int height) {
    Canvas canvas(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    canvas.fill(roundedBox(w / 2, h / 2, w, h, 0),
                linear(0, 0, Rgba{0.985f, 0.988f, 0.995f}, 0, h, Rgba{0.90f, 0.925f, 0.955f}));
    canvas.fill(subtract(roundedBox(w / 2, h / 2, w / 2 - 14, h / 2 - 14, 26),
                         roundedBox(w / 2, h / 2, w / 2 - 16, h / 2 - 16, 24)),
                Rgba{0.62f, 0.68f, 0.78f, 0.35f});
    canvas.fill(ring(w - 110, h - 110, 62, 13),
                linear(w - 180, h - 180, palette::teal, w - 40, h - 40, palette::violet));
    // Fade the watermark into the plate.
    canvas.fill(circle(w - 110, h - 110, 80), Rgba{0.92f, 0.94f, 0.965f, 0.82f});
    return canvas.finished();
}

// The home screen in the app switcher: the light scene in miniature, a pale ring with the
// emblem and a row of icon dots.
Image appSliderHomePage(const Font& font, const Image& logo) {
    const int width = 320, height = 568;
    Canvas canvas(width, height);
    canvas.fill(roundedBox(160, 284, 160, 284, 0),
                linear(0, 0, Rgba{0.97f, 0.975f, 0.985f}, 0, 568, Rgba{0.88f, 0.90f, 0.935f}));
    const Shape torus = ring(160, 250, 112, 44);
    canvas.shadow(torus, 0, 8, 24, palette::shadow);
    canvas.fill(torus,
                linear(60, 150, Rgba{0.99f, 0.99f, 1.0f}, 260, 350, Rgba{0.84f, 0.87f, 0.92f}));
    const Rgba dots[] = {palette::blue,    palette::violet, palette::teal,
                         palette::sunDeep, palette::water,  palette::violet};
    for (int i = 0; i < 6; ++i) {
        const float angle = 3.14159f * (0.15f + 0.14f * i);
        const float x = 160 + 150 * std::cos(angle), y = 250 + 54 * std::sin(angle) + 150;
        const Shape icon = roundedBox(x, y, 17, 17, 6);
        canvas.shadow(icon, 0, 3, 6, palette::shadow);
        canvas.fill(icon, dots[i]);
    }
    // The emblem in the middle of the ring, scaled down from the torus face picture.
    const float scale = 0.55f;
    const float left = 160 - logo.width * scale / 2, top = 250 - logo.height * scale / 2 + 12;
    canvas.fill(roundedBox(160, 284, 160, 284, 0), [&](float x, float y) {
        const int sx = std::clamp(static_cast<int>((x - left) / scale), 0, logo.width - 1);
        const int sy = std::clamp(static_cast<int>((y - top) / scale), 0, logo.height - 1);
        const bool inside =
            x >= left && y >= top && x < left + logo.width * scale && y < top + logo.height * scale;
        const uint8_t* p = logo.pixel(sx, sy);
        return Rgba{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, inside ? p[3] / 255.0f : 0};
    });
    canvas.text(font, "Lumora", 160, 520, 22, Rgba{0.45f, 0.50f, 0.58f});
    return canvas.finished();
}

// The default app icon: opaque (the scene turns every pixel that is not fully opaque black),
// a soft grey-blue tile with a question mark.
Image questionMarkIcon(const Font& font) {
    const int size = 128;
    Canvas canvas(size, size);
    canvas.fill(roundedBox(64, 64, 64, 64, 0),
                linear(0, 0, Rgba{0.93f, 0.95f, 0.98f}, 0, 128, Rgba{0.78f, 0.83f, 0.90f}));
    canvas.fill(ring(64, 64, 44, 3), Rgba{0.55f, 0.63f, 0.76f, 0.7f});
    canvas.text(font, "?", 64, 95, 84, Rgba{0.36f, 0.45f, 0.62f});
    return canvas.finished();
}

}  // namespace lumora::pictures
