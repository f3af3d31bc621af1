#pragma once
// The shape-picture sheets: every node shape rendered from the main mesh table (with its
// second piece, lightened) into its cell; the root's picture over the 2 x 2 cells from
// shape 202's and the "All" picture in shape 204's.
#include <vector>

#include "Outline.h"
#include "PreviewRenderer.h"

namespace meshgen {

std::vector<lumora::Image> renderShapeSheets(const GlyphFont& iconFont);

}  // namespace meshgen
