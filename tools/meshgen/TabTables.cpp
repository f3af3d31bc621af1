// The tab slab pieces and the calendar and settings widgets.
#include <cmath>

#include "Shapes2D.h"
#include "SmallTables.h"
#include "Solids.h"

namespace meshgen {

namespace {

constexpr float kHalfPi = 1.5707963f;

// The rim profile: a quarter round from the inner edge (u 0, z 1) down to the outer edge
// (u 1, z 0). Edges run this profile along a unit length; corners revolve it.
// The profile is a unit circle about the piece's inner edge (or corner), so the normal of a
// point is its offset from that edge.
Mesh rimEdge(bool alongX, float outwardSign) {
    // s runs along the edge and t down the profile. The -s makes vertical edges run from y = 0 to
    // y = -1, the span of the centre piece.
    Mesh m = parametric(1, 8,
                        [=](float s, float t) {
                            float a = t * kHalfPi, u = std::sin(a) * outwardSign, z = std::cos(a);
                            return alongX ? Vec3{s, u, z} : Vec3{u, -s, z};
                        },
                        {1, 1, 1});
    // With outwardSign = -1 the profile is mirrored, and the normals that parametric derives point
    // inwards, so they are replaced. The offsets already have length 1, because u and z are a sine
    // and a cosine.
    for (auto& v : m.vertices)
        v.normal =
            alongX ? Vec3{0, v.position.y, v.position.z} : Vec3{v.position.x, 0, v.position.z};
    return m;
}

Mesh rimCorner(float sx, float sy) {
    Mesh m =
        parametric(8, 8,
                   [=](float s, float t) {
                       // At t = 0 the whole row s = 0 to 1 falls on the point (0, 0, 1). At s = 0
                       // and s = 1 the profile equals that of the neighbouring edges, so the
                       // pieces meet without a gap.
                       float phi = s * kHalfPi, a = t * kHalfPi, u = std::sin(a);
                       return Vec3{sx * u * std::cos(phi), sy * u * std::sin(phi), std::cos(a)};
                   },
                   {1, 1, 1});
    // The differences vanish at the collapsed row, and their cross product changes sign with sx *
    // sy; the position on the unit sphere gives the right normal in both cases.
    for (auto& v : m.vertices) v.normal = normalized(v.position);
    return m;
}

Mesh arrowWedge() {
    // The base lies on x = 0, one unit long and centred, and the tip points to +x.
    Mesh m =
        flatPolygon({{0, -0.5f}, {0.2127f, 0}, {0, 0.5f}}, 0, 0.1f, 0.02f, {1, 1, 1}, {1, 1, 1});
    return m;
}

Mesh recolored(Mesh m, Rgb c) {
    m.paint(c);
    return m;
}

Mesh gridLines(float yTop, float yBottom, float topBorder, Rgb color) {
    Mesh m;
    const float x0 = -3.6f, x1 = 3.61f, t = 0.06f;
    auto bar = [&](float ax, float ay, float bx, float by) {
        m.append(rectSlab({ax, ay, bx, by}, 0, 0, 0.04f, 0.01f, color, color));
    };
    bar(x0, yTop - topBorder, x1, yTop);   // top border
    bar(x0, yBottom, x1, yBottom + 0.1f);  // bottom border
    bar(x0, yBottom, x0 + 0.1f, yTop);     // left border
    bar(x1 - 0.1f, yBottom, x1, yTop);     // right border
    // Six lines between seven columns one unit wide, centred on x = -2.5 to 2.5.
    for (int c = 1; c < 7; ++c) bar(-3.5f + c - t / 2, yBottom, -3.5f + c + t / 2, yTop);
    // Row lines start at 1.4 whatever yTop is, so yTop has to suit them. Stopping half a row above
    // yBottom keeps rounding from adding a line on the border: yBottom = -3.6 gives 1.4 down to
    // -2.6, hence six rows, and 0.4 gives just 1.4, hence two.
    for (float y = 1.4f; y > yBottom + 0.5f; y -= 1.0f) bar(x0, y - t / 2, x1, y + t / 2);
    return m;
}

Mesh arrowButton(bool up) {
    const Rgb base{0.45f, 0.65f, 1.0f};
    Mesh m =
        rectSlab({-1.04f, -1.04f, 1.04f, 1.04f}, 0.25f, 0, 0.12f, 0.06f, base, {0.3f, 0.45f, 0.8f});
    // d mirrors the triangle in y, which also reverses its corner order. The triangle starts at z
    // = 0.12, where the button's front face ends.
    float d = up ? 1 : -1;
    m.append(flatPolygon({{-0.55f, -0.3f * d}, {0.55f, -0.3f * d}, {0, 0.45f * d}}, 0.12f, 0.2f,
                         0.02f, {0.12f, 0.15f, 0.35f}, {0.12f, 0.15f, 0.35f}));
    return m;
}

}  // namespace

std::vector<Mesh> buildTabTable() {
    // After the wedge, the nine pieces follow in reading order, from the upper left corner to the
    // lower right one. The centre sits at the height where the rim profile begins, z = 1.
    Mesh centre = flatCap({rectContour({0, -1, 1, 0}, 0)}, 1, true, {1, 1, 1});
    return {arrowWedge(),       rimCorner(-1, 1), rimEdge(true, 1),  rimCorner(1, 1),
            rimEdge(false, -1), centre,           rimEdge(false, 1), rimCorner(-1, -1),
            rimEdge(true, -1),  rimCorner(1, -1)};
}

std::vector<Mesh> buildTabCalendarTable() {
    const Rgb grey{0.3f, 0.3f, 0.32f};
    // The grid ends at y = 2.4, where the header begins, and the header ends at 3.6, where the top
    // begins; move these values together.
    Mesh fullGrid = gridLines(2.4f, -3.6f, 0.1f, grey);
    Mesh current = rectSlab({-2.04f, -0.84f, 2.04f, 0.84f}, 0.4f, 0, 0.12f, 0.06f,
                            {0.5f, 0.7f, 1.0f}, {0.3f, 0.45f, 0.8f});
    Mesh header = rectSlab({-3.6f, 2.4f, 3.61f, 3.6f}, 0, 0, 0.03f, 0.01f, {0.86f, 0.8f, 0.96f},
                           {0.7f, 0.6f, 0.85f});
    Mesh top = rectSlab({-3.6f, 3.6f, 3.61f, 4.84f}, 0.3f, 0, 0.03f, 0.01f, {0.72f, 0.55f, 0.95f},
                        {0.55f, 0.4f, 0.8f});
    // The top border is 0.3 thick and reaches down to 2.3, so the first of the two rows is 0.9
    // high above the line at 1.4.
    Mesh twoRows = gridLines(2.6f, 0.4f, 0.3f, grey);
    return {fullGrid, current, header, arrowButton(false), top, twoRows, arrowButton(true)};
}

std::vector<Mesh> buildTabSettingsTable() {
    auto flat = [](Rect r, Rgb c) { return rectSlab(r, 0, -0.05f, 0, 0.01f, c, c); };
    Mesh dial = flatCap({circleContour(1, 64)}, 0, true, {0.1f, 0.15f, 0.45f});
    // The torus reaches 0.96 + 0.04 = 1, flush with the disc's rim. It is built with an empty
    // colour, which recolored then replaces.
    dial.append(recolored(torus(0.96f, 0.04f, 64, 8, {}), {0.2f, 0.3f, 0.7f}));
    Mesh pointer = flatPolygon({{-0.141f, 0.041f}, {0.141f, 0.041f}, {0, -0.242f}}, -0.02f, 0.02f,
                               0.01f, {0, 0, 0}, {0, 0, 0});
    std::vector<Vec2> tick{{-0.95f, 0.05f}, {-0.6f, 0.4f}, {-0.25f, 0.05f},
                           {0.75f, 1.05f},  {1.1f, 0.7f},  {-0.25f, -0.65f}};
    // Scaling brings the rightmost corner from 1.1 to 0.88, inside the outer edge of the box at 1.
    for (auto& p : tick) p = {p.x * 0.8f, p.y * 0.8f};
    Mesh check = flatPolygon(tick, 0, 0.15f, 0.03f, {0.2f, 0.4f, 1.0f}, {0.1f, 0.25f, 0.7f});
    // From here on the local name hides the box builder of Solids.h within this function.
    Mesh box = rectFrame({-1, -1, 1, 1}, {-0.8f, -0.8f, 0.8f, 0.8f}, 0.25f, -0.1f, 0.05f, 0.04f,
                         {0, 0, 0});
    // The same shape as box in another colour, so exchanging the two moves nothing.
    Mesh touched = rectFrame({-1, -1, 1, 1}, {-0.8f, -0.8f, 0.8f, 0.8f}, 0.25f, -0.1f, 0.05f, 0.04f,
                             {0.6f, 0.2f, 0.8f});
    Mesh whiteDisc = flatCap({circleContour(1, 50)}, 0, true, {1, 1, 1});
    Mesh whiteSquare = flat({-1, -1, 1, 1}, {1, 1, 1});
    Mesh cover = flatCap({rectContour({-1, -1, 1, 1}, 0)}, 0, true, {1, 1, 1});
    // One unit long from x = 0, so that scaling in x stretches a piece from its left end.
    auto piece = [&](Rgb c) { return flat({0, -0.5f, 1, 0.5f}, c); };
    // Its front at z = -0.02 stays behind the pieces' front at z = 0.
    Mesh bar = rectSlab({0, -0.6f, 20, 0.6f}, 0.3f, -0.1f, -0.02f, 0.02f, {0, 0, 0}, {0, 0, 0});
    return {dial,
            pointer,
            check,
            box,
            touched,
            whiteDisc,
            whiteSquare,
            cover,
            piece({0.4f, 0.4f, 1}),
            bar,
            piece({1, 0.4f, 1}),
            piece({1, 0.4f, 0.4f}),
            piece({0.4f, 1, 1}),
            piece({1, 1, 0.4f})};
}

}  // namespace meshgen
