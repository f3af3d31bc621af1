#include "fonts/TextMeasure.h"

#include <optional>
#include <unordered_map>
#include <vector>

#include "fonts/FontFace.h"
#include "fonts/Utf8.h"

namespace lumora {

namespace {

// A character's part in the width rule, from the face; absent when its glyph cannot be loaded
// (it then adds nothing, as in measuring).
struct CharacterMetrics {
    bool loaded = false;
    bool space = false;
    float advance = 0;
    float left = 0;
    float inkRight = 0;  // left bearing + bitmap width
};

CharacterMetrics metricsOf(char32_t character) {
    std::optional<GlyphBitmap> glyph = FontFace::loadGlyph(character);
    if (!glyph) return {};
    return {true, character == U' ', glyph->advance(), static_cast<float>(glyph->left),
            static_cast<float>(glyph->width + glyph->left)};
}

// The width rule in font pixels over characters already measured.
float widthOf(const std::vector<const CharacterMetrics*>& text) {
    if (text.empty()) return 0;
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const CharacterMetrics& character = *text[i];
        if (!character.loaded) continue;
        bool last = i + 1 == text.size();
        width += !last || character.space ? character.advance : character.inkRight;
    }
    return width - text.front()->left;
}

// Each distinct character of a text measured once.
class TextMetrics {
public:
    const CharacterMetrics* of(char32_t character) {
        auto [entry, added] = known_.try_emplace(character);
        if (added) entry->second = metricsOf(character);
        return &entry->second;
    }
    std::vector<const CharacterMetrics*> of(const std::u32string& text) {
        std::vector<const CharacterMetrics*> metrics;
        metrics.reserve(text.size());
        for (char32_t character : text) metrics.push_back(of(character));
        return metrics;
    }

private:
    std::unordered_map<char32_t, CharacterMetrics> known_;
};

constexpr float kEllipsisThreshold = 623;  // font pixels: 0.623 at size 1

// The text after `removed` steps of shortening: each step takes the middle character of what
// is left, so the removed characters are one run around the middle; "..." stands at the middle
// of what is left.
std::u32string shortened(const std::u32string& text, size_t removed) {
    size_t start = text.size() / 2;  // of the removed run, in the text
    for (size_t step = 1; step < removed; ++step) {
        size_t middle = (text.size() - step) / 2;  // in what is left
        if (middle < start) --start;               // the character before the run goes
    }
    std::u32string left = text.substr(0, start) + text.substr(start + removed);
    left.insert(left.size() / 2, U"...");
    return left;
}

}  // namespace

float measureTextLength(const std::string& text, float size) {
    TextMetrics metrics;
    return widthOf(metrics.of(utf8::decode(text))) * size / 1000.0f;
}

// The shortest number of removed characters whose result fits, found by bisection: widths
// only shrink as characters go, so this is where the one-by-one shortening would stop.
std::string ellipsizedTextFor(const std::string& text) {
    TextMetrics metrics;
    std::u32string characters = utf8::decode(text);
    if (widthOf(metrics.of(characters)) < kEllipsisThreshold) return text;
    auto fits = [&](size_t removed) {
        return widthOf(metrics.of(shortened(characters, removed))) < kEllipsisThreshold;
    };
    size_t low = 0;                   // does not fit
    size_t high = characters.size();  // everything removed: "..." alone, the last try
    while (high - low > 1) {
        size_t middle = low + (high - low) / 2;
        (fits(middle) ? high : low) = middle;
    }
    return utf8::encode(shortened(characters, high));
}

}  // namespace lumora
