#include "fonts/Ktx.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "base/FileUtil.h"

namespace lumora {
namespace {

// The GL enumerants a KTX header names (the file format fixes them; no GL is needed).
constexpr uint32_t kGLUnsignedByte = 0x1401;
constexpr uint32_t kGLRGBA = 0x1908;

constexpr std::array<uint8_t, 12> kIdentifier = {0xAB, 'K',  'T',  'X',  ' ',  '1',
                                                 '1',  0xBB, '\r', '\n', 0x1A, '\n'};
// On a machine of the opposite byte order this word reads back as 0x01020304, so such a file is
// refused instead of being byte-swapped.
constexpr uint32_t kEndianness = 0x04030201;

// Header words after the identifier, in file order.
enum Field {
    // The enumerators serve as indices into the header, so their order is the file's. The 13 words
    // of 4 bytes after the 12-byte identifier make up kHeaderSize, 64.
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

// The values must stay in the order of Field, since they are placed by position alone.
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

uint32_t wordAt(const uint8_t* bytes, size_t offset) {
    uint32_t word;
    std::memcpy(&word, bytes + offset, 4);
    return word;
}

// The size limit also keeps later arithmetic in range: 16384 x 16384 x 4 is 2^30 bytes, which
// still fits the 32-bit size word. An image without width or height is refused.
bool headerIsSupported(const std::array<uint32_t, FieldCount>& h) {
    return h[Endianness] == kEndianness && h[GlType] == kGLUnsignedByte && h[GlTypeSize] == 1 &&
           h[GlFormat] == kGLRGBA && h[GlInternalFormat] == kGLRGBA &&
           h[GlBaseInternalFormat] == kGLRGBA && h[PixelWidth] > 0 && h[PixelWidth] <= 16384 &&
           h[PixelHeight] > 0 && h[PixelHeight] <= 16384 && h[PixelDepth] == 0 &&
           h[ArrayElements] == 0 && h[Faces] == 1 && h[MipmapLevels] == 1;
}

// Where the pixels of a well-formed file lie in its bytes.
struct PixelSpan {
    int width = 0;
    int height = 0;
    size_t offset = 0;
    size_t size = 0;
};

// Where the image size word ends, from the header's kHeaderSize bytes; nullopt for anything but
// the kind of file `encode` writes. Key/value data is skipped.
std::optional<size_t> imageSizeEnd(const uint8_t* header) {
    if (std::memcmp(header, kIdentifier.data(), kIdentifier.size()) != 0) return std::nullopt;
    std::array<uint32_t, FieldCount> fields;
    for (int i = 0; i < FieldCount; ++i) fields[i] = wordAt(header, kIdentifier.size() + 4 * i);
    if (!headerIsSupported(fields) || fields[KeyValueBytes] % 4 != 0) return std::nullopt;
    return Ktx::kHeaderSize + size_t{fields[KeyValueBytes]} + 4;
}

// The pixels' place, from the file's first `end` bytes (see imageSizeEnd) and its length: the
// pixels must all be in the file before any memory is set aside for them.
std::optional<PixelSpan> pixelSpan(const uint8_t* head, size_t end, size_t fileSize) {
    if (end > fileSize) return std::nullopt;
    const uint32_t width = wordAt(head, kIdentifier.size() + 4 * PixelWidth);
    const uint32_t height = wordAt(head, kIdentifier.size() + 4 * PixelHeight);
    const uint32_t imageSize = wordAt(head, end - 4);
    if (imageSize != uint64_t{width} * height * 4 || fileSize - end < imageSize)
        return std::nullopt;
    return PixelSpan{static_cast<int>(width), static_cast<int>(height), end, imageSize};
}

std::optional<PixelSpan> pixelsIn(const uint8_t* bytes, size_t byteCount) {
    if (byteCount < Ktx::kHeaderSize + 4) return std::nullopt;
    const std::optional<size_t> end = imageSizeEnd(bytes);
    return end ? pixelSpan(bytes, *end, byteCount) : std::nullopt;
}

// Keeps each pixel's alpha as the file is read, so the RGBA pixels never sit in memory whole.
class AlphaOfPixels : public FilePieces {
public:
    void begin(size_t expectedSize) override { fileSize_ = expectedSize; }

    bool take(const uint8_t* bytes, size_t count) override {
        if (!span_) {
            const size_t used = takeHead(bytes, count);
            bytes += used;
            count -= used;
            if (bad_) return false;
            if (!span_) return true;
        }
        const size_t wanted = std::min(count, span_->size - pixelBytes_);
        // Every fourth byte, from the first of this piece that is a pixel's alpha.
        size_t i = (7 - pixelBytes_ % 4) % 4;
        uint8_t* alpha = image_.alpha.data() + (pixelBytes_ + i) / 4;
        for (; i < wanted; i += 4) *alpha++ = bytes[i];
        pixelBytes_ += wanted;
        return true;  // bytes after the image are ignored, as decode ignores them
    }

    std::optional<AlphaImage> finish() {
        if (!span_ || pixelBytes_ < span_->size) return std::nullopt;
        return std::move(image_);
    }

private:
    // Gathers the header and then the bytes up to the image size word; answers how many of
    // `count` it used.
    size_t takeHead(const uint8_t* bytes, size_t count) {
        const size_t want = end_ ? *end_ : size_t{Ktx::kHeaderSize};
        const size_t used = std::min(count, want - head_.size());
        head_.insert(head_.end(), bytes, bytes + used);
        if (head_.size() < want) return used;
        if (!end_) {
            end_ = imageSizeEnd(head_.data());
            bad_ = !end_ || *end_ > fileSize_;
            return bad_ ? used : used + takeHead(bytes + used, count - used);
        }
        span_ = pixelSpan(head_.data(), *end_, fileSize_);
        bad_ = !span_;
        if (span_) {
            image_.width = span_->width;
            image_.height = span_->height;
            image_.alpha.assign(span_->size / 4, 0);
        }
        return used;
    }

    size_t fileSize_ = 0;
    std::vector<uint8_t> head_;
    std::optional<size_t> end_;
    std::optional<PixelSpan> span_;
    size_t pixelBytes_ = 0;
    bool bad_ = false;
    AlphaImage image_;
};

}  // namespace

std::string Ktx::encode(const Image& image) {
    std::string out(kIdentifier.begin(), kIdentifier.end());
    for (uint32_t word : headerFor(image)) appendWord(out, word);
    // No row padding is needed, as RGBA rows are already multiples of four bytes. A 1024 x 512
    // image gives 2097152 here and a file of 2097220 bytes.
    appendWord(out, static_cast<uint32_t>(image.rgba.size()));
    out.append(reinterpret_cast<const char*>(image.rgba.data()), image.rgba.size());
    return out;
}

std::optional<Image> Ktx::decode(const std::string& bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    std::optional<PixelSpan> pixels = pixelsIn(data, bytes.size());
    if (!pixels) return std::nullopt;
    Image image;
    image.width = pixels->width;
    image.height = pixels->height;
    image.rgba.assign(data + pixels->offset, data + pixels->offset + pixels->size);
    return image;
}

bool Ktx::write(const std::string& path, const Image& image) {
    return writeFileAtomically(path, encode(image));
}

std::optional<AlphaImage> Ktx::readAlpha(const std::string& path) {
    constexpr size_t kMaxFileBytes = size_t{16} << 20;  // the glyph sheet takes 2 MiB
    AlphaOfPixels pixels;
    if (!readFileInPieces(path, kMaxFileBytes, pixels)) return std::nullopt;
    return pixels.finish();
}

}  // namespace lumora
