/*
 * Draws the weather pictures from code: small shape functions are combined, then painted on a
 * Canvas with shadows, flat colours and gradients. Helpers such as drawSun and drawCloud paint one
 * motif at a given place and scale, and the functions that return an Image each set up a canvas,
 * call the helpers and hand back finished(). Paint order is depth order, so whatever must lie
 * behind has to be drawn first. y grows downwards. weatherSymbols pairs each picture with the name
 * under which it is saved, and providerLogo reuses the same motifs on a larger canvas.
 */
#include <cmath>

#include "Artwork.h"

namespace lumora::pictures {
namespace {

// The symbols below place their parts at absolute coordinates chosen for 128, with 64 as the
// centre, so changing this alone moves the edges without scaling the drawings.
constexpr int kSize = 128;
constexpr float kPi = 3.14159265f;

// The outer puffs reach 0.70 s to either side of cx and down to cy + 0.32 s, while the middle one
// rises to cy - 0.56 s. For s = 62 and cy = 50 the puffs span about y 15 to 70, which tells
// callers where things below the cloud can start.
Shape cloudShape(float cx, float cy, float s) {
    Shape puffs = unite(unite(circle(cx - 0.42f * s, cy + 0.04f * s, 0.28f * s),
                              circle(cx - 0.06f * s, cy - 0.16f * s, 0.40f * s)),
                        circle(cx + 0.40f * s, cy + 0.02f * s, 0.30f * s));
    return unite(puffs, roundedBox(cx, cy + 0.16f * s, 0.70f * s, 0.16f * s, 0.16f * s));
}

// A shape returns a distance that is negative inside and positive outside. Taking the absolute
// value and subtracting halfWidth leaves only a band along the edge negative: with 0.8, a point
// 0.5 inside gives -0.3 and is painted, a point 2 inside gives 1.2 and is not. The lambda holds
// its own copy of the shape, so the result may outlive the argument.
Shape outlineOf(const Shape& shape, float halfWidth) {
    return [=](float x, float y) { return std::abs(shape(x, y)) - halfWidth; };
}

void drawCloud(Canvas& canvas, float cx, float cy, float s, bool stormy = false) {
    const Shape cloud = cloudShape(cx, cy, s);
    const Rgba top = stormy ? Rgba{0.80f, 0.83f, 0.89f} : palette::cloudTop;
    const Rgba bottom = stormy ? Rgba{0.52f, 0.57f, 0.66f} : palette::cloudBottom;
    canvas.shadow(cloud, 0, 3, 6, palette::shadow);
    canvas.fill(cloud, linear(0, cy - 0.55f * s, top, 0, cy + 0.35f * s, bottom));
    // The outline goes on last because half of its band lies inside the cloud and the fill would
    // cover it.
    canvas.fill(outlineOf(cloud, 0.8f), Rgba{0.45f, 0.53f, 0.66f, 0.55f});
}

void drawSun(Canvas& canvas, float cx, float cy, float r) {
    // Eight rays, 45 degrees apart, run from 1.35 r to 1.7 r, leaving a gap round the disc. Allow
    // about 1.8 r of room: r = 26 at the centre of a symbol reaches roughly 47 out of the
    // available 64.
    for (int i = 0; i < 8; ++i) {
        const float a = kPi / 4 * i;
        canvas.fill(capsule(cx + 1.35f * r * std::cos(a), cy + 1.35f * r * std::sin(a),
                            cx + 1.7f * r * std::cos(a), cy + 1.7f * r * std::sin(a), 0.09f * r),
                    palette::sunDeep);
    }
    const Shape disc = circle(cx, cy, r);
    canvas.shadow(disc, 0, 2, 5, Rgba{1.0f, 0.5f, 0.1f, 0.25f});
    canvas.fill(disc, linear(cx - r, cy - r, palette::sunLight, cx + r, cy + r, palette::sunDeep));
}

void drawMoon(Canvas& canvas, float cx, float cy, float r) {
    // The cut-out circle's centre is about 0.59 r away, up and to the right. With radius 0.82 r it
    // crosses the rim there, which leaves a crescent open to the upper right and about 0.77 r
    // thick at its widest.
    const Shape moon =
        subtract(circle(cx, cy, r), circle(cx + 0.5f * r, cy - 0.32f * r, 0.82f * r));
    canvas.shadow(moon, 0, 2, 5, palette::shadow);
    canvas.fill(moon, linear(cx - r, cy - r, Rgba{1.0f, 0.95f, 0.70f}, cx + r, cy + r,
                             Rgba{0.98f, 0.78f, 0.38f}));
}

void drawDrop(Canvas& canvas, float x, float y, float length = 12) {
    // The drop slants left as it falls, by 0.35 of its length: 14 down means 4.9 to the left.
    // Callers that want it centred start it further right.
    canvas.fill(capsule(x, y, x - 0.35f * length, y + length, 3.2f),
                linear(x, y, palette::ice, x, y + length, palette::water));
}

void drawFlake(Canvas& canvas, float x, float y, float r = 7) {
    Shape flake = capsule(x - r, y, x + r, y, 1.6f);
    // Each bar passes through the centre, so three bars at 0, 60 and 120 degrees make six arms.
    for (float a : {kPi / 3, 2 * kPi / 3}) {
        flake = unite(flake, capsule(x - r * std::cos(a), y - r * std::sin(a), x + r * std::cos(a),
                                     y + r * std::sin(a), 1.6f));
    }
    canvas.fill(flake, Rgba{0.42f, 0.66f, 0.95f});
}

void drawPellet(Canvas& canvas, float x, float y, float r = 4.2f) {
    canvas.fill(circle(x, y, r), Rgba{0.97f, 0.99f, 1.0f});
    canvas.fill(ring(x, y, r, 1.1f), Rgba{0.45f, 0.66f, 0.92f});
}

void drawBolt(Canvas& canvas, float x, float y) {
    // x and y mark the top of the bolt, not its middle; it extends from x - 10 to x + 12 and 40
    // downwards.
    const Shape bolt = polygon({{x + 4, y},
                                {x - 10, y + 22},
                                {x - 1, y + 22},
                                {x - 6, y + 40},
                                {x + 12, y + 14},
                                {x + 3, y + 14},
                                {x + 10, y}});
    canvas.shadow(bolt, 0, 2, 4, palette::shadow);
    canvas.fill(bolt, linear(x, y, palette::sunLight, x, y + 40, palette::sunDeep));
}

// Precipitation below the standard cloud: a pattern of drops (d), flakes (f) and pellets (p).
Image cloudWith(const std::string& pattern, bool stormy = false) {
    Canvas canvas(kSize, kSize);
    drawCloud(canvas, 64, 50, 62, stormy);
    const float xs[] = {44, 66, 88};
    // Only the first three characters count, one per column, and the middle one sits 8 lower. A
    // character with no match below leaves its column empty, which is how "f f" gets its gap.
    for (size_t i = 0; i < pattern.size() && i < 3; ++i) {
        const float x = xs[i], y = i % 2 ? 94 : 86;
        // Starting 4 to the right offsets most of the 4.9 slant, so the drop stays near its
        // column.
        if (pattern[i] == 'd') drawDrop(canvas, x + 4, y - 4, 14);
        if (pattern[i] == 's') drawDrop(canvas, x + 2, y - 2, 7);  // drizzle
        if (pattern[i] == 'f') drawFlake(canvas, x, y + 6);
        if (pattern[i] == 'p') drawPellet(canvas, x, y + 6);
    }
    return canvas.finished();
}

Image sun() {
    Canvas canvas(kSize, kSize);
    drawSun(canvas, 64, 64, 26);
    return canvas.finished();
}

Image moon() {
    Canvas canvas(kSize, kSize);
    drawMoon(canvas, 58, 64, 34);
    // The first entry spells out std::tuple to fix the element type as three floats; the plain
    // braced entries are converted to it, including the integers 88 and 92.
    for (auto [x, y, r] : {std::tuple{96.0f, 34.0f, 3.0f}, {104.0f, 60.0f, 2.0f}, {88, 92, 2.4f}}) {
        canvas.fill(circle(x, y, r), Rgba{0.98f, 0.82f, 0.45f});
    }
    return canvas.finished();
}

Image clouds() {
    Canvas canvas(kSize, kSize);
    // The darker, smaller cloud comes first so that the pale one overlaps it.
    drawCloud(canvas, 78, 46, 44, true);
    drawCloud(canvas, 58, 70, 62);
    return canvas.finished();
}

Image cloudyWithSun() {
    Canvas canvas(kSize, kSize);
    drawSun(canvas, 46, 44, 20);
    drawCloud(canvas, 70, 74, 58);
    return canvas.finished();
}

Image cloudyWithMoon() {
    Canvas canvas(kSize, kSize);
    drawMoon(canvas, 46, 44, 26);
    drawCloud(canvas, 70, 74, 58);
    return canvas.finished();
}

Image lightning() {
    Canvas canvas(kSize, kSize);
    drawCloud(canvas, 64, 48, 62, true);
    // With this cloud the puffs end near y = 68, so the bolt starts just beneath. It covers x 54
    // to 76, and the two drops fall clear of it on either side.
    drawBolt(canvas, 64, 70);
    drawDrop(canvas, 42, 84, 11);
    drawDrop(canvas, 92, 84, 11);
    return canvas.finished();
}

Image fog() {
    Canvas canvas(kSize, kSize);
    drawCloud(canvas, 64, 44, 60);
    const Rgba mist{0.55f, 0.62f, 0.74f, 0.8f};
    canvas.fill(capsule(26, 84, 102, 84, 3.5f), mist);
    canvas.fill(capsule(36, 97, 92, 97, 3.5f), mist);
    canvas.fill(capsule(30, 110, 80, 110, 3.5f), mist);
    return canvas.finished();
}

Image haze() {
    Canvas canvas(kSize, kSize);
    drawSun(canvas, 64, 52, 22);
    const Rgba mist{0.62f, 0.68f, 0.79f, 0.85f};
    canvas.fill(capsule(22, 90, 106, 90, 3.5f), mist);
    canvas.fill(capsule(34, 103, 94, 103, 3.5f), mist);
    return canvas.finished();
}

Image wind() {
    Canvas canvas(kSize, kSize);
    const Rgba air{0.40f, 0.56f, 0.80f};
    // The arc's centre is 12 above the line's end and its radius is 12, so its end angle of kPi /
    // 2, straight down, meets the line at (82, 50). The next gust mirrors this, joining at (98,
    // 70) and curling downwards.
    canvas.fill(unite(capsule(18, 50, 82, 50, 4), arc(82, 38, 12, 4, -kPi, kPi / 2)), air);
    canvas.fill(unite(capsule(18, 70, 98, 70, 4), arc(98, 82, 12, 4, -kPi / 2, kPi)),
                Rgba{0.48f, 0.70f, 0.92f});
    canvas.fill(capsule(30, 90, 70, 90, 4), air);
    return canvas.finished();
}

Image thermometer(Rgba fluid, bool hot) {
    Canvas canvas(kSize, kSize);
    if (hot) drawSun(canvas, 92, 36, 12);
    if (!hot) drawFlake(canvas, 92, 38, 12);
    const Shape glass = unite(capsule(56, 22, 56, 84, 11), circle(56, 94, 17));
    canvas.shadow(glass, 0, 3, 6, palette::shadow);
    canvas.fill(glass, Rgba{0.97f, 0.98f, 1.0f});
    canvas.fill(outlineOf(glass, 1.0f), Rgba{0.45f, 0.53f, 0.66f, 0.7f});
    // The column top is the reading: y = 34 when hot, 66 when cold. Both end inside the bulb, so
    // column and bulb join into one shape.
    canvas.fill(unite(capsule(56, hot ? 34 : 66, 56, 90, 5), circle(56, 94, 11)), fluid);
    return canvas.finished();
}

Image tornado() {
    Canvas canvas(kSize, kSize);
    const Rgba funnel{0.48f, 0.54f, 0.65f};
    // Each row is centre x, y and half length. The lengths shrink towards the ground while the
    // centres shift from side to side.
    const float bands[][3] = {{64, 26, 42}, {66, 42, 34}, {62, 58, 26},
                              {66, 74, 18}, {62, 90, 11}, {66, 104, 5}};
    for (const auto& b : bands)
        canvas.fill(capsule(b[0] - b[2], b[1], b[0] + b[2], b[1], 4.5f), funnel);
    return canvas.finished();
}

// Two arms of a logarithmic spiral round a calm eye.
Image tropicalStorm() {
    Canvas canvas(kSize, kSize);
    const float growth = 0.3f, inner = 9, outer = 46;
    const Shape spiral = [=](float x, float y) {
        const float dx = x - 64, dy = y - 64, r = std::hypot(dx, dy);
        // The middle counts as outside, which keeps the eye empty.
        if (r < 1) return inner;
        float best = 1e9f;
        for (int arm = 0; arm < 2; ++arm) {
            const float theta = std::atan2(dy, dx) + kPi * arm;
            // atan2 gives an angle within one turn only, so each arm is tried at several whole
            // turns and the nearest winding wins. At angle 0 the first arm passes at radius 9 and
            // the second at 9 * exp(0.3 * pi), about 23.1; one turn further the first would be at
            // about 59, beyond outer, and is skipped.
            for (int turn = -1; turn <= 2; ++turn) {
                const float armRadius = inner * std::exp(growth * (theta + 2 * kPi * turn));
                if (armRadius < inner || armRadius > outer) continue;
                best = std::min(best, std::abs(r - armRadius) - (2.5f + 0.12f * armRadius));
            }
        }
        return best;
    };
    canvas.fill(spiral,
                linear(20, 20, Rgba{0.48f, 0.70f, 0.92f}, 108, 108, Rgba{0.36f, 0.48f, 0.72f}));
    canvas.fill(ring(64, 64, inner, 4), Rgba{0.36f, 0.48f, 0.72f});
    return canvas.finished();
}

Image unknown(const Font& font) {
    Canvas canvas(kSize, kSize);
    const Shape disc = circle(64, 64, 40);
    canvas.shadow(disc, 0, 3, 6, palette::shadow);
    canvas.fill(disc, linear(0, 24, palette::cloudTop, 0, 104, palette::cloudBottom));
    canvas.fill(ring(64, 64, 40, 1.2f), Rgba{0.45f, 0.53f, 0.66f, 0.7f});
    canvas.text(font, "?", 64, 86, 60, Rgba{0.40f, 0.48f, 0.62f});
    return canvas.finished();
}

}  // namespace

// The names become file names without their extension, so they must stay unique or one picture
// overwrites another. Only the unknown symbol needs the font.
std::vector<std::pair<std::string, Image>> weatherSymbols(const Font& font) {
    return {
        {"weatherSun", sun()},
        {"weatherMoon", moon()},
        {"weatherCloud", clouds()},
        {"weatherCloudySun", cloudyWithSun()},
        {"weatherCloudyMoon", cloudyWithMoon()},
        {"weatherShowers", cloudWith("ddd")},
        {"weatherDrizzle", cloudWith("sss")},
        {"weatherFreezingDrizzle", cloudWith("sfs")},
        {"weatherRainSnow", cloudWith("dfd")},
        {"weatherSleet", cloudWith("dpd")},
        {"weatherSleetSnow", cloudWith("fpf")},
        {"weatherFlurries", cloudWith("f f")},
        {"weatherSnow", cloudWith("fff")},
        {"weatherHail", cloudWith("ppp")},
        {"weatherRainHail", cloudWith("pdp")},
        {"weatherLightning", lightning()},
        {"weatherFog", fog()},
        {"weatherHaze", haze()},
        {"weatherWind", wind()},
        {"weatherCold", thermometer(Rgba{0.30f, 0.58f, 0.96f}, false)},
        {"weatherHot", thermometer(Rgba{0.95f, 0.36f, 0.28f}, true)},
        {"weatherTornado", tornado()},
        {"weatherTropicalStorm", tropicalStorm()},
        {"weatherUnknown", unknown(font)},
    };
}

// The weather provider's logo: our own sun-and-cloud mark over the word "Weather", filling the
// square picture, which the tab draws as a small square beside "provided by:".
Image providerLogo(const Font& font, const std::string& name, float size) {
    // The size comes from the caller because nothing here shrinks a long name to the 256 width.
    Canvas canvas(256, 256);
    drawSun(canvas, 98, 74, 32);
    drawCloud(canvas, 142, 124, 112);
    canvas.text(font, name, 128, 240, size, palette::ink);
    return canvas.finished();
}

}  // namespace lumora::pictures
