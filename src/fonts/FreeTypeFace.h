#pragma once
// One FreeType face together with the library instance it was opened with. Every face owns its
// library, so faces on different threads share no FreeType state.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace lumora {

class FreeTypeFace {
public:
    enum class Failure { kNone, kLibrary, kFont };

    FreeTypeFace() = default;
    // Opens the first face of the font file; on failure the face is empty and error() says why.
    explicit FreeTypeFace(const std::string& fontPath);
    ~FreeTypeFace();
    FreeTypeFace(FreeTypeFace&& other) noexcept;
    FreeTypeFace& operator=(FreeTypeFace&& other) noexcept;
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    bool ok() const { return face_ != nullptr; }
    Failure failure() const { return failure_; }
    const std::string& error() const { return error_; }
    FT_Face get() const { return face_; }
    FT_Face operator->() const { return face_; }

private:
    void release();

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    Failure failure_ = Failure::kNone;
    std::string error_;
};

}  // namespace lumora
