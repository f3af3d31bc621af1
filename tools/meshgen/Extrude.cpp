/*
 * Turns flat outlines into solid meshes with a bevelled front edge. extrude shrinks each contour
 * for the front face, fills front and back through flatCap, and joins them with two bands per
 * contour, a straight wall and a sloping bevel. flatCap leaves the filling to the GLU tessellator,
 * whose callbacks gather points and triangle indices in a Tessellation. Direction carries meaning
 * throughout: outer contours run counter-clockwise and holes clockwise, so that the right-hand
 * normal of an edge points away from the material.
 */
#include "Extrude.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <deque>

namespace meshgen {

namespace {

// Collects the triangles that the GLU tessellator reports, as indices into `points`.
struct TessPoint {
    GLdouble xyz[3];
    uint32_t index;
};
// GLU keeps pointers to the points while onCombine appends more. A deque leaves existing elements
// in place on push_back, where a vector could move them.
struct Tessellation {
    std::deque<TessPoint> points;
    std::vector<uint32_t> triangles;
};

#ifndef CALLBACK
#define CALLBACK
#endif

void CALLBACK onVertex(void* data, void* user) {
    auto* t = static_cast<Tessellation*>(user);
    t->triangles.push_back(static_cast<TessPoint*>(data)->index);
}
void CALLBACK onEdgeFlag(GLboolean, void*) {}  // its presence makes GLU emit plain triangles
// GLU calls this where contours cross or points coincide and a new vertex is needed. The new point
// takes the next free index and is handed back through out, to arrive later in onVertex.
void CALLBACK onCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* user) {
    auto* t = static_cast<Tessellation*>(user);
    auto index = static_cast<uint32_t>(t->points.size());
    t->points.push_back({{coords[0], coords[1], coords[2]}, index});
    *out = &t->points.back();
}
void CALLBACK onBegin(GLenum) {}
void CALLBACK onEnd() {}

Tessellation tessellate(const Outline& outline) {
    Tessellation t;
    GLUtesselator* tess = gluNewTess();
    using Fn = void(CALLBACK*)();
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<Fn>(onBegin));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<Fn>(onEnd));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Fn>(onVertex));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Fn>(onEdgeFlag));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Fn>(onCombine));
    // Regions with a winding number above zero are filled: a counter-clockwise contour counts +1,
    // and a clockwise one inside it brings the sum back to 0, which leaves a hole.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
    gluTessNormal(tess, 0, 0, 1);
    for (const auto& contour : outline)
        for (Vec2 p : contour)
            t.points.push_back({{p.x, p.y, 0}, static_cast<uint32_t>(t.points.size())});
    gluTessBeginPolygon(tess, &t);
    // Position in points of the current contour's first point, since the points of all contours
    // lie there one after another.
    size_t next = 0;
    for (const auto& contour : outline) {
        gluTessBeginContour(tess);
        for (size_t i = 0; i < contour.size(); ++i)
            gluTessVertex(tess, t.points[next + i].xyz, &t.points[next + i]);
        next += contour.size();
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    return t;
}

// The edge from (0,0) to (2,0) gives (0,-1), which is below it and so outside a counter-clockwise
// shape. Two equal points give a zero normal and no division by zero.
Vec2 edgeNormal(Vec2 a, Vec2 b) {  // outward (right-hand) normal of a counter-clockwise edge
    float dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    return length > 0 ? Vec2{dy / length, -dx / length} : Vec2{0, 0};
}

// Moves each corner against the average of its two edge normals, far enough that the edges
// themselves shift by amount. For the corner (0,0) of a counter-clockwise unit square and an
// amount of 0.1, the average is (-0.707,-0.707) and cosHalf 0.707, so the corner lands on
// (0.1,0.1). Clockwise holes grow instead, because their normals point into the hole.
Contour inset(const Contour& c, float amount) {
    Contour out;
    size_t n = c.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 n0 = edgeNormal(c[(i + n - 1) % n], c[i]);
        Vec2 n1 = edgeNormal(c[i], c[(i + 1) % n]);
        Vec2 m{n0.x + n1.x, n0.y + n1.y};
        float length = std::hypot(m.x, m.y);
        // The two normals cancel where the contour turns straight back on itself; the following
        // edge's normal then stands in.
        if (length < 1e-6f) m = n1, length = 1;
        m = {m.x / length, m.y / length};
        // The lower limit keeps sharp corners from shooting far away: a corner moves by at most
        // amount / 0.35, about 2.9 times the amount.
        float cosHalf = std::max(0.35f, m.x * n1.x + m.y * n1.y);
        out.push_back({c[i].x - m.x * amount / cosHalf, c[i].y - m.y * amount / cosHalf});
    }
    return out;
}

// Corners that turn by less than about 35 degrees are shaded smoothly.
bool isSmooth(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y >= 0.82f;
}

// A band between two copies of a contour: (outer at zLow) to (inner at zHigh). Corners with
// a gentle turn share their vertices (smooth shading); sharp corners get one pair per edge.
void band(Mesh& mesh, const Contour& low, const Contour& high, float zLow, float zHigh, float slope,
          Rgb color) {
    // Both contours need the same number of points, since point i of low is joined to point i of
    // high.
    size_t n = low.size();
    std::vector<uint32_t> endOfPrevious(n), startOfNext(n);  // first index of a vertex pair
    for (size_t i = 0; i < n; ++i) {
        Vec2 before = edgeNormal(low[(i + n - 1) % n], low[i]);
        Vec2 after = edgeNormal(low[i], low[(i + 1) % n]);
        auto pair = [&](Vec2 normal) {
            // A slope of 0 gives a normal level with the outline's plane, and 1 tilts it halfway
            // towards the front.
            Vec3 nn = normalized({normal.x, normal.y, slope});
            uint32_t first = mesh.add({{low[i].x, low[i].y, zLow}, nn, {}, color});
            mesh.add({{high[i].x, high[i].y, zHigh}, nn, {}, color});
            return first;
        };
        if (isSmooth(before, after)) {
            endOfPrevious[i] = startOfNext[i] = pair({before.x + after.x, before.y + after.y});
        } else {
            endOfPrevious[i] = pair(before);
            startOfNext[i] = pair(after);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        // The quad of edge i runs from the pair that starts at corner i to the pair that ends at
        // the next corner, wrapping round at the last. a + 1 and b + 1 are the upper points,
        // because pair adds the low point and then the high one.
        uint32_t a = startOfNext[i], b = endOfPrevious[(i + 1) % n];
        mesh.triangle(a, b, b + 1);
        mesh.triangle(a, b + 1, a + 1);
    }
}

}  // namespace

Mesh flatCap(const Outline& outline, float z, bool facingFront, Rgb color) {
    Tessellation t = tessellate(outline);
    Mesh mesh;
    Vec3 normal{0, 0, facingFront ? 1.0f : -1.0f};
    for (const auto& p : t.points)
        mesh.add(
            {{static_cast<float>(p.xyz[0]), static_cast<float>(p.xyz[1]), z}, normal, {}, color});
    // The tessellator's triangles run counter-clockwise seen from +z, so a cap that faces back
    // swaps two corners to face the other way.
    for (size_t i = 0; i + 2 < t.triangles.size(); i += 3) {
        if (facingFront)
            mesh.triangle(t.triangles[i], t.triangles[i + 1], t.triangles[i + 2]);
        else
            mesh.triangle(t.triangles[i], t.triangles[i + 2], t.triangles[i + 1]);
    }
    // Keep only the vertices that triangles use (the tessellator may leave some out).
    Mesh compact;
    // Maps an old vertex index to its new one, with -1 for a vertex not copied yet, so that a
    // vertex shared by several triangles is copied once.
    std::vector<int64_t> remap(mesh.vertices.size(), -1);
    for (uint32_t i : mesh.indices) {
        if (remap[i] < 0) remap[i] = compact.add(mesh.vertices[i]);
        compact.indices.push_back(static_cast<uint32_t>(remap[i]));
    }
    return compact;
}

Mesh extrude(const Outline& outline, const ExtrudeStyle& style) {
    // The solid is centred on z = 0. A depth of 0.08 with a bevel of 0.01 puts the back at -0.04,
    // the end of the wall at 0.03 and the front at 0.04.
    float zFront = style.depth / 2, zBack = -style.depth / 2, zEdge = zFront - style.bevel;
    Outline insetOutline;
    for (const auto& c : outline) insetOutline.push_back(inset(c, style.bevel));
    Mesh mesh = flatCap(insetOutline, zFront, true, style.front);
    // The back has no bevel, so it uses the full outline and meets the wall's lower edge.
    if (style.backCap) mesh.append(flatCap(outline, zBack, false, style.side));
    for (size_t k = 0; k < outline.size(); ++k) {
        band(mesh, outline[k], outline[k], zBack, zEdge, 0, style.side);
        // The bevel goes inwards and forwards by the same amount, which is why a slope of 1 suits
        // its normals.
        band(mesh, outline[k], insetOutline[k], zEdge, zFront, 1.0f, style.front);
    }
    return mesh;
}

}  // namespace meshgen
