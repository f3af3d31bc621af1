#pragma once
// FreeType glyph rendering for the generated pictures.
#include <functional>
#include <string>

#include "fonts/FreeTypeFace.h"

namespace lumora::pictures {

class Font {
public:
    explicit Font(const std::string& path) : font_(path) {}

    bool loaded() const { return font_.ok(); }
    const std::string& error() const { return font_.error(); }
    float width(const std::string& text, float size) const;
    // Calls `plot` with each covered pixel relative to the pen start on the baseline.
    void render(const std::string& text, float size,
                const std::function<void(int x, int y, float coverage)>& plot) const;

private:
    FreeTypeFace font_;
};

}  // namespace lumora::pictures
