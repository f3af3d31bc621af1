#pragma once
// The main mesh table: node shapes 0-201 and the second pieces 202-225.
#include <string>
#include <vector>

#include "Mesh.h"
#include "Outline.h"

namespace meshgen {

inline constexpr int kNodeShapes = 202;
inline constexpr int kMainObjects = 226;
inline constexpr float kNodeSize = 0.28f;  // the larger of a shape's width and height, as built
// The size and height of a shape in the table, as the ring shows it: drawn 0.05 lower, its
// centre stands 0.15 above the item's origin (the point that stays put while the item scales),
// so that the name label, hung at 0.20, lies on the shape's upper part.
inline constexpr float kRingShapeSize = 0.28f;
inline constexpr float kRingShapeCentreY = 0.20f;

// The shape whose second piece is object 202 + k (the fixed order of second pieces).
extern const int kShapesWithSecondPiece[24];

// Short description of a shape, for the gallery's labels and for readers of the table.
std::string nodeShapeName(int shape);
std::vector<Mesh> buildMainTable(const GlyphFont& font);

}  // namespace meshgen
