#pragma once
// FreeType glyph rendering for the generated pictures.
#include <functional>
#include <string>

namespace lumora::pictures {

class Font {
public:
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool loaded() const { return face_ != nullptr; }
    float width(const std::string& text, float size) const;
    // Calls `plot` with each covered pixel relative to the pen start on the baseline.
    void render(const std::string& text, float size,
                const std::function<void(int x, int y, float coverage)>& plot) const;

private:
    void* library_ = nullptr;
    void* face_ = nullptr;
};

}  // namespace lumora::pictures
