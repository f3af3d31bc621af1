#include "fonts/GlyphSheet.h"

#include <algorithm>

#include "fonts/FontFace.h"
#include "fonts/FreeSansGlyphInfo.h"

namespace lumora {
namespace {

// Bytes outside the table (non-ASCII) are drawn and measured as '?'.
const GlyphInfo& infoFor(char c) {
    const GlyphInfo* info = glyphInfoFor(static_cast<unsigned char>(c));
    return info ? *info : *glyphInfoFor('?');
}

int glyphIndexFor(unsigned char code) {
    return glyphInfoFor(code) ? code - kFirstGlyphCode : '?' - kFirstGlyphCode;
}

}  // namespace

void GlyphSheet::copyGlyph(Image& sheet, int glyphIndex, int width, int rows,
                           const uint8_t* coverage) {
    int cellX = kCellSize * (glyphIndex % kCellsPerRow);
    int cellY = kCellSize * (glyphIndex / kCellsPerRow);
    int columns = std::min({width, kCellSize, sheet.width - cellX});
    int lines = std::min({rows, kCellSize, sheet.height - cellY});
    for (int row = 0; row < lines; ++row) {
        for (int column = 0; column < columns; ++column) {
            uint8_t value = coverage[static_cast<size_t>(row) * width + column] == 255 ? 255 : 0;
            std::fill_n(sheet.pixel(cellX + column, cellY + row), 4, value);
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
    int index = glyphIndexFor(code);
    return {static_cast<float>(index % kCellsPerRow * kCellSize) / kWidth,
            static_cast<float>(index / kCellsPerRow * kCellSize) / kHeight};
}

glm::vec2 GlyphSheet::texScale(unsigned char code) {
    const GlyphInfo& info = infoFor(static_cast<char>(code));
    return {info.width / kWidth, info.height / kHeight};
}

float GlyphSheet::textWidth(const std::string& text, TrailingSpace rule) {
    if (text.empty()) return 0;
    float width = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) width += infoFor(text[i]).advance;
    width -= infoFor(text.front()).left;
    const GlyphInfo& last = infoFor(text.back());
    if (text.back() == ' ' && rule == TrailingSpace::Advance) return width + last.advance;
    return width + last.width + last.left;
}

std::vector<GlyphQuad> GlyphSheet::layout(const std::string& text, glm::vec3 position, float scale,
                                          int justification, TrailingSpace rule) {
    std::vector<GlyphQuad> quads;
    if (text.empty()) return quads;
    float pen = position.x - infoFor(text.front()).left * scale;
    if (justification == 1) pen -= textWidth(text, rule) * scale / 2;
    quads.reserve(text.size());
    for (char c : text) {
        const GlyphInfo& info = infoFor(c);
        auto code = static_cast<unsigned char>(c);
        quads.push_back({{pen + info.left * scale, position.y + info.top * scale, position.z},
                         {info.width * scale, info.height * scale},
                         texOffset(code),
                         texScale(code),
                         info.advance * scale});
        pen += info.advance * scale;
    }
    return quads;
}

}  // namespace lumora
