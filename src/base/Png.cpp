// libpng reports errors by longjmp. Every function that calls setjmp below holds only plain
// locals, so jumping back skips no destructor; buffers are owned by the callers.
#include "base/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "base/FileUtil.h"

namespace lumora {
namespace {

// Larger than any texture the renderer can take; keeps a forged header from asking for
// gigabytes before the (missing) pixel data is noticed.
constexpr png_uint_32 kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t{4096} * 4096;  // 64 MiB of RGBA
// Ancillary chunks (text, profiles) are never used; a chunk claiming more than this is an error
// instead of an allocation of whatever its length field says.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;
constexpr size_t kMaxFileBytes = size_t{64} << 20;

// Errors end the operation without printing; callers decide what to log.
void quietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void quietWarning(png_structp, png_const_charp) {}

struct MemoryReader {
    const std::string* bytes;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->bytes->size() - reader->offset) png_error(png, "truncated");
    std::memcpy(out, reader->bytes->data() + reader->offset, length);
    reader->offset += length;
}

void writeToMemory(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

// Asks libpng for 8-bit RGBA whatever the stored format.
void requestRgba8(png_structp png, png_infop info) {
    png_byte colorType = png_get_color_type(png, info);
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

struct ReadSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemoryReader reader{};

    ~ReadSession() { png_destroy_read_struct(&png, &info, nullptr); }
};

bool readHeader(ReadSession& session, png_uint_32* width, png_uint_32* height) {
    if (setjmp(png_jmpbuf(session.png))) return false;
    png_set_read_fn(session.png, &session.reader, readFromMemory);
    png_set_user_limits(session.png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(session.png, kMaxChunkBytes);
    png_set_chunk_cache_max(session.png, 128);
    png_read_info(session.png, session.info);
    requestRgba8(session.png, session.info);
    *width = png_get_image_width(session.png, session.info);
    *height = png_get_image_height(session.png, session.info);
    return png_get_rowbytes(session.png, session.info) == static_cast<size_t>(*width) * 4;
}

bool readPixels(ReadSession& session, png_bytepp rows) {
    if (setjmp(png_jmpbuf(session.png))) return false;
    png_read_image(session.png, rows);
    png_read_end(session.png, nullptr);
    return true;
}

struct WriteSession {
    png_structp png = nullptr;
    png_infop info = nullptr;

    ~WriteSession() { png_destroy_write_struct(&png, &info); }
};

bool writeImage(WriteSession& session, const Image& image, png_bytepp rows, int compressionLevel,
                std::string* out) {
    if (setjmp(png_jmpbuf(session.png))) return false;
    png_set_write_fn(session.png, out, writeToMemory, flushNothing);
    if (compressionLevel >= 0) png_set_compression_level(session.png, compressionLevel);
    // The fastest writing also skips libpng's search for the best filter of every row, which
    // costs more than the deflate itself; the file grows a little.
    if (compressionLevel == 1) png_set_filter(session.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(session.png, session.info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(session.png, session.info);
    png_write_image(session.png, rows);
    png_write_end(session.png, nullptr);
    return true;
}

// Every chunk's length field must fit in the bytes that follow it. libpng trusts the field
// and may set aside (and clear) the claimed size before it notices the data is missing.
bool chunkLengthsFit(const std::string& bytes) {
    size_t offset = 8;
    while (bytes.size() - offset >= 12) {
        uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length = length << 8 | static_cast<uint8_t>(bytes[offset + i]);
        if (length > bytes.size() - offset - 12) return false;
        if (bytes.compare(offset + 4, 4, "IEND") == 0) return true;
        offset += 12 + length;
    }
    return offset == bytes.size();
}

uint8_t premultiply(uint8_t channel, uint8_t alpha) {
    return static_cast<uint8_t>((channel * alpha + 127) / 255);
}

}  // namespace

std::optional<Image> decodePng(const std::string& bytes) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) ||
        !chunkLengthsFit(bytes)) {
        return std::nullopt;
    }
    ReadSession session;
    session.reader = MemoryReader{&bytes, 0};
    session.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!session.png) return std::nullopt;
    session.info = png_create_info_struct(session.png);
    if (!session.info) return std::nullopt;

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!readHeader(session, &width, &height) || width == 0 || height == 0 ||
        uint64_t{width} * height > kMaxPixels) {
        return std::nullopt;
    }
    Image image(static_cast<int>(width), static_cast<int>(height));
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.pixel(0, static_cast<int>(y));
    if (!readPixels(session, rows.data())) return std::nullopt;
    return image;
}

std::optional<Image> readPng(const std::string& path) {
    std::optional<std::string> bytes = readFile(path, kMaxFileBytes);
    if (!bytes) return std::nullopt;
    return decodePng(*bytes);
}

std::optional<AlphaImage> readPngAlpha(const std::string& path) {
    std::optional<Image> image = readPng(path);
    return image ? std::optional<AlphaImage>(alphaOf(*image)) : std::nullopt;
}

std::string encodePng(const Image& image, int compressionLevel) {
    if (image.empty() || image.width > static_cast<int>(kMaxSide) ||
        image.height > static_cast<int>(kMaxSide) ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        return {};
    }
    WriteSession session;
    session.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!session.png) return {};
    session.info = png_create_info_struct(session.png);
    if (!session.info) return {};

    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(image.pixel(0, y));
    }
    std::string out;
    if (!writeImage(session, image, rows.data(), compressionLevel, &out)) return {};
    return out;
}

bool writePng(const std::string& path, const Image& image, const PngWriting& writing) {
    std::string bytes = encodePng(image, writing.compressionLevel);
    return !bytes.empty() && writeFileAtomically(path, bytes, writing.durability);
}

AlphaImage alphaOf(const Image& image) {
    AlphaImage result{image.width, image.height,
                      std::vector<uint8_t>(static_cast<size_t>(image.width) * image.height)};
    for (size_t i = 0; i < result.alpha.size(); ++i) result.alpha[i] = image.rgba[4 * i + 3];
    return result;
}

void premultiply(Image& image) {
    uint8_t* pixel = image.rgba.data();
    for (const uint8_t* end = pixel + image.rgba.size() / 4 * 4; pixel != end; pixel += 4) {
        const uint8_t alpha = pixel[3];
        // Most of a picture is opaque or clear: those pixels take no arithmetic.
        if (alpha == 255) continue;
        if (alpha == 0) {
            pixel[0] = pixel[1] = pixel[2] = 0;
            continue;
        }
        for (int c = 0; c < 3; ++c) pixel[c] = premultiply(pixel[c], alpha);
    }
}

Image premultiplied(const Image& image) {
    Image result = image;
    premultiply(result);
    return result;
}

}  // namespace lumora
