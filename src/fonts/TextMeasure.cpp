#include "fonts/TextMeasure.h"

#include <optional>

#include "fonts/FontFace.h"
#include "fonts/Utf8.h"

namespace lumora {

float measureTextLength(const std::string& text, float size) {
    std::u32string characters = utf8::decode(text);
    if (characters.empty()) return 0;
    float width = 0;
    float firstLeft = 0;
    for (size_t i = 0; i < characters.size(); ++i) {
        std::optional<GlyphBitmap> glyph = FontFace::loadGlyph(characters[i]);
        if (!glyph) continue;
        if (i == 0) firstLeft = static_cast<float>(glyph->left);
        bool last = i + 1 == characters.size();
        if (!last) {
            width += glyph->advance();
        } else if (characters[i] == U' ') {
            width += glyph->advance();
        } else {
            width += static_cast<float>(glyph->width + glyph->left);
        }
    }
    return (width - firstLeft) * size / 1000.0f;
}

std::string ellipsizedTextFor(const std::string& text) {
    constexpr float kThreshold = 0.623f;
    if (measureTextLength(text, 1.0f) < kThreshold) return text;
    std::u32string characters = utf8::decode(text);
    size_t middle = characters.size() / 2;
    characters.insert(middle, U"...");
    while (measureTextLength(utf8::encode(characters), 1.0f) >= kThreshold &&
           characters.size() > 3) {
        characters.erase(middle, 3);
        if (middle < characters.size()) characters.erase(middle, 1);
        middle = characters.size() / 2;
        characters.insert(middle, U"...");
    }
    return utf8::encode(characters);
}

}  // namespace lumora
