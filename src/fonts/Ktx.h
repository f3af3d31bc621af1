#pragma once
// KTX 1 files for uncompressed RGBA images with one face, one mipmap level and no key/value
// data: the only kind the glyph sheet needs. Reading checks every header field and never reads
// past the end of the bytes.
#include <optional>
#include <string>

#include "base/Png.h"

namespace lumora {

class Ktx {
public:
    static constexpr int kHeaderSize = 64;

    // The file's bytes: header, image size word, pixels (rows top first).
    static std::string encode(const Image& image);
    // nullopt for anything but a well-formed file of the kind `encode` writes.
    static std::optional<Image> decode(const std::string& bytes);

    [[nodiscard]] static bool write(const std::string& path, const Image& image);
    // A file's alpha channel alone, read in pieces (the glyph sheet's coverage).
    static std::optional<AlphaImage> readAlpha(const std::string& path);
};

}  // namespace lumora
