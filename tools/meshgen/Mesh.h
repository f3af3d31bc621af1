#pragma once
// A triangle mesh as the generator builds it: full vertex records (position, normal, texture
// coordinates, colour) and object-local indices. Tables later keep only the fields they store.
#include <cstdint>
#include <vector>

namespace meshgen {

struct Vec2 {
    float x = 0, y = 0;
};
struct Vec3 {
    float x = 0, y = 0, z = 0;
};
struct Rgb {
    float r = 1, g = 1, b = 1;
};

Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, float s);
Vec3 cross(Vec3 a, Vec3 b);
Vec3 normalized(Vec3 v);

struct Vertex {
    Vec3 position;
    Vec3 normal{0, 0, 1};
    Vec2 uv;
    Rgb color;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    uint32_t add(const Vertex& v);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    // A flat quad a-b-c-d (counter-clockwise seen from the front) with one normal.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rgb color);
    void append(const Mesh& other);
    void translate(Vec3 offset);
    void scale(Vec3 factors);  // normals are corrected for non-uniform factors
    void rotateZ(float radians);
    void rotateX(float radians);
    void rotateY(float radians);
    void paint(Rgb color);
    void bounds(Vec3& low, Vec3& high) const;
    // Scales uniformly and centres so that the larger of the x and y extents becomes `size`.
    void fitXY(float size);
    int faceCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace meshgen
