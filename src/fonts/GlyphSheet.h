#pragma once
// The glyph sheet: an atlas of the 96 printable ASCII glyphs in 70-pixel cells, and the
// placement of flat text drawn from it with the compiled-in glyph table.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "base/Png.h"

namespace lumora {

// One character's quad: the unit text quad scaled to `size` with its top-left at `origin`.
struct GlyphQuad {
    glm::vec3 origin;  // scene position of the bitmap's top-left corner
    glm::vec2 size;    // bitmap width and height in scene units
    glm::vec2 texOffset;
    glm::vec2 texScale;
    float advance;  // pen step after this glyph, scene units
};

class GlyphSheet {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 512;
    static constexpr int kCellSize = 70;
    static constexpr int kCellsPerRow = 14;

    // How a trailing space counts in a text's width: flat text adds its advance; the
    // glyph-sheet label adds its (zero) width and bearing like any other last character.
    enum class TrailingSpace { Advance, Ink };

    // Rasterises every glyph from the open face into a two-level sheet (white where coverage is
    // 255, transparent black elsewhere). Glyphs that fail to load leave their cell empty.
    static Image rasterise();
    // Copies one glyph into its cell, clipped to the cell.
    static void copyGlyph(Image& sheet, int glyphIndex, int width, int rows,
                          const uint8_t* coverage);

    static glm::vec2 texOffset(unsigned char code);
    static glm::vec2 texScale(unsigned char code);

    // The width rule in font pixels: ink edge of the first glyph to ink edge of the last.
    static float textWidth(const std::string& text, TrailingSpace rule);

    // Places each character: justification 1 centres the text on x, anything else starts it
    // at x; the baseline is at y. `scale` is scene units per font pixel.
    static std::vector<GlyphQuad> layout(const std::string& text, glm::vec3 position, float scale,
                                         int justification, TrailingSpace rule);
};

}  // namespace lumora
