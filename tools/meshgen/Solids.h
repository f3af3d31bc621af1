#pragma once
// Primitive solids, centred on the origin unless said otherwise, with smooth or flat normals.
#include <functional>

#include "Mesh.h"

namespace meshgen {

Mesh box(Vec3 half, Rgb color);
// A surface of revolution about the y axis through the profile points (radius, height),
// listed from bottom to top.
Mesh lathe(const std::vector<Vec2>& profile, int segments, Rgb color);
Mesh sphere(float radius, int rings, int segments, Rgb color);
Mesh torus(float major, float minor, int segments, int sides, Rgb color);
Mesh cylinder(float radius, float height, int segments, Rgb color);  // along y
Mesh cone(float radius, float height, int segments, Rgb color);      // base at y=0
// A grid surface p(u, v) for u, v in [0, 1] with normals from the cross product of the
// partial differences; texture coordinates are (u, 1 - v).
Mesh parametric(int uSteps, int vSteps, const std::function<Vec3(float, float)>& p, Rgb color);
// A rectangle in the z = 0 plane facing +z, texture (0,0) at the upper left.
Mesh panel(float x0, float y0, float x1, float y1, float z, Rgb color);

}  // namespace meshgen
