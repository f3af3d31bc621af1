/*
 * Tests writing glyph sheets as KTX files and reading them back, from single header words up to
 * the sheet file used for drawing. The Ktx tests compare encoded bytes with a fixed layout, then
 * feed altered copies to both decode, which works in memory, and readAlpha, which works on a file.
 * The GlyphSheetFile tests go through TextLabel and GlyphSheet, where a sheet is accepted only
 * together with the checksum file beside it, and failures are seen through the log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/FileUtil.h"
#include "fonts/GlyphSheet.h"
#include "fonts/Ktx.h"
#include "support/PeakMemory.h"
#include "support/TextFixture.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

// Copies the bytes instead of casting the pointer, since the offset need not be aligned for a
// uint32_t. The word is read in the machine's own byte order, and the caller must keep offset + 4
// within the string.
uint32_t wordAt(const std::string& bytes, size_t offset) {
    uint32_t word;
    std::memcpy(&word, bytes.data() + offset, 4);
    return word;
}

// i * 7 repeats after 256 bytes, which would make the 4096-byte rows identical. Adding i / 4096
// raises each row by one, so byte 0 is 0 in the first row and 1 in the second, and a shift by
// whole rows shows up.
Image patternedSheet() {
    Image image(GlyphSheet::kWidth, GlyphSheet::kHeight);
    for (size_t i = 0; i < image.rgba.size(); ++i)
        image.rgba[i] = static_cast<uint8_t>(i * 7 + i / 4096);
    return image;
}

TEST(Ktx, WritesTheUncompressedRgbaLayout) {
    Image sheet = patternedSheet();
    std::string bytes = Ktx::encode(sheet);
    const uint8_t identifier[12] = {0xAB, 'K',  'T',  'X',  ' ',  '1',
                                    '1',  0xBB, '\r', '\n', 0x1A, '\n'};
    // 64 bytes of identifier and header, 4 for the image size word, and 1024 x 512 pixels of 4
    // bytes.
    ASSERT_EQ(bytes.size(), 64u + 4u + 2097152u);
    EXPECT_EQ(std::memcmp(bytes.data(), identifier, 12), 0);
    const uint32_t header[13] = {
        0x04030201, GL_UNSIGNED_BYTE, 1, GL_RGBA, GL_RGBA, GL_RGBA, 1024, 512, 0, 0, 1, 1, 0};
    // The 13 words fill bytes 12 to 63, so word 6, the width, is at offset 36 and word 12, the
    // key/value length, at 60. The tests below patch the header at these offsets.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(wordAt(bytes, 12 + 4 * i), header[i]) << "word " << i;
    EXPECT_EQ(wordAt(bytes, 64), 2097152u);
    EXPECT_EQ(std::memcmp(bytes.data() + 68, sheet.rgba.data(), sheet.rgba.size()), 0);
}

// The file's alpha, read in pieces of 64 KiB: with key/value data the image size word and the
// pixels start in a later piece than the header.
TEST(Ktx, ReadsTheAlphaOfAFileWhicheverPieceItStartsIn) {
    const std::string path = std::filesystem::temp_directory_path() / "lumora-ktx-roundtrip.ktx";
    const Image sheet = patternedSheet();
    ASSERT_TRUE(Ktx::write(path, sheet));
    std::optional<AlphaImage> read = Ktx::readAlpha(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 1024);
    EXPECT_EQ(read->height, 512);
    EXPECT_EQ(read->alpha, alphaOf(sheet).alpha);

    // With the header's 64 bytes in front, 65468 puts the size word in the last 4 bytes of the
    // first 65536-byte piece and the pixels at the start of the second. 65472 moves the size word
    // itself to the second piece, and 131072 moves both into the third.
    for (uint32_t keyValueBytes : {65468u, 65472u, 131072u}) {
        std::string bytes = Ktx::encode(sheet);
        std::memcpy(bytes.data() + 60, &keyValueBytes, 4);
        // The filler is not made of real key/value pairs, so the readers have to skip it by its
        // length alone.
        bytes.insert(64, std::string(keyValueBytes, 'k'));
        ASSERT_TRUE(writeFileAtomically(path, bytes));
        read = Ktx::readAlpha(path);
        ASSERT_TRUE(read) << keyValueBytes;
        EXPECT_EQ(read->alpha, alphaOf(sheet).alpha) << keyValueBytes;
        EXPECT_EQ(Ktx::decode(bytes)->rgba, sheet.rgba) << keyValueBytes;
    }
    std::filesystem::remove(path);
}

TEST(Ktx, RejectsMalformedFiles) {
    const std::string good = Ktx::encode(patternedSheet());
    // Patches a fresh copy of the good file, so that a case built with it differs from a readable
    // file in a single word.
    auto withWord = [&](size_t offset, uint32_t value) {
        std::string bytes = good;
        std::memcpy(bytes.data() + offset, &value, 4);
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"identifier only", good.substr(0, 12)},
        {"header without size word", good.substr(0, 64)},
        {"size word without pixels", good.substr(0, 68)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"bad identifier", "X" + good.substr(1)},
        {"swapped endianness", withWord(12, 0x01020304)},
        {"compressed type", withWord(16, 0)},
        {"two mipmap levels", withWord(56, 2)},
        {"six faces", withWord(52, 6)},
        {"key/value data past the end", withWord(60, 0x7FFFFFFC)},
        {"size word too large", withWord(64, 2097156)},
        {"size word too small", withWord(64, 4)},
        {"huge dimensions", withWord(36, 0xFFFFFFFF)},
    };
    const std::string path = std::filesystem::temp_directory_path() / "lumora-ktx-malformed.ktx";
    for (const auto& c : cases) {
        EXPECT_FALSE(Ktx::decode(c.bytes)) << c.what;
        ASSERT_TRUE(writeFileAtomically(path, c.bytes));
        EXPECT_FALSE(Ktx::readAlpha(path)) << c.what << ", from a file";
    }
    std::filesystem::remove(path);
    EXPECT_FALSE(Ktx::readAlpha(path)) << "no file";
}

TEST(Ktx, ForgedDimensionsSetNoMemoryAside) {
    std::string forged = Ktx::encode(patternedSheet()).substr(0, 68);
    // 16384 x 16384 x 4 is 1 GiB, which still fits in 32 bits. The size word therefore agrees with
    // the dimensions, and only the 1024 bytes of pixels that follow give the file away.
    const uint32_t side = 16384, size = side * side * 4;
    for (size_t offset : {36u, 40u}) std::memcpy(forged.data() + offset, &side, 4);
    std::memcpy(forged.data() + 64, &size, 4);
    forged += std::string(1024, '\0');
    // The lambda discards the result because this call measures memory; the rejection is checked
    // separately below. The limit of 64 MiB is far under the 1 GiB that the header claims.
    std::optional<size_t> growth = test::peakGrowthKiB([&] { (void)Ktx::decode(forged); });
    ASSERT_TRUE(growth);
    EXPECT_LT(*growth, 64u * 1024) << "KiB";
    EXPECT_FALSE(Ktx::decode(forged));

    const std::string path = std::filesystem::temp_directory_path() / "lumora-ktx-forged.ktx";
    ASSERT_TRUE(writeFileAtomically(path, forged));
    growth = test::peakGrowthKiB([&] { (void)Ktx::readAlpha(path); });
    ASSERT_TRUE(growth);
    EXPECT_LT(*growth, 64u * 1024) << "KiB, from a file";
    EXPECT_FALSE(Ktx::readAlpha(path));
    std::filesystem::remove(path);
}

class GlyphSheetFile : public testing::TextFixture {};

TEST_F(GlyphSheetFile, TruncatedSheetLogsLoadErrorAndLeavesNoTexture) {
    std::string path = joinPath(dataDirectory_, "FreeSansGlyphSheet.ktx");
    // 1000 bytes keep the header and size word whole and cut the file off within the pixels.
    ASSERT_TRUE(writeFileAtomically(path, Ktx::encode(patternedSheet()).substr(0, 1000)));
    TextLabel::readGlyphSheetFromKTX(path);
    EXPECT_EQ(TextLabel::glyphSheetTexture(), 0u);
    EXPECT_TRUE(logged("Lumora: KTX load error"));
}

TEST_F(GlyphSheetFile, WritesTheRasterisedSheet) {
    std::string path = joinPath(dataDirectory_, "FreeSansGlyphSheet.ktx");
    TextLabel::outputFontToKTX(path);
    const std::optional<std::string> bytes = readFile(path);
    ASSERT_TRUE(bytes);
    const std::optional<Image> sheet = Ktx::decode(*bytes);
    ASSERT_TRUE(sheet);
    // Comparing with a second rasterise() call relies on the same font giving the same pixels each
    // time.
    EXPECT_EQ(sheet->rgba, GlyphSheet::rasterise().rgba);
    EXPECT_TRUE(logLines_.empty());
}

// Only the sheet as written reads back: well-formed KTX files of another size, of other
// pixels, or without the checksum beside them are made again rather than drawn.
TEST_F(GlyphSheetFile, OnlyTheSheetItsChecksumNamesIsRead) {
    const std::string path = joinPath(dataDirectory_, "FreeSansGlyphSheet.ktx");
    const Image sheet = GlyphSheet::rasterise();
    ASSERT_TRUE(GlyphSheet::writeFile(path, sheet));
    const std::optional<AlphaImage> read = GlyphSheet::readFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->alpha, alphaOf(sheet).alpha);

    // Kept in memory because each round of the loop deletes the .sum file, and two of them put
    // this checksum back beside pixels it was not made from.
    const std::string checksum = *readFile(path + ".sum");
    Image tiny(1, 1);
    tiny.rgba = {255, 255, 255, 255};
    struct Case {
        const char* what;
        Image pixels;
        bool keepChecksum;
    };
    for (const Case& c : {Case{"1 x 1", tiny, true}, Case{"noise", patternedSheet(), true},
                          Case{"no checksum", sheet, false}}) {
        ASSERT_TRUE(Ktx::write(path, c.pixels)) << c.what;
        std::filesystem::remove(path + ".sum");
        if (c.keepChecksum) {
            ASSERT_TRUE(writeFileAtomically(path + ".sum", checksum));
        }
        EXPECT_FALSE(GlyphSheet::readFile(path)) << c.what;
    }
}

TEST_F(GlyphSheetFile, UnwritableSheetIsLogged) {
    // The test does not create the "missing" directory, so the file cannot be opened for writing.
    TextLabel::outputFontToKTX(joinPath(dataDirectory_, "missing/FreeSansGlyphSheet.ktx"));
    EXPECT_TRUE(logged("Lumora: Error writing KTX Glyph Sheet"));
}

}  // namespace
}  // namespace lumora
