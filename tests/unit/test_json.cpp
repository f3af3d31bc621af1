#include <gtest/gtest.h>

#include "base/Json.h"

namespace lumora {
namespace {

// A typed text may hold any bytes; the dump stays UTF-8, each stray byte one U+FFFD, and the
// well-formed characters around them kept as they are.
TEST(Json, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    struct Case {
        const char* text;
        const char* json;
    };
    const Case cases[] = {
        {"plain \"quoted\"\n", "\"plain \\\"quoted\\\"\\n\""},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        {"cut \xC3", "\"cut \xEF\xBF\xBD\""},
        {"\xFF\xFE", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"over\xC0\xAFlong", "\"over\xEF\xBF\xBD\xEF\xBF\xBDlong\""},
        {"surrogate \xED\xA0\x80", "\"surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\x01", "\"\\u0001\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toJson(PlistValue(std::string(c.text)), 0), std::string(c.json) + "\n") << c.text;
    }
    PlistDict dict;
    dict["typed\xE9"] = std::string("x");
    EXPECT_EQ(toJson(PlistValue(dict), 0), "{\"typed\xEF\xBF\xBD\":\"x\"}\n");
}

}  // namespace
}  // namespace lumora
