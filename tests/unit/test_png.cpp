/*
 * Checks decoding, encoding and file reading of PNG pictures, and the premultiplying of their
 * colours. For formats that encodePng is not asked to produce, a small encoder here calls libpng
 * directly: a StoredPng is packed row by row, written to a string and decoded, and the result is
 * compared with pixels stated by hand. Other helpers build damaged, cut-off or forged files, which
 * must give no image and must not make the decoder claim memory for sizes that a header merely
 * states.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <string>
#include <vector>

#include "base/Png.h"
#include "support/PeakMemory.h"
#include "support/TempDirectory.h"

using namespace lumora;

namespace {

// A PNG in any stored format, described sample by sample so that the expected RGBA can be
// stated independently of the decoder.
struct StoredPng {
    int width;
    int height;
    int bitDepth;
    int colorType;
    int interlace;
    // One number per sample, not per pixel, so an RGBA row holds four for each pixel. Rows are
    // those of the whole picture even when it is stored interlaced.
    std::vector<std::vector<uint16_t>> rows;  // samples per row, before packing
    std::vector<png_color> palette;
    // May be shorter than the palette. Entries beyond its end are opaque.
    std::vector<png_byte> paletteAlpha;
};

std::vector<png_byte> packRow(const StoredPng& png, const std::vector<uint16_t>& samples) {
    std::vector<png_byte> packed;
    if (png.bitDepth == 16) {
        for (uint16_t s : samples) {
            // PNG stores 16-bit samples with the high byte first, whatever the machine's own
            // order.
            packed.push_back(static_cast<png_byte>(s >> 8));
            packed.push_back(static_cast<png_byte>(s & 0xff));
        }
        return packed;
    }
    int perByte = 8 / png.bitDepth;
    // Rounds up to whole bytes: nine 1-bit samples need (9 + 7) / 8 = 2.
    packed.assign((samples.size() + perByte - 1) / perByte, 0);
    for (size_t i = 0; i < samples.size(); ++i) {
        // The first sample takes the highest bits. At 4 bits, the samples 2, 0, 1 get shifts 4, 0,
        // 4 and become the bytes 0x20 and 0x10.
        int shift = 8 - png.bitDepth * (static_cast<int>(i % perByte) + 1);
        packed[i / perByte] |= static_cast<png_byte>(samples[i] << shift);
    }
    return packed;
}

// libpng calls this with each piece of output. The pointer it hands back is the string given to
// png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

bool writeStored(png_structp png, png_infop info, const StoredPng& stored, png_bytepp rows,
                 std::string* out) {
    // A libpng error jumps back to this line, which must therefore run before the calls that can
    // fail. The vectors and the string belong to the caller, because a jump past objects with
    // destructors is undefined behaviour.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, appendBytes, nullptr);
    png_set_IHDR(png, info, stored.width, stored.height, stored.bitDepth, stored.colorType,
                 stored.interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency must be set before png_write_info, which writes them out ahead of
    // the pixel data.
    if (!stored.palette.empty()) {
        png_set_PLTE(png, info, stored.palette.data(), static_cast<int>(stored.palette.size()));
    }
    if (!stored.paletteAlpha.empty()) {
        png_set_tRNS(png, info, stored.paletteAlpha.data(),
                     static_cast<int>(stored.paletteAlpha.size()), nullptr);
    }
    png_write_info(png, info);
    // Takes the whole picture at once and splits it into the interlace passes itself.
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

std::string encodeStored(const StoredPng& stored) {
    std::vector<std::vector<png_byte>> packed;
    for (const auto& row : stored.rows) packed.push_back(packRow(stored, row));
    std::vector<png_bytep> rows;
    // These pointers lead into packed, which has to stay alive and unchanged until the picture is
    // written.
    for (auto& row : packed) rows.push_back(row.data());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::string out;
    bool ok = writeStored(png, info, stored, rows.data(), &out);
    png_destroy_write_struct(&png, &info);
    // A failed encoding gives an empty string. The tests check for that first, since the decoder
    // would refuse an empty input as well.
    return ok ? out : std::string();
}

bool writeFirstRows(png_structp png, png_infop info, png_uint_32 side, png_bytep row,
                    std::string* out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, appendBytes, nullptr);
    png_set_compression_level(png, 0);  // stored blocks, so pixel data is flushed at once
    png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Two rows of the many that the header promises, and no png_write_end, so the file simply
    // stops within its pixel data.
    for (int i = 0; i < 2; ++i) png_write_row(png, row);
    return true;
}

// A valid header for a huge picture followed by the start of its pixel data.
std::string hugeTruncatedPng(png_uint_32 side = 60000) {
    // One grey byte per pixel, so a row is as long as the picture is wide.
    std::vector<png_byte> row(side, 0);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::string out;
    bool ok = writeFirstRows(png, info, side, row.data(), &out);
    png_destroy_write_struct(&png, &info);
    return ok ? out : std::string();
}

// The pixels are listed left to right and top to bottom, four bytes each, so pixel i starts at
// byte 4 * i.
Image imageOf(int width, int height, const std::vector<std::vector<uint8_t>>& pixels) {
    Image image(width, height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        std::copy(pixels[i].begin(), pixels[i].end(), image.rgba.begin() + i * 4);
    }
    return image;
}

// Every pixel different, so that interlaced passes landing in the wrong place show.
Image gradient(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.pixel(x, y);
            // Wraps from x = 13 on, where 260 becomes 4. The pictures whose pixels are compared
            // are at most nine wide.
            p[0] = static_cast<uint8_t>(x * 20);
            p[1] = static_cast<uint8_t>(y * 20);
            p[2] = static_cast<uint8_t>(x * y);
            p[3] = static_cast<uint8_t>(255 - x - y);
        }
    }
    return image;
}

StoredPng storedRgba(const Image& image, int interlace) {
    StoredPng stored{image.width, image.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, interlace, {}, {}, {}};
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = image.pixel(0, y);
        // Copies bytes into 16-bit samples, one number per channel, as packRow expects.
        stored.rows.emplace_back(row, row + image.width * 4);
    }
    return stored;
}

}  // namespace

TEST(Png, EncodedImageDecodesToTheSamePixels) {
    Image original = gradient(7, 5);
    std::optional<Image> decoded = decodePng(encodePng(original));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 7);
    EXPECT_EQ(decoded->height, 5);
    EXPECT_EQ(decoded->rgba, original.rgba);

    test::TempDirectory directory;
    ASSERT_TRUE(writePng(directory.file("p.png"), original));
    EXPECT_EQ(readPng(directory.file("p.png"))->rgba, original.rgba);
}

TEST(Png, StoredFormatsDecodeToStraightRgba8) {
    struct Case {
        const char* name;
        StoredPng stored;
        Image expected;
    };
    // Adam7 works in tiles of 8 x 8. At 9 x 9 every pass has pixels, and the tiles at the right
    // and bottom edges are incomplete.
    Image pattern = gradient(9, 9);
    // Expected values follow from scaling to 8 bits: a 1-bit 1 becomes 255, 0x8080 becomes 128 and
    // 0x4040 becomes 64. In the palette case, index 2 has no alpha entry and comes out opaque,
    // while indices 0 and 1 take alpha 0 and 128.
    const std::vector<Case> cases = {
        {"grey 8",
         {2, 1, 8, PNG_COLOR_TYPE_GRAY, 0, {{0, 200}}, {}, {}},
         imageOf(2, 1, {{0, 0, 0, 255}, {200, 200, 200, 255}})},
        {"grey 1, row not a whole byte",
         {9, 1, 1, PNG_COLOR_TYPE_GRAY, 0, {{1, 0, 0, 0, 0, 0, 0, 0, 1}}, {}, {}},
         imageOf(9, 1,
                 {{255, 255, 255, 255},
                  {0, 0, 0, 255},
                  {0, 0, 0, 255},
                  {0, 0, 0, 255},
                  {0, 0, 0, 255},
                  {0, 0, 0, 255},
                  {0, 0, 0, 255},
                  {0, 0, 0, 255},
                  {255, 255, 255, 255}})},
        {"grey and alpha 16",
         {1, 1, 16, PNG_COLOR_TYPE_GRAY_ALPHA, 0, {{0x8080, 0xffff}}, {}, {}},
         imageOf(1, 1, {{128, 128, 128, 255}})},
        {"rgb 16",
         {1, 1, 16, PNG_COLOR_TYPE_RGB, 0, {{0xffff, 0, 0x4040}}, {}, {}},
         imageOf(1, 1, {{255, 0, 64, 255}})},
        {"palette 4 with transparency",
         {3,
          1,
          4,
          PNG_COLOR_TYPE_PALETTE,
          0,
          {{2, 0, 1}},
          {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}},
          {0, 128}},
         imageOf(3, 1, {{70, 80, 90, 255}, {10, 20, 30, 0}, {40, 50, 60, 128}})},
        {"rgba interlaced", storedRgba(pattern, PNG_INTERLACE_ADAM7), pattern},
    };
    for (const Case& c : cases) {
        std::string bytes = encodeStored(c.stored);
        ASSERT_FALSE(bytes.empty()) << c.name;
        std::optional<Image> decoded = decodePng(bytes);
        ASSERT_TRUE(decoded) << c.name;
        EXPECT_EQ(decoded->width, c.expected.width) << c.name;
        EXPECT_EQ(decoded->rgba, c.expected.rgba) << c.name;
    }
}

TEST(Png, BadInputIsAbsent) {
    std::string good = encodePng(gradient(16, 16));
    std::string badHeaderCrc = good;
    // 8 bytes of signature, 4 of length, 4 of type and 13 of data put the checksum's first byte at
    // offset 29.
    badHeaderCrc[29] ^= 0x55;  // inside the IHDR checksum
    std::string huge = hugeTruncatedPng();
    // Shows that the helper really wrote pixel data. An empty string would be refused too, and the
    // case would prove nothing.
    ASSERT_GT(huge.size(), 60000u);
    // Cutting 20 bytes removes the 12-byte end chunk and 8 bytes before it, so a file that is
    // nearly whole must fail as well.
    const std::vector<std::string> inputs = {
        "",
        good.substr(0, 8),
        good.substr(0, good.size() / 2),
        good.substr(0, good.size() - 20),
        badHeaderCrc,
        good.substr(0, 8) + std::string(200, '\x42'),
        huge,
    };
    for (size_t i = 0; i < inputs.size(); ++i) EXPECT_FALSE(decodePng(inputs[i])) << "case " << i;
    EXPECT_FALSE(readPng("/nonexistent/picture.png"));
    EXPECT_TRUE(encodePng(Image()).empty());
}

// A small picture with a text chunk whose length field claims `claimed` bytes.
std::string pngWithForgedTextChunk(uint32_t claimed) {
    std::string good = encodePng(gradient(4, 4));
    const size_t afterHeader = 8 + 25;  // signature, then IHDR's length, type, 13 bytes, CRC
    std::string chunk;
    // The length goes out high byte first, as PNG requires. Just a few dozen bytes follow it, far
    // fewer than it claims.
    for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>(claimed >> shift);
    chunk += "tEXtComment";
    return good.substr(0, afterHeader) + chunk + std::string(32, 'x');
}

TEST(Png, ForgedSizesAreRefusedBeforeMemoryIsSetAside) {
    // 0x7FFFFFFF is the largest length the format permits, and 0x10000000 (256 MiB) lies well
    // within it, so checking against the format's own limit would not catch the second.
    EXPECT_FALSE(decodePng(pngWithForgedTextChunk(0x7FFFFFFF)));
    EXPECT_FALSE(decodePng(pngWithForgedTextChunk(0x10000000)));
    // 16384 x 16384 passes the side limit; its RGBA would take 1 GiB.
    std::string largest = hugeTruncatedPng(16384);
    ASSERT_GT(largest.size(), 8000u);
    std::optional<size_t> growth = test::peakGrowthKiB([&] { (void)decodePng(largest); });
    // Without a measurement the test fails instead of passing unchecked.
    ASSERT_TRUE(growth);
    // 64 MiB is a sixteenth of the full picture, which leaves room for the decoder's ordinary
    // needs but not for the pixels.
    EXPECT_LT(*growth, 64u * 1024) << "KiB";
}

TEST(Png, ReadsOnlyRegularFiles) {
    test::TempDirectory directory;
    ASSERT_TRUE(writePng(directory.file("ok.png"), gradient(2, 2)));
    // The link leads to a device that yields zeros without end, so reading it to the end would
    // never finish. The ordinary file in the same directory shows that the refusal is about the
    // kind of file.
    ASSERT_EQ(::symlink("/dev/zero", directory.file("zero.png").c_str()), 0);
    EXPECT_TRUE(readPng(directory.file("ok.png")));
    EXPECT_FALSE(readPng(directory.file("zero.png")));
}

TEST(Png, PremultipliedScalesColourByAlpha) {
    // Full alpha leaves the colour as it is, zero alpha clears it, and at 128 a channel of 255
    // becomes 255 * 128 / 255 = 128. Alpha itself is unchanged.
    Image image = imageOf(3, 1, {{200, 100, 50, 255}, {200, 100, 50, 0}, {255, 255, 0, 128}});
    Image result = premultiplied(image);
    EXPECT_EQ(result.rgba,
              imageOf(3, 1, {{200, 100, 50, 255}, {0, 0, 0, 0}, {128, 128, 0, 128}}).rgba);
}
