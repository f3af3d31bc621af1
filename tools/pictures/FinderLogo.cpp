#include <cmath>

#include "Artwork.h"

namespace lumora::pictures {
namespace {

// A house drawn with round strokes: roof, walls and a door, centred on (cx, cy).
Shape houseOutline(float cx, float cy, float s, float stroke) {
    Shape roof = unite(capsule(cx - 0.62f * s, cy - 0.02f * s, cx, cy - 0.56f * s, stroke),
                       capsule(cx, cy - 0.56f * s, cx + 0.62f * s, cy - 0.02f * s, stroke));
    Shape walls =
        unite(capsule(cx - 0.44f * s, cy - 0.14f * s, cx - 0.44f * s, cy + 0.48f * s, stroke),
              capsule(cx + 0.44f * s, cy - 0.14f * s, cx + 0.44f * s, cy + 0.48f * s, stroke));
    Shape floor = capsule(cx - 0.44f * s, cy + 0.48f * s, cx + 0.44f * s, cy + 0.48f * s, stroke);
    Shape door = roundedBox(cx, cy + 0.30f * s, 0.12f * s, 0.19f * s, 0.07f * s);
    return unite(unite(roof, walls), unite(floor, door));
}

}  // namespace

// The torus face: a ring (the scene's own torus, seen face on) holding a small house, above
// the word "Lumora". The face is a curved strip, so everything keeps to the middle.
Image finderLogo(const Font& font) {
    const int size = 256;
    Canvas canvas(size, size);
    const float cx = 128, cy = 104;
    const Shape halo = ring(cx, cy, 66, 15);
    canvas.shadow(halo, 0, 4, 10, palette::shadow);
    canvas.fill(halo, linear(cx - 70, cy - 70, palette::teal, cx + 70, cy + 70, palette::violet));
    // A soft highlight along the ring's upper left, as the scene's light falls.
    canvas.fill(intersect(ring(cx, cy, 70, 5), circle(cx - 40, cy - 40, 60)), Rgba{1, 1, 1, 0.35f});
    canvas.fill(houseOutline(cx, cy + 6, 56, 5.5f),
                linear(cx, cy - 40, palette::blue, cx, cy + 40, palette::violet));
    canvas.text(font, "Lumora", cx, 226, 46, palette::ink);
    return canvas.finished();
}

}  // namespace lumora::pictures
