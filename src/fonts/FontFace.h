#pragma once
// The one FreeType face of the process (FreeSansBold at 72 pixels), open for its whole life.
// Glyph loads are serialised: the first-run indexer rasterises names on its own thread while
// the main thread may measure text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumora {

// A rendered glyph, copied out of the face's slot so that it outlives the next load.
struct GlyphBitmap {
    int width = 0;  // columns
    int rows = 0;
    int left = 0;                   // bitmap left bearing
    int top = 0;                    // bitmap top bearing
    long advance26_6 = 0;           // horizontal advance in 1/64 pixels
    std::vector<uint8_t> coverage;  // rows * width bytes, stride = width

    float advance() const { return static_cast<float>(advance26_6) / 64.0f; }
    int wholeAdvance() const { return static_cast<int>(advance26_6 >> 6); }
    uint8_t at(int column, int row) const {
        return coverage[static_cast<size_t>(row) * width + column];
    }
};

class FontFace {
public:
    static constexpr int kPixelSize = 72;

    // Both log their failure ("Error loading FreeType Library." / "Error loading font.").
    static bool initLibrary();
    static bool open(const std::string& fontPath);
    static bool isOpen();

    // Loads and renders one character; logs "Error loading character: %d" and answers nullopt
    // when it cannot.
    static std::optional<GlyphBitmap> loadGlyph(char32_t code);
};

}  // namespace lumora
