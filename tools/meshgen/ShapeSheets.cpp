/*
 * Paints the shapes sheet by sheet at twice the final resolution and shrinks each finished sheet,
 * which smooths the edges. One renderer serves all sheets, so each is cleared, filled and read
 * before the next begins. Most cells come from the main mesh table, while the root and "All"
 * pictures are built from icon glyphs.
 */
#include "ShapeSheets.h"

#include "Extrude.h"
#include "NodeShapes.h"
#include "Shapes2D.h"
#include "render/ShapeSheetCell.h"

namespace meshgen {

namespace {

constexpr int kOversample = 2;
constexpr int kCell = lumora::kShapeCellPixels * kOversample;
constexpr int kMargin = 8 * kOversample;  // room around a shape inside its cell

// Gives the object number of the shape's second piece, or -1 when it has none.
int secondPieceOf(int shape) {
    for (int k = 0; k < 24; ++k)
        if (kShapesWithSecondPiece[k] == shape) return kNodeShapes + k;
    return -1;
}

void drawShape(PreviewRenderer& renderer, int shape, int x, int y, int size) {
    const auto* table = &lumora::meshes::mainMeshTable;
    // Objects from kNodeShapes up are second pieces themselves and are drawn alone, lightened as
    // they would be on their shape.
    int second = shape < kNodeShapes ? secondPieceOf(shape) : -1;
    if (second >= 0)
        renderer.draw({{table, shape, false}, {table, second, true}}, x, y, size, kNodeColor);
    else
        renderer.draw({{table, shape, shape >= kNodeShapes}}, x, y, size, kNodeColor);
}

bool coveredByRootPicture(int shape) {
    using lumora::kRootPictureShape;
    // With nine cells to a row, these are the cells to the right, below and diagonally below.
    // Drawing them would paint over the house.
    return shape == kRootPictureShape + 1 || shape == kRootPictureShape + 9 ||
           shape == kRootPictureShape + 10;
}

}  // namespace

std::vector<lumora::Image> renderShapeSheets(const GlyphFont& iconFont) {
    std::vector<lumora::Image> sheets;
    PreviewRenderer renderer(lumora::kShapeSheetPixels * kOversample);
    for (int sheet = 0; sheet < lumora::kShapeSheets; ++sheet) {
        renderer.clear();
        // The last sheet may be only partly filled, hence the second limit.
        for (int shape = sheet * lumora::kShapesPerSheet;
             shape < (sheet + 1) * lumora::kShapesPerSheet && shape < kMainObjects; ++shape) {
            if (shape == lumora::kAllPictureShape || coveredByRootPicture(shape)) continue;
            auto cell = lumora::shapeSheetCell(shape);
            int x = cell.column * kCell + kMargin, y = cell.row * kCell + kMargin;
            if (shape == lumora::kRootPictureShape) {
                // The root: a house, over four cells.
                Mesh home = glyphAt(iconFont, 0xf015, kNodeSize, {0, 0}, -0.03f, 0.03f, {1, 1, 1},
                                    {1, 1, 1});
                // Two cells wide with a margin at the outer edges only, so the house runs across
                // the inner cell borders.
                renderer.drawMesh(home, x, y, 2 * kCell - 2 * kMargin, kNodeColor);
                continue;
            }
            drawShape(renderer, shape, x, y, kCell - 2 * kMargin);
        }
        auto all = lumora::shapeSheetCell(lumora::kAllPictureShape);
        // The loop skips this cell, so the picture is added here, on the one sheet that holds it.
        if (all.sheet == sheet) {  // "All": a grid of tiles, every app
            Mesh grid =
                glyphAt(iconFont, 0xf00a, kNodeSize, {0, 0}, -0.03f, 0.03f, {1, 1, 1}, {1, 1, 1});
            renderer.drawMesh(grid, all.column * kCell + kMargin, all.row * kCell + kMargin,
                              kCell - 2 * kMargin, kNodeColor);
        }
        sheets.push_back(downsample(renderer.read(), kOversample));
    }
    return sheets;
}

}  // namespace meshgen
