/*
 * Paints the font's glyphs into one atlas, caches it on disk with a checksum, and turns text into
 * textured quads. Painting, ink measuring and texture offsets all take a glyph's place from
 * cellOrigin, so they agree on the grid. Placement comes from the compiled-in table, while the
 * size of each quad comes from a GlyphCells, which may be larger than the table's box. rasterise
 * needs the font face to be open already; the layout and measuring code does not use it.
 */
#include "fonts/GlyphSheet.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "base/FileUtil.h"
#include "fonts/FontFace.h"
#include "fonts/FreeSansGlyphInfo.h"
#include "fonts/Ktx.h"

namespace lumora {
namespace {

// Bytes outside the table (non-ASCII) are drawn and measured as '?'.
const GlyphInfo& infoFor(char c) {
    // The cast keeps bytes above 127 from turning into negative codes where char is signed. Text
    // is taken byte by byte, so a two-byte UTF-8 character becomes two question marks.
    const GlyphInfo* info = glyphInfoFor(static_cast<unsigned char>(c));
    return info ? *info : *glyphInfoFor('?');
}

int glyphIndexFor(unsigned char code) {
    return glyphInfoFor(code) ? code - kFirstGlyphCode : '?' - kFirstGlyphCode;
}

// 'A' (65) has index 33, which is column 5 of row 2, so its cell starts at (350, 140). All 96
// cells take 14 columns and 7 rows, 980 x 490 pixels, and fit the 1024 x 512 sheet.
glm::ivec2 cellOrigin(int glyphIndex) {
    return {GlyphSheet::kCellSize * (glyphIndex % GlyphSheet::kCellsPerRow),
            GlyphSheet::kCellSize * (glyphIndex / GlyphSheet::kCellsPerRow)};
}

// The count of a row's bytes up to its last opaque one: 0 for a clear row. Most of a cell is
// clear, so a row is first tested whole, in a loop the compiler vectorises.
int inkEnd(const uint8_t* row, int columns) {
    uint8_t any = 0;
    for (int x = 0; x < columns; ++x) any |= row[x];
    // The loop below has no bound of its own; it ends because this test has shown that some byte
    // is not zero.
    if (any == 0) return 0;
    while (row[columns - 1] == 0) --columns;
    return columns;
}

// Columns and rows from the cell's top-left to its furthest opaque pixel.
glm::vec2 inkExtent(const AlphaImage& sheet, int glyphIndex) {
    glm::ivec2 origin = cellOrigin(glyphIndex);
    int columns = std::min(GlyphSheet::kCellSize, sheet.width - origin.x);
    int rows = std::min(GlyphSheet::kCellSize, sheet.height - origin.y);
    glm::ivec2 extent(0);
    for (int y = 0; y < rows; ++y) {
        const int end = inkEnd(
            &sheet.alpha[size_t(origin.y + y) * size_t(sheet.width) + size_t(origin.x)], columns);
        // Extents are counts, not indices: a lone opaque pixel at column 4, row 9 gives (5, 10).
        if (end > 0) extent = glm::ivec2(std::max(extent.x, end), y + 1);
    }
    return glm::vec2(extent);
}

std::string checksumPath(const std::string& sheetPath) {
    return sheetPath + ".sum";
}

// FNV-1a over the coverage, as text: "fnv1a64 <16 hex digits>\n".
std::string checksumText(const std::vector<uint8_t>& coverage) {
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t byte : coverage) hash = (hash ^ byte) * 1099511628211ull;
    // The text takes 8 + 16 + 1 characters and a terminating zero, 26 bytes in all.
    char text[32];
    std::snprintf(text, sizeof text, "fnv1a64 %016" PRIx64 "\n", hash);
    return text;
}

}  // namespace

bool GlyphSheet::writeFile(const std::string& path, const Image& sheet) {
    // The sheet goes first. If the checksum is then not written, an older one left beside it does
    // not match changed coverage, and readFile refuses the pair. Only alpha is hashed, because
    // alpha is all that readFile gets back.
    return Ktx::write(path, sheet) &&
           writeFileAtomically(checksumPath(path), checksumText(alphaOf(sheet).alpha));
}

std::optional<AlphaImage> GlyphSheet::readFile(const std::string& path) {
    std::optional<AlphaImage> sheet = Ktx::readAlpha(path);
    if (!sheet || sheet->width != kWidth || sheet->height != kHeight) return std::nullopt;
    // The namespace is spelled out because the member function of the same name would hide the
    // free one.
    std::optional<std::string> checksum = lumora::readFile(checksumPath(path), 64);
    if (!checksum || *checksum != checksumText(sheet->alpha)) return std::nullopt;
    return sheet;
}

GlyphCells GlyphCells::fromTable() {
    GlyphCells cells;
    for (int i = 0; i < kGlyphCount; ++i) {
        cells.sizes_[i] = {freeSansGlyphInfo[i].width, freeSansGlyphInfo[i].height};
    }
    return cells;
}

GlyphCells GlyphCells::fromSheet(const AlphaImage& sheet) {
    // Starting from the table means that a cell can grow but not shrink, each axis by itself: a 40
    // x 52 box with 41 x 50 of ink becomes 41 x 52.
    GlyphCells cells = fromTable();
    for (int i = 0; i < kGlyphCount; ++i)
        cells.sizes_[i] = glm::max(cells.sizes_[i], inkExtent(sheet, i));
    return cells;
}

glm::vec2 GlyphCells::size(unsigned char code) const {
    return sizes_[glyphIndexFor(code)];
}

void GlyphSheet::copyGlyph(Image& sheet, int glyphIndex, int width, int rows,
                           const uint8_t* coverage) {
    glm::ivec2 cell = cellOrigin(glyphIndex);
    // Clipping shortens what is copied, not the source stride: a glyph 75 wide loses its last 5
    // columns, yet its rows are still 75 bytes apart.
    int columns = std::min({width, kCellSize, sheet.width - cell.x});
    int lines = std::min({rows, kCellSize, sheet.height - cell.y});
    for (int row = 0; row < lines; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Partial coverage, even 254, becomes 0, so antialiased edges are dropped. The one
            // value fills all four channels.
            uint8_t value = coverage[static_cast<size_t>(row) * width + column] == 255 ? 255 : 0;
            std::fill_n(sheet.pixel(cell.x + column, cell.y + row), 4, value);
        }
    }
}

Image GlyphSheet::rasterise() {
    Image sheet(kWidth, kHeight);
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        std::optional<GlyphBitmap> glyph = FontFace::loadGlyph(static_cast<char32_t>(code));
        if (!glyph) continue;
        copyGlyph(sheet, code - kFirstGlyphCode, glyph->width, glyph->rows, glyph->coverage.data());
    }
    return sheet;
}

glm::vec2 GlyphSheet::texOffset(unsigned char code) {
    return glm::vec2(cellOrigin(glyphIndexFor(code))) / glm::vec2(kWidth, kHeight);
}

// Pass the same `cells` here as for the quad's size, or the glyph is stretched.
glm::vec2 GlyphSheet::texScale(unsigned char code, const GlyphCells& cells) {
    return cells.size(code) / glm::vec2(kWidth, kHeight);
}

float GlyphSheet::textWidth(const std::string& text, TrailingSpace rule, const GlyphCells& cells) {
    if (text.empty()) return 0;
    float width = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) width += infoFor(text[i]).advance;
    width -= infoFor(text.front()).left;
    const GlyphInfo& last = infoFor(text.back());
    if (text.back() == ' ' && rule == TrailingSpace::Advance) return width + last.advance;
    // With an advance of 50, a bearing of 4 and a cell width of 42 for both of two characters, the
    // width is 50 - 4 + 42 + 4 = 92. For a single character the bearings cancel out and its cell
    // width remains.
    return width + cells.size(static_cast<unsigned char>(text.back())).x + last.left;
}

std::vector<GlyphQuad> GlyphSheet::layout(const std::string& text, glm::vec3 position, float scale,
                                          int justification, TrailingSpace rule,
                                          const GlyphCells& cells) {
    std::vector<GlyphQuad> quads;
    if (text.empty()) return quads;
    // Moves the pen back by the first bearing so that the first quad, not the pen, starts at x:
    // with x 100, bearing 4 and scale 0.5, the pen starts at 98 and the quad at 100.
    float pen = position.x - infoFor(text.front()).left * scale;
    if (justification == 1) pen -= textWidth(text, rule, cells) * scale / 2;
    quads.reserve(text.size());
    for (char c : text) {
        const GlyphInfo& info = infoFor(c);
        auto code = static_cast<unsigned char>(c);
        quads.push_back({{pen + info.left * scale, position.y + info.top * scale, position.z},
                         cells.size(code) * scale,
                         texOffset(code),
                         texScale(code, cells),
                         info.advance * scale});
        // The step is the table's advance, so a cell that has grown does not push later characters
        // along.
        pen += info.advance * scale;
    }
    return quads;
}

}  // namespace lumora
