#include "fonts/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

#include "base/Log.h"

namespace lumora {
namespace {

struct FaceState {
    std::mutex mutex;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

FaceState& state() {
    static FaceState faceState;
    return faceState;
}

// FreeType bitmaps may carry a pitch other than the width; the copy keeps stride = width.
GlyphBitmap copySlot(FT_GlyphSlot slot) {
    GlyphBitmap glyph;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.rows = static_cast<int>(slot->bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance26_6 = slot->advance.x;
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
    for (int row = 0; row < glyph.rows; ++row) {
        const unsigned char* source = slot->bitmap.buffer + row * slot->bitmap.pitch;
        std::copy(source, source + glyph.width, glyph.coverage.begin() + row * glyph.width);
    }
    return glyph;
}

}  // namespace

bool FontFace::initLibrary() {
    std::lock_guard<std::mutex> lock(state().mutex);
    if (state().library) return true;
    if (FT_Init_FreeType(&state().library) != 0) {
        state().library = nullptr;
        log("Error loading FreeType Library.");
        return false;
    }
    return true;
}

bool FontFace::open(const std::string& fontPath) {
    std::lock_guard<std::mutex> lock(state().mutex);
    FT_Face face = nullptr;
    if (!state().library || FT_New_Face(state().library, fontPath.c_str(), 0, &face) != 0) {
        log("Error loading font.");
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, kPixelSize);
    if (state().face) FT_Done_Face(state().face);
    state().face = face;
    return true;
}

bool FontFace::isOpen() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().face != nullptr;
}

std::optional<GlyphBitmap> FontFace::loadGlyph(char32_t code) {
    std::lock_guard<std::mutex> lock(state().mutex);
    if (!state().face || FT_Load_Char(state().face, code, FT_LOAD_RENDER) != 0) {
        log("Error loading character: %d", static_cast<int>(code));
        return std::nullopt;
    }
    return copySlot(state().face->glyph);
}

}  // namespace lumora
