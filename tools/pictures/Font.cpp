#include "Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace lumora::pictures {
namespace {

FT_Face asFace(void* face) {
    return static_cast<FT_Face>(face);
}

}  // namespace

Font::Font(const std::string& path) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return;
    library_ = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) == 0) face_ = face;
}

Font::~Font() {
    if (face_) FT_Done_Face(asFace(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

float Font::width(const std::string& text, float size) const {
    FT_Face face = asFace(face_);
    if (!face) return 0;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    float pen = 0;
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) pen += face->glyph->advance.x / 64.0f;
    }
    return pen;
}

void Font::render(const std::string& text, float size,
                  const std::function<void(int x, int y, float coverage)>& plot) const {
    FT_Face face = asFace(face_);
    if (!face) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    float pen = 0;
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const unsigned char value = bitmap.buffer[row * bitmap.pitch + column];
                if (value == 0) continue;
                plot(static_cast<int>(pen) + glyph->bitmap_left + static_cast<int>(column),
                     static_cast<int>(row) - glyph->bitmap_top, value / 255.0f);
            }
        }
        pen += glyph->advance.x / 64.0f;
    }
}

}  // namespace lumora::pictures
