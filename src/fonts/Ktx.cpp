#include "fonts/Ktx.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "base/FileUtil.h"

namespace lumora {
namespace {

// The GL enumerants a KTX header names (the file format fixes them; no GL is needed).
constexpr uint32_t kGLUnsignedByte = 0x1401;
constexpr uint32_t kGLRGBA = 0x1908;

constexpr std::array<uint8_t, 12> kIdentifier = {0xAB, 'K',  'T',  'X',  ' ',  '1',
                                                 '1',  0xBB, '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kEndianness = 0x04030201;

// Header words after the identifier, in file order.
enum Field {
    Endianness,
    GlType,
    GlTypeSize,
    GlFormat,
    GlInternalFormat,
    GlBaseInternalFormat,
    PixelWidth,
    PixelHeight,
    PixelDepth,
    ArrayElements,
    Faces,
    MipmapLevels,
    KeyValueBytes,
    FieldCount
};

std::array<uint32_t, FieldCount> headerFor(const Image& image) {
    return {kEndianness,
            kGLUnsignedByte,
            1,
            kGLRGBA,
            kGLRGBA,
            kGLRGBA,
            static_cast<uint32_t>(image.width),
            static_cast<uint32_t>(image.height),
            0,
            0,
            1,
            1,
            0};
}

void appendWord(std::string& out, uint32_t word) {
    char bytes[4];
    std::memcpy(bytes, &word, 4);  // written in this machine's order, as the endianness word says
    out.append(bytes, 4);
}

uint32_t wordAt(const std::string& bytes, size_t offset) {
    uint32_t word;
    std::memcpy(&word, bytes.data() + offset, 4);
    return word;
}

bool headerIsSupported(const std::array<uint32_t, FieldCount>& h) {
    return h[Endianness] == kEndianness && h[GlType] == kGLUnsignedByte && h[GlTypeSize] == 1 &&
           h[GlFormat] == kGLRGBA && h[GlInternalFormat] == kGLRGBA &&
           h[GlBaseInternalFormat] == kGLRGBA && h[PixelWidth] > 0 && h[PixelWidth] <= 16384 &&
           h[PixelHeight] > 0 && h[PixelHeight] <= 16384 && h[PixelDepth] == 0 &&
           h[ArrayElements] == 0 && h[Faces] == 1 && h[MipmapLevels] == 1;
}

}  // namespace

std::string Ktx::encode(const Image& image) {
    std::string out(kIdentifier.begin(), kIdentifier.end());
    for (uint32_t word : headerFor(image)) appendWord(out, word);
    appendWord(out, static_cast<uint32_t>(image.rgba.size()));
    out.append(reinterpret_cast<const char*>(image.rgba.data()), image.rgba.size());
    return out;
}

std::optional<Image> Ktx::decode(const std::string& bytes) {
    if (bytes.size() < kHeaderSize + 4) return std::nullopt;
    if (std::memcmp(bytes.data(), kIdentifier.data(), kIdentifier.size()) != 0) return std::nullopt;
    std::array<uint32_t, FieldCount> header;
    for (int i = 0; i < FieldCount; ++i) header[i] = wordAt(bytes, kIdentifier.size() + 4 * i);
    if (!headerIsSupported(header)) return std::nullopt;
    // Key/value data is skipped, but only if it lies wholly inside the file.
    size_t imageSizeOffset = kHeaderSize + static_cast<size_t>(header[KeyValueBytes]);
    if (header[KeyValueBytes] % 4 != 0 || imageSizeOffset + 4 > bytes.size()) return std::nullopt;
    // The pixels must be in the file before any memory is set aside for them.
    uint64_t expectedSize = uint64_t{header[PixelWidth]} * header[PixelHeight] * 4;
    uint32_t imageSize = wordAt(bytes, imageSizeOffset);
    if (imageSize != expectedSize || bytes.size() - imageSizeOffset - 4 < imageSize) {
        return std::nullopt;
    }
    Image image;
    image.width = static_cast<int>(header[PixelWidth]);
    image.height = static_cast<int>(header[PixelHeight]);
    // Bytes of the image's own type, so the copy is one memmove.
    const auto* pixels = reinterpret_cast<const uint8_t*>(bytes.data()) + imageSizeOffset + 4;
    image.rgba.assign(pixels, pixels + imageSize);
    return image;
}

bool Ktx::write(const std::string& path, const Image& image) {
    return writeFileAtomically(path, encode(image));
}

std::optional<Image> Ktx::read(const std::string& path) {
    constexpr size_t kMaxFileBytes = size_t{16} << 20;  // the glyph sheet takes 2 MiB
    std::optional<std::string> bytes = readFile(path, kMaxFileBytes);
    if (!bytes) return std::nullopt;
    return decode(*bytes);
}

}  // namespace lumora
