#pragma once
// Solid slabs from 2-D outlines: a flat back, straight sides and a bevelled front, the caps
// triangulated with the GLU tessellator.
#include "Mesh.h"
#include "Outline.h"

namespace meshgen {

struct ExtrudeStyle {
    float depth = 0.06f;   // z from -depth/2 to +depth/2
    float bevel = 0.008f;  // inset of the front face and height of its chamfer
    Rgb front{1, 1, 1};
    Rgb side{1, 1, 1};
    bool backCap = true;
};

Mesh extrude(const Outline& outline, const ExtrudeStyle& style);
// The filled region of an outline as flat triangles at height z facing +z (or -z).
Mesh flatCap(const Outline& outline, float z, bool facingFront, Rgb color);

}  // namespace meshgen
