/*
 * Opens a font in two steps, library then face, and records which step failed instead of throwing.
 * Moving hands over both handles and empties the source, so one object releases them.
 */
#include "fonts/FreeTypeFace.h"

#include <utility>

namespace lumora {

FreeTypeFace::FreeTypeFace(const std::string& fontPath) {
    if (FT_Error status = FT_Init_FreeType(&library_); status != 0) {
        library_ = nullptr;
        failure_ = Failure::kLibrary;
        error_ = "cannot initialise FreeType (error " + std::to_string(status) + ")";
        return;
    }
    if (FT_Error status = FT_New_Face(library_, fontPath.c_str(), 0, &face_); status != 0) {
        face_ = nullptr;
        failure_ = Failure::kFont;
        error_ =
            "cannot open font " + fontPath + " (FreeType error " + std::to_string(status) + ")";
    }
}

FreeTypeFace::~FreeTypeFace() {
    release();
}

FreeTypeFace::FreeTypeFace(FreeTypeFace&& other) noexcept
    : library_(std::exchange(other.library_, nullptr)),
      face_(std::exchange(other.face_, nullptr)),
      failure_(std::exchange(other.failure_, Failure::kNone)),
      error_(std::exchange(other.error_, {})) {}

FreeTypeFace& FreeTypeFace::operator=(FreeTypeFace&& other) noexcept {
    if (this != &other) {
        // The handles held so far would leak if they were overwritten; the self check above keeps
        // a self-move from closing its own face.
        release();
        library_ = std::exchange(other.library_, nullptr);
        face_ = std::exchange(other.face_, nullptr);
        failure_ = std::exchange(other.failure_, Failure::kNone);
        error_ = std::exchange(other.error_, {});
    }
    return *this;
}

void FreeTypeFace::release() {
    // The face goes first: FT_Done_FreeType also destroys its library's faces, so closing the face
    // afterwards would touch freed memory.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
    face_ = nullptr;
    library_ = nullptr;
}

}  // namespace lumora
