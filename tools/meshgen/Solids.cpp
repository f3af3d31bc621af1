/*
 * Builds coloured triangle meshes in two general ways: parametric samples a function over a grid,
 * and lathe turns a profile about the y axis. The sphere and torus are functions handed to
 * parametric, the cylinder and cone are short profiles handed to lathe, while box and panel list
 * their corners directly. Triangles run counterclockwise seen from outside, as long as sizes are
 * positive and a surface function has u cross v pointing outwards.
 */
#include "Solids.h"

#include <cmath>

namespace meshgen {

namespace {
constexpr float kPi = 3.14159265f;
}

Mesh box(Vec3 h, Rgb c) {
    Mesh m;
    // h holds half extents, so {1, 2, 3} spans 2 by 4 by 6. Corners 0 to 3 lie at -z and 4 to 7 at
    // +z in the same order.
    Vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                 {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    m.quad(p[4], p[5], p[6], p[7], c);  // front
    m.quad(p[1], p[0], p[3], p[2], c);  // back
    m.quad(p[5], p[1], p[2], p[6], c);  // right
    m.quad(p[0], p[4], p[7], p[3], c);  // left
    m.quad(p[7], p[6], p[2], p[3], c);  // top
    m.quad(p[0], p[1], p[5], p[4], c);  // bottom
    return m;
}

// Both step counts must be at least 1, since they divide the loop indices.
Mesh parametric(int uSteps, int vSteps, const std::function<Vec3(float, float)>& p, Rgb c) {
    Mesh m;
    const float e = 1e-3f;
    for (int j = 0; j <= vSteps; ++j) {
        for (int i = 0; i <= uSteps; ++i) {
            float u = static_cast<float>(i) / uSteps, v = static_cast<float>(j) / vSteps;
            // The differences are cut off at the borders so that p stays within [0, 1]: at u = 0
            // the step runs from 0 to 0.001.
            float u0 = std::max(0.0f, u - e), u1 = std::min(1.0f, u + e);
            float v0 = std::max(0.0f, v - e), v1 = std::min(1.0f, v + e);
            Vec3 n = cross(p(u1, v) - p(u0, v), p(u, v1) - p(u, v0));
            m.add({p(u, v), normalized(n), {u, 1 - v}, c});
        }
    }
    for (int j = 0; j < vSteps; ++j) {
        for (int i = 0; i < uSteps; ++i) {
            // A row holds uSteps + 1 vertices: with uSteps = 8, the cell i = 0, j = 1 has a = 9, b
            // = 10, d = 18, cc = 19.
            uint32_t a = j * (uSteps + 1) + i, b = a + 1, d = a + uSteps + 1, cc = d + 1;
            m.triangle(a, b, cc);
            m.triangle(a, cc, d);
        }
    }
    return m;
}

Mesh lathe(const std::vector<Vec2>& profile, int segments, Rgb c) {
    Mesh m;
    // Each profile segment is its own ring band, so creases between segments stay sharp.
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        Vec2 a = profile[k], b = profile[k + 1];
        float dr = b.x - a.x, dy = b.y - a.y;
        auto base = static_cast<uint32_t>(m.vertices.size());
        for (int i = 0; i <= segments; ++i) {
            float t = 2 * kPi * i / segments, cs = std::cos(t), sn = std::sin(t);
            // The profile direction turned by a right angle. A wall going up (dr = 0) gives an
            // outward normal and a bottom cap going out (dy = 0) gives -y; a profile listed from
            // top to bottom would turn them inwards.
            Vec3 n = normalized({dy * sn, -dr, dy * cs});
            m.add({{a.x * sn, a.y, a.x * cs}, n, {}, c});
            m.add({{b.x * sn, b.y, b.x * cs}, n, {}, c});
        }
        for (int i = 0; i < segments; ++i) {
            uint32_t v = base + 2 * i;
            m.triangle(v, v + 2, v + 3);
            m.triangle(v, v + 3, v + 1);
        }
    }
    return m;
}

Mesh sphere(float r, int rings, int segments, Rgb c) {
    return parametric(
        segments, rings,
        [r](float u, float v) {
            // v runs from the south pole to the north pole, and u starts at +z and turns towards
            // +x, which keeps u cross v outward.
            float theta = 2 * kPi * u, phi = kPi * (v - 0.5f);
            return Vec3{r * std::cos(phi) * std::sin(theta), r * std::sin(phi),
                        r * std::cos(phi) * std::cos(theta)};
        },
        c);
}

Mesh torus(float major, float minor, int segments, int sides, Rgb c) {
    return parametric(
        segments, sides,
        [major, minor](float u, float v) {
            // The ring lies in the xy plane around the z axis; b = 0 is its outermost circle, at
            // major + minor.
            float a = 2 * kPi * u, b = 2 * kPi * v;
            float ring = major + minor * std::cos(b);
            return Vec3{ring * std::cos(a), ring * std::sin(a), minor * std::sin(b)};
        },
        c);
}

Mesh cylinder(float r, float h, int segments, Rgb c) {
    return lathe({{0, -h / 2}, {r, -h / 2}, {r, h / 2}, {0, h / 2}}, segments, c);
}

Mesh cone(float r, float h, int segments, Rgb c) {
    return lathe({{0, 0}, {r, 0}, {0, h}}, segments, c);
}

Mesh panel(float x0, float y0, float x1, float y1, float z, Rgb c) {
    Mesh m;
    Vec3 n{0, 0, 1};
    uint32_t a = m.add({{x0, y0, z}, n, {0, 1}, c});
    uint32_t b = m.add({{x1, y0, z}, n, {1, 1}, c});
    uint32_t d = m.add({{x1, y1, z}, n, {1, 0}, c});
    uint32_t e = m.add({{x0, y1, z}, n, {0, 0}, c});
    m.triangle(a, b, d);
    m.triangle(a, d, e);
    return m;
}

}  // namespace meshgen
