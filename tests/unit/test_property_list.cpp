/*
 * Feeds property lists to parsePlist() and compares the value trees that come back. everyType()
 * builds the sample tree shared by the round-trip, malformed-input and file tests; XML literals,
 * libplist and two hand-written byte builders supply other input. Refused input comes back as an
 * empty optional, so tests assert that a result exists before they dereference it. The file tests
 * add the disk and the log, which captureLog() collects for the length of one call.
 */
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/PropertyList.h"
#include "support/TempDirectory.h"

using namespace lumora;

namespace {

// The low byte of i * 37 takes 256 different values before it repeats, because 37 is odd; index 7
// gives 259, stored as 3. A lost or swapped byte therefore shows up in a comparison.
PlistData bytesUpTo(size_t count) {
    PlistData data;
    for (size_t i = 0; i < count; ++i) data.push_back(static_cast<uint8_t>(i * 37));
    return data;
}

PlistValue everyType() {
    PlistArray integers;
    // A lost sign would show here: -1 taken as unsigned is 2^64 - 1.
    for (int64_t v : {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{-2},
                      std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
        integers.push_back(v);
    }
    // Equality is exact, so the text must carry enough digits to give back the same double.
    PlistArray reals{0.5, 4.2411466, -3.0, 1e-7, -1.25e300};
    // The last string would differ if the reader trimmed or collapsed white space.
    PlistArray strings{"", "a & b <c> \"d\" 'e'", "Grüße, 日本語, 🙂",
                       "  padded\n\tlines  "};
    // Whole seconds, because a fraction does not survive the XML form (12.75 reads back as 12
    // further down).
    PlistArray dates{PlistDate{0}, PlistDate::fromUnixTime(0), PlistDate{7.0e8}, PlistDate{-1.0e8}};
    // Base64 turns three bytes into four characters, so lengths 1 and 2 need padding, while 0 and
    // 3 do not.
    PlistArray data{bytesUpTo(0), bytesUpTo(1), bytesUpTo(2), bytesUpTo(3), bytesUpTo(300)};
    PlistDict nested{{"empty array", PlistArray{}},
                     {"empty dict", PlistDict{}},
                     {"deeper", PlistArray{PlistDict{{"leaf", true}}, PlistArray{false}}}};
    return PlistDict{{"integers", integers}, {"reals", reals}, {"strings", strings},
                     {"dates", dates},       {"data", data},   {"nested", nested},
                     {"yes", true},          {"no", false},    {"ключ & <key>", "value"}};
}

// The sink refers to the local vector, so it is taken out before the vector goes away.
std::vector<std::string> captureLog(const std::function<void()>& action) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    action();
    setLogSink(nullptr);
    return lines;
}

}  // namespace

TEST(PropertyList, EveryTypeRoundTripsThroughXml) {
    PlistValue original = everyType();
    std::optional<PlistValue> parsed = parsePlist(serializePlistXml(original));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, original);
}

TEST(PropertyList, XmlHasApplesLayoutAndSignedIntegers) {
    std::string xml = serializePlistXml(PlistDict{{"n", -1}, {"s", "a&b<c>"}, {"a", PlistArray{}}});
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC", 0),
              0u);
    EXPECT_NE(xml.find("\n<plist version=\"1.0\">\n<dict>\n"), std::string::npos);
    // Fragments are looked up one by one, so the order of the dictionary's entries does not
    // matter.
    EXPECT_NE(xml.find("\t<key>n</key>\n\t<integer>-1</integer>\n"), std::string::npos);
    EXPECT_NE(xml.find("\t<string>a&amp;b&lt;c&gt;</string>\n"), std::string::npos);
    EXPECT_NE(xml.find("\t<array/>\n"), std::string::npos);
    EXPECT_NE(xml.find("</dict>\n</plist>\n"), std::string::npos);
}

// Lists written elsewhere: dates count from 2001-01-01 UTC, integers are signed.
TEST(PropertyList, ReadsForeignXmlWithAppleConventions) {
    std::optional<PlistValue> parsed = parsePlist(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
        "<key>a</key><date>2001-01-01T00:00:10Z</date>"
        "<key>b</key><date>1970-01-01T00:00:00Z</date>"
        "<key>c</key><integer>-1</integer>"
        "<key>d</key><real>4.2411466</real>"
        "<key>e</key><string>caf&#xE9;</string></dict></plist>");
    ASSERT_TRUE(parsed);
    // Comparing the storage checks the type as well as the value: a plain number 10 would not
    // pass.
    EXPECT_EQ(parsed->find("a")->storage(), PlistValue::Storage(PlistDate{10}));
    // Counted from 2001 this date is -978307200 seconds; unixTime() has to add the same distance
    // back.
    EXPECT_DOUBLE_EQ(std::get<PlistDate>(parsed->find("b")->storage()).unixTime(), 0.0);
    EXPECT_EQ(parsed->find("c")->asInteger(), -1);
    EXPECT_EQ(parsed->find("d")->asReal(), 4.2411466);
    EXPECT_EQ(parsed->find("e")->asString(), "caf\xC3\xA9");
}

TEST(PropertyList, ReadsBinaryListsWithNegativeIntegers) {
    plist_t root = plist_new_dict();
    // The node holds 2^64 - 5 as an unsigned number; the reader must hand the same 64 bits back as
    // -5.
    plist_dict_set_item(root, "n", plist_new_uint(static_cast<uint64_t>(-5)));
    plist_dict_set_item(root, "s", plist_new_string("Grüße"));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    // The length is passed because binary lists contain zero bytes. The copy is made before
    // libplist frees its buffer.
    std::string binary(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(root);

    std::optional<PlistValue> parsed = parsePlist(binary);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, PlistValue(PlistDict{{"n", -5}, {"s", "Grüße"}}));
}

TEST(PropertyList, MalformedBytesReadAsAbsent) {
    std::string xml = serializePlistXml(everyType());
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    // Cutting 12 bytes removes the closing plist line (9 with its newline) and 3 more, which ends
    // the text inside the dictionary's closing tag.
    const std::vector<std::string> inputs = {
        "",
        "not a property list",
        xml.substr(0, xml.size() / 2),
        xml.substr(0, xml.size() - 12),
        noise,
        "bplist00" + noise,
        "<plist version=\"1.0\"><integer>12</plist>",
        "<?xml version=\"1.0\"?><plist version=\"1.0\">" + deep,
    };
    for (const std::string& input : inputs) {
        EXPECT_FALSE(parsePlist(input)) << input.substr(0, 60);
    }
}

// A binary list of `count` arrays in which array i holds `refsPerArray` references to array
// i + 1 (or to `cycleTo` from the last one, when given); 4-byte offsets and references.
std::string binaryChain(uint32_t count, int refsPerArray, std::optional<uint32_t> cycleTo = {}) {
    // Most significant byte first, as the format requires: 258 in 4 bytes becomes 00 00 01 02.
    auto putBigEndian = [](std::string& out, uint64_t value, int size) {
        for (int i = size - 1; i >= 0; --i) out += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    std::string bytes = "bplist00";
    std::vector<uint32_t> offsets;
    for (uint32_t i = 0; i < count; ++i) {
        // Taken before the object is written. With one reference per array an object is 5 bytes,
        // so three arrays start at 8, 13 and 18 and the offset table at 23.
        offsets.push_back(static_cast<uint32_t>(bytes.size()));
        bool last = i + 1 == count;
        int refs = last && !cycleTo ? 0 : refsPerArray;
        // The high half of the marker means array and the low half is the count. A count of 15
        // would announce a separate length, so refsPerArray has to stay below that.
        bytes += static_cast<char>(0xA0 | refs);
        for (int r = 0; r < refs; ++r) putBigEndian(bytes, last ? *cycleTo : i + 1, 4);
    }
    uint64_t table = bytes.size();
    for (uint32_t offset : offsets) putBigEndian(bytes, offset, 4);
    // The 32-byte trailer: six zero bytes, the offset and reference sizes, then object count, root
    // index and table position as 8-byte numbers.
    bytes += std::string(6, '\0') + "\x04\x04";
    putBigEndian(bytes, count, 8);
    putBigEndian(bytes, 0, 8);
    putBigEndian(bytes, table, 8);
    return bytes;
}

// A binary list of one dictionary with one ASCII key and an empty array as its value.
std::string binaryDictWithKey(const std::string& key) {
    std::string bytes = "bplist00";
    bytes += "\xD1\x01\x02";  // dictionary of one entry: key object 1, value object 2
    // The length shares a byte with the string marker, so the key must be shorter than 15
    // characters.
    bytes += static_cast<char>(0x50 | key.size()) + key;
    bytes += "\xA0";
    const size_t table = bytes.size();
    // The dictionary starts at 8 and takes 3 bytes, so the key is at 11. The value follows the
    // key's marker and text at 12 + size, which is 14 for "ab".
    bytes += std::string("\x08\x0B", 2);
    bytes += static_cast<char>(12 + key.size());
    bytes += std::string(6, '\0') + "\x01\x01";
    for (uint64_t word : {uint64_t{3}, uint64_t{0}, uint64_t{table}}) {
        for (int shift = 56; shift >= 0; shift -= 8)
            bytes += static_cast<char>(word >> shift & 0xFF);
    }
    return bytes;
}

std::string xmlNesting(int depth) {
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i) xml += "<array>";
    // The closing tags inside the XML comment must not count; a scan that took them for real would
    // end two levels off.
    xml += "<!-- </array></array> --><string>x</string>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return xml + "</plist>";
}

// Each of these once overflowed the stack inside libplist, or copied shared objects without
// bound, before any depth check of ours ran.
TEST(PropertyList, HostileNestingIsRefusedBeforeLibplistRecurses) {
    // The accepted depth ends somewhere from 255 to 299 arrays. The chain with two references is
    // just 60 deep, so depth cannot be the reason to refuse it: expanding it makes 1 + 2 + 4 + ...
    // + 2^59 arrays, nearly 2^60. In the cycle the last array points back to array 0, and
    // reference 7 is out of range because three arrays have indexes 0 to 2.
    const struct {
        const char* name;
        std::string bytes;
        bool parses;
    } cases[] = {
        {"xml at the depth limit", xmlNesting(255), true},
        {"xml just past it", xmlNesting(300), false},
        {"xml 200,000 deep", xmlNesting(200000), false},
        {"binary at the depth limit", binaryChain(255, 1), true},
        {"binary just past it", binaryChain(300, 1), false},
        {"binary 100,000 deep", binaryChain(100000, 1), false},
        {"binary cycle", binaryChain(3, 1, 0), false},
        {"binary 2^60 copies of shared arrays", binaryChain(60, 2), false},
        {"binary with a reference past its objects", binaryChain(3, 1, 7), false},
        {"binary dictionary with a key holding NUL", binaryDictWithKey(std::string("a\0b", 3)),
         false},
        {"binary dictionary with a plain key", binaryDictWithKey("ab"), true},
    };
    for (const auto& c : cases) EXPECT_EQ(parsePlist(c.bytes).has_value(), c.parses) << c.name;
}

TEST(PropertyList, WrittenTextIsAlwaysValidXml) {
    const std::string kReplacement = "\xEF\xBF\xBD";
    // A bad sequence gives one replacement character per byte, so the three-byte surrogate gives
    // three. U+FFFF is well-formed UTF-8 but not allowed in XML 1.0 and is treated alike. NUL and
    // the control characters 01 and 1B are dropped, while 7F is legal and stays. XML parsers are
    // meant to turn a literal CR LF into LF, yet here both characters must survive.
    const struct {
        const char* what;
        std::string written;
        std::string readBack;
    } cases[] = {
        {"stray byte", "a\xFFz", "a" + kReplacement + "z"},
        {"cut sequence", "caf\xC3", "caf" + kReplacement},
        {"overlong slash", "\xC0\xAF", kReplacement + kReplacement},
        {"surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
        {"non-character", "\xEF\xBF\xBF", kReplacement + kReplacement + kReplacement},
        {"NUL", std::string("a\0b", 3), "ab"},
        {"control characters", "\x01\x1B[0m\x7F", "[0m\x7F"},
        {"carriage return", "line\r\nnext", "line\r\nnext"},
        {"valid text", "Grüße 🙂", "Grüße 🙂"},
    };
    for (const auto& c : cases) {
        // Using the text as key and as value covers both places where it is written.
        std::string xml = serializePlistXml(PlistDict{{c.written, c.written}});
        EXPECT_EQ(xml.find('\0'), std::string::npos) << c.what;
        std::optional<PlistValue> read = parsePlist(xml);
        ASSERT_TRUE(read) << c.what;
        EXPECT_EQ(*read, PlistValue(PlistDict{{c.readBack, c.readBack}})) << c.what;
    }
}

TEST(PropertyList, DatesOutsideWhatTheReaderTakesAreWrittenAtItsLimits) {
    // Seconds from 2001 in 32 bits reach about 68 years to either side.
    const double kLatest = std::numeric_limits<int32_t>::max();
    const double kEarliest = std::numeric_limits<int32_t>::min();
    // A finite value beyond the range moves to the nearer limit, even 1e300, but infinity becomes
    // 0, the start of 2001.
    const struct {
        double written, readBack;
    } cases[] = {
        {1e12, kLatest},    {-1e12, kEarliest},
        {kLatest, kLatest}, {kEarliest, kEarliest},
        {1e300, kLatest},   {std::numeric_limits<double>::infinity(), 0},
        {12.75, 12},
    };
    for (const auto& c : cases) {
        std::optional<PlistValue> read =
            parsePlist(serializePlistXml(PlistArray{PlistDate{c.written}}));
        ASSERT_TRUE(read) << c.written;
        EXPECT_EQ(read->array().at(0), PlistValue(PlistDate{c.readBack})) << c.written;
    }
}

TEST(PropertyList, TypedReadsConvertNumbersAndFallBack) {
    PlistValue text("7");
    // Text is not converted to a number: "7" gives the fallback 3.
    EXPECT_EQ(text.asInteger(3), 3);
    EXPECT_EQ(PlistValue(2.9).asInteger(), 2);
    // Converting 1e300 to an integer directly is undefined in C++, so the read has to stop at the
    // largest value.
    EXPECT_EQ(PlistValue(1e300).asInteger(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(PlistValue(true).asReal(), 1.0);
    EXPECT_TRUE(PlistValue(int64_t{-1}).asBool());
    EXPECT_EQ(PlistValue(5).asString("none"), "none");
    EXPECT_TRUE(text.dict().empty());
    EXPECT_EQ(text.find("x"), nullptr);

    // A default value becomes a dictionary through dict(), which returns a reference: the entry is
    // stored in value itself, as find() confirms.
    PlistValue value;
    value.dict()["k"] = 1;
    EXPECT_EQ(value.find("k")->asInteger(), 1);
}

TEST(PropertyListFile, WritesAndReadsBack) {
    test::TempDirectory directory;
    std::string path = directory.file("icons.plist");
    ASSERT_TRUE(writePlistFile(path, everyType()));
    // The second write must replace the first list, not merge with it.
    ASSERT_TRUE(writePlistFile(path, PlistDict{{"replaced", 1}}));
    EXPECT_EQ(readPlistFile(path), PlistValue(PlistDict{{"replaced", 1}}));
    // A temporary file left behind by writing would appear as a second entry.
    EXPECT_EQ(directory.entries(), std::vector<std::string>{"icons.plist"});
}

TEST(PropertyListFile, MissingIsSilentAndBadIsLogged) {
    test::TempDirectory directory;
    std::vector<std::string> lines =
        captureLog([&] { EXPECT_FALSE(readPlistFile(directory.file("absent.plist"))); });
    EXPECT_TRUE(lines.empty());

    std::string full = serializePlistXml(everyType());
    for (const std::string& contents : {std::string(), full.substr(0, full.size() / 3)}) {
        std::string path = directory.file("bad.plist");
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // the read. Opening it also empties the file from the previous round.
        std::ofstream(path, std::ios::binary) << contents;
        lines = captureLog([&] { EXPECT_FALSE(readPlistFile(path)); });
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(path), std::string::npos);
    }

    // A directory exists but cannot be read as a list, so it counts as bad, not as missing.
    lines = captureLog([&] { EXPECT_FALSE(readPlistFile(directory.path())); });
    EXPECT_EQ(lines.size(), 1u);
}
