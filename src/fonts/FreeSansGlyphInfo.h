#pragma once
// Metrics of the glyph sheet's glyphs, compiled in so that drawing never asks the font engine.
namespace lumora {

inline constexpr int kFirstGlyphCode = 32;
inline constexpr int kLastGlyphCode = 127;
inline constexpr int kGlyphCount = kLastGlyphCode - kFirstGlyphCode + 1;

// All in pixels of the 72-pixel FreeSansBold face.
struct GlyphInfo {
    float width;    // bitmap width
    float height;   // bitmap rows
    float left;     // pen to the bitmap's left column
    float top;      // baseline up to the bitmap's top row
    float advance;  // whole pixels
};

extern const GlyphInfo freeSansGlyphInfo[kGlyphCount];

// The record of a character; characters outside 32..127 have none (nullptr).
inline const GlyphInfo* glyphInfoFor(unsigned char code) {
    if (code < kFirstGlyphCode || code > kLastGlyphCode) return nullptr;
    return &freeSansGlyphInfo[code - kFirstGlyphCode];
}

}  // namespace lumora
