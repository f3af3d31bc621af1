/*
 * Checks UTF-8 decoding and encoding against literal bytes and code points. A table feeds one
 * parameterised test, which decodes the bytes of a row and compares them with its code points; a
 * separate test encodes a string and decodes it back. The table fixes the error policy: a byte
 * outside a valid sequence becomes one U+FFFD.
 */
#include <gtest/gtest.h>

#include <string>

#include "fonts/Utf8.h"

namespace lumora {
namespace {

struct DecodeCase {
    // Becomes the test's suffix through the lambda below, so it must be unique and valid in a test
    // name.
    const char* name;
    std::string bytes;
    std::u32string codePoints;
};

class Utf8Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, AnswersTheCodePointsWithOneReplacementPerMalformedByte) {
    EXPECT_EQ(utf8::decode(GetParam().bytes), GetParam().codePoints);
}

// Overlong forms, surrogates and values past U+10FFFF are replaced byte by byte too: F4 90 80 80
// would be U+110000 and gives four U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    testing::Values(DecodeCase{"Empty", "", U""}, DecodeCase{"Ascii", "Mail", U"Mail"},
                    DecodeCase{"TwoBytes", "\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
                    DecodeCase{"ThreeBytes", "\xE2\x82\xAC", U"\u20AC"},
                    DecodeCase{"FourBytes", "a\xF0\x9F\x98\x80z", U"a\U0001F600z"},
                    DecodeCase{"LargestCodePoint", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
                    DecodeCase{"StrayContinuation", "a\x80z", U"a\uFFFDz"},
                    DecodeCase{"InvalidLeadByte", "\xFF\xFE", U"\uFFFD\uFFFD"},
                    // The lead byte is replaced and decoding resumes at the byte after it.
                    DecodeCase{"BrokenSequence", "\xE2\x28\xA1", U"\uFFFD(\uFFFD"},
                    DecodeCase{"TruncatedAtEnd", "ok\xE2\x82", U"ok\uFFFD\uFFFD"},
                    DecodeCase{"TruncatedFourByte", "\xF0\x9F\x98", U"\uFFFD\uFFFD\uFFFD"},
                    DecodeCase{"OverlongTwoByteNul", std::string("\xC0\x80", 2), U"\uFFFD\uFFFD"},
                    DecodeCase{"OverlongThreeByteSlash", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
                    DecodeCase{"OverlongFourByte", "\xF0\x82\x82\xAC", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    DecodeCase{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                    DecodeCase{"PastLargestCodePoint", "\xF4\x90\x80\x80",
                               U"\uFFFD\uFFFD\uFFFD\uFFFD"}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(Utf8, EncodeRoundTripsEveryLength) {
    // One code point of each encoded length plus the largest: 1 + 2 + 3 + 4 + 4 = 14 bytes.
    const std::u32string text = U"A\u00E9\u20AC\U0001F600\U0010FFFF";
    EXPECT_EQ(utf8::encode(text), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
    EXPECT_EQ(utf8::decode(utf8::encode(text)), text);
}

}  // namespace
}  // namespace lumora
