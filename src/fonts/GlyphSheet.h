#pragma once
// The glyph sheet: an atlas of the 96 printable ASCII glyphs in 70-pixel cells, and the
// placement of flat text drawn from it with the compiled-in glyph table.
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/Png.h"
#include "fonts/FreeSansGlyphInfo.h"

namespace lumora {

// One character's quad: the unit text quad scaled to `size` with its top-left at `origin`.
struct GlyphQuad {
    glm::vec3 origin;  // scene position of the bitmap's top-left corner
    glm::vec2 size;    // bitmap width and height in scene units
    glm::vec2 texOffset;
    glm::vec2 texScale;
    float advance;  // pen step after this glyph, scene units
};

// The part of each cell that a glyph's quad shows, in font pixels from the cell's top-left: the
// compiled table's box, grown to every opaque pixel the sheet holds in that cell. The sheet is
// rasterised from the font that is installed, whose bitmaps may be a pixel or two larger than
// the table's; placement stays the table's, and no ink is cut off.
class GlyphCells {
public:
    static GlyphCells fromTable();
    static GlyphCells fromSheet(const AlphaImage& sheet);
    glm::vec2 size(unsigned char code) const;

private:
    std::array<glm::vec2, kGlyphCount> sizes_{};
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
    // The cached sheet: a KTX file with the checksum of its coverage beside it
    // ("<path>.sum"); false when either could not be written.
    [[nodiscard]] static bool writeFile(const std::string& path, const Image& sheet);
    // The cached sheet's coverage; nullopt unless it is a readable sheet of exactly kWidth x
    // kHeight whose coverage matches the checksum beside it. A well-formed file of other
    // pixels (a 1 x 1 sheet, noise) would draw blocks or nothing at every start.
    static std::optional<AlphaImage> readFile(const std::string& path);
    // Copies one glyph into its cell, clipped to the cell.
    static void copyGlyph(Image& sheet, int glyphIndex, int width, int rows,
                          const uint8_t* coverage);

    static glm::vec2 texOffset(unsigned char code);
    static glm::vec2 texScale(unsigned char code, const GlyphCells& cells);

    // The width rule in font pixels: ink edge of the first glyph to the right edge of the last
    // glyph's quad, so that a text measures what it draws.
    static float textWidth(const std::string& text, TrailingSpace rule, const GlyphCells& cells);

    // Places each character: justification 1 centres the text on x, anything else starts it
    // at x; the baseline is at y. `scale` is scene units per font pixel.
    static std::vector<GlyphQuad> layout(const std::string& text, glm::vec3 position, float scale,
                                         int justification, TrailingSpace rule,
                                         const GlyphCells& cells);
};

}  // namespace lumora
