/*
 * Vector arithmetic and the editing steps from which meshes are put together. Vertices are
 * appended and referred to by index, so triangles stay valid only while existing vertices keep
 * their places. The transforms change vertices in place and take effect in call order, rotations
 * turning about the origin rather than the mesh's centre.
 */
#include "Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace meshgen {

Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(Vec3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 normalized(Vec3 v) {
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector, as from a triangle without area, gives +z instead of a division by zero.
    return length > 0 ? v * (1.0f / length) : Vec3{0, 0, 1};
}

uint32_t Mesh::add(const Vertex& v) {
    vertices.push_back(v);
    return static_cast<uint32_t>(vertices.size() - 1);
}

void Mesh::triangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rgb color) {
    // The normal comes from a, b and c alone, so d may repeat c to make a single triangle, but a,
    // b and c must not lie on one line.
    Vec3 n = normalized(cross(b - a, c - a));
    uint32_t ia = add({a, n, {0, 0}, color});
    uint32_t ib = add({b, n, {1, 0}, color});
    uint32_t ic = add({c, n, {1, 1}, color});
    uint32_t id = add({d, n, {0, 1}, color});
    triangle(ia, ib, ic);
    triangle(ia, ic, id);
}

void Mesh::append(const Mesh& other) {
    // Taken before the insert, so the other mesh's indices shift past the vertices already here.
    // The argument must be a different mesh, since a vector cannot insert its own range.
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

void Mesh::translate(Vec3 offset) {
    for (auto& v : vertices) v.position = v.position + offset;
}

void Mesh::scale(Vec3 f) {
    for (auto& v : vertices) {
        v.position = {v.position.x * f.x, v.position.y * f.y, v.position.z * f.z};
        // Normals are divided by the factors to stay perpendicular, so no factor may be zero. With
        // factors 2, 1, 1 the normal (0.71, 0.71, 0) becomes (0.45, 0.89, 0).
        v.normal = normalized({v.normal.x / f.x, v.normal.y / f.y, v.normal.z / f.z});
    }
}

namespace {
void rotate(Vec3& p, float c, float s, int axis) {
    // The copy is needed because p is overwritten while its old coordinates are still being read.
    Vec3 q = p;
    if (axis == 0) p = {q.x, c * q.y - s * q.z, s * q.y + c * q.z};
    if (axis == 1) p = {c * q.x + s * q.z, q.y, -s * q.x + c * q.z};
    if (axis == 2) p = {c * q.x - s * q.y, s * q.x + c * q.y, q.z};
}
void rotateAll(std::vector<Vertex>& vertices, float radians, int axis) {
    float c = std::cos(radians), s = std::sin(radians);
    for (auto& v : vertices) {
        rotate(v.position, c, s, axis);
        rotate(v.normal, c, s, axis);
    }
}
}  // namespace

void Mesh::rotateX(float radians) {
    rotateAll(vertices, radians, 0);
}
void Mesh::rotateY(float radians) {
    rotateAll(vertices, radians, 1);
}
void Mesh::rotateZ(float radians) {
    rotateAll(vertices, radians, 2);
}

void Mesh::paint(Rgb color) {
    for (auto& v : vertices) v.color = color;
}

void Mesh::bounds(Vec3& low, Vec3& high) const {
    // Starting from inverted limits lets the first vertex set both corners; an empty mesh leaves
    // low above high.
    float big = std::numeric_limits<float>::max();
    low = {big, big, big};
    high = {-big, -big, -big};
    for (const auto& v : vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y),
               std::min(low.z, v.position.z)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
                std::max(high.z, v.position.z)};
    }
}

void Mesh::fitXY(float size) {
    if (vertices.empty()) return;
    Vec3 low, high;
    bounds(low, high);
    float extent = std::max(high.x - low.x, high.y - low.y);
    translate({-(low.x + high.x) / 2, -(low.y + high.y) / 2, 0});
    if (extent > 0) {
        float s = size / extent;
        // Scaling about the origin works because the mesh was just centred there; z is left alone.
        for (auto& v : vertices) v.position = {v.position.x * s, v.position.y * s, v.position.z};
    }
}

}  // namespace meshgen
