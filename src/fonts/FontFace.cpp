#include "fonts/FontFace.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "base/Log.h"
#include "fonts/FreeTypeFace.h"

namespace lumora {
namespace {

struct FaceState {
    std::mutex mutex;
    bool libraryReady = false;
    FreeTypeFace face;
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

// Each FreeTypeFace brings its own library, so there is nothing to set up beforehand; the call
// stays as the point after which faces may be opened.
bool FontFace::initLibrary() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().libraryReady = true;
    return true;
}

bool FontFace::open(const std::string& fontPath) {
    std::lock_guard<std::mutex> lock(state().mutex);
    FreeTypeFace face = state().libraryReady ? FreeTypeFace(fontPath) : FreeTypeFace();
    if (!face.ok()) {
        log(face.failure() == FreeTypeFace::Failure::kLibrary ? "Error loading FreeType Library."
                                                              : "Error loading font.");
        return false;
    }
    FT_Set_Pixel_Sizes(face.get(), 0, kPixelSize);
    state().face = std::move(face);
    return true;
}

bool FontFace::isOpen() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().face.ok();
}

std::optional<GlyphBitmap> FontFace::loadGlyph(char32_t code) {
    std::lock_guard<std::mutex> lock(state().mutex);
    FT_Face face = state().face.get();
    if (!face || FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) {
        log("Error loading character: %d", static_cast<int>(code));
        return std::nullopt;
    }
    return copySlot(face->glyph);
}

}  // namespace lumora
