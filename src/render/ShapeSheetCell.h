#pragma once
// Where a node shape's picture lies on the shape-picture sheets glyphish-icons_sheet0..2.png:
// 1024 x 1024 pixels, 9 x 9 cells of 112 x 112 pixels, 81 shapes per sheet.
namespace lumora {

inline constexpr int kShapeSheetPixels = 1024;
inline constexpr int kShapeCellPixels = 112;
inline constexpr int kShapeCellsPerRow = 9;
inline constexpr int kShapesPerSheet = 81;
inline constexpr int kShapeSheets = 3;

struct ShapeSheetCell {
    int sheet;
    int column;
    int row;
    // Texture offset and scale of the cell (texture coordinates of the whole sheet).
    float offsetU() const {
        return static_cast<float>(column * kShapeCellPixels) / kShapeSheetPixels;
    }
    float offsetV() const { return static_cast<float>(row * kShapeCellPixels) / kShapeSheetPixels; }
    static constexpr float scale() {
        return static_cast<float>(kShapeCellPixels) / kShapeSheetPixels;
    }
};

constexpr ShapeSheetCell shapeSheetCell(int shape) {
    return {shape / kShapesPerSheet, (shape % kShapesPerSheet) % kShapeCellsPerRow,
            (shape % kShapesPerSheet) / kShapeCellsPerRow};
}

// The root's picture spans two by two cells from shape 202's cell; "All" uses shape 204's.
inline constexpr int kRootPictureShape = 202;
inline constexpr int kAllPictureShape = 204;

}  // namespace lumora
