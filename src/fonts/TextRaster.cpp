#include "fonts/TextRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "base/Log.h"

namespace lumora {

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2
                                : (lead >> 3) == 30 ? 3 : -1;
        uint32_t code = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F
                                                                            : lead & 0x07;
        bool valid = extra >= 0 && i + extra < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(valid ? code : 0xFFFD);
        i += valid ? extra + 1 : 1;
    }
    return out;
}

Image rasterizeTextLine(const std::string& fontPath, const std::string& text, int pixelSize,
                        const uint8_t rgb[3]) {
    std::vector<uint32_t> codes = decodeUtf8(text);
    if (codes.empty()) return {};
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) return {};
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
        log("Failed to load font %s", fontPath.c_str());
        FT_Done_FreeType(library);
        return {};
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int height = static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender) >> 6) + 2;
    int width = 0;
    for (uint32_t code : codes) {
        if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) == 0) width += face->glyph->advance.x >> 6;
    }
    Image image(std::max(width, 1) + 2, height);
    for (int i = 0; i < image.width * image.height; ++i) {
        std::copy(rgb, rgb + 3, &image.rgba[static_cast<size_t>(i) * 4]);
    }
    int penX = 1;
    for (uint32_t code : codes) {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            int y = ascender - face->glyph->bitmap_top + static_cast<int>(row);
            for (unsigned column = 0; column < bitmap.width; ++column) {
                int x = penX + face->glyph->bitmap_left + static_cast<int>(column);
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                uint8_t coverage = bitmap.buffer[row * bitmap.pitch + column];
                uint8_t* pixel = image.pixel(x, y);
                pixel[3] = std::max(pixel[3], coverage);
            }
        }
        penX += static_cast<int>(face->glyph->advance.x >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return image;
}

}  // namespace lumora
