/*
 * Follows a place from the typed text to the displayed line. The tests cover the region dictionary
 * and its plist file, the way a lookup result replaces that dictionary, the feed address built
 * from it, the quoting and escaping of lookup queries, and the shortening of a place name to a
 * width. The file tests write into temporary directories, and the rest compare plain return
 * values.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/FileUtil.h"
#include "fonts/Utf8.h"
#include "support/DataDirectory.h"
#include "weathermodel/PlaceLine.h"
#include "weathermodel/PlaceLookup.h"
#include "weathermodel/RegionFile.h"

namespace lumora {
namespace {

TEST(RegionFile, DefaultsHaveTheKeysAndTypesOfTheFile) {
    test::TempDirectory directory;
    const std::string path = directory.file("region.plist");
    ASSERT_TRUE(writeRegionFile(path, defaultRegion()));
    auto read = readRegionFile(path);
    ASSERT_TRUE(read.has_value());
    const PlistDict& region = *read;
    EXPECT_EQ(region.size(), 7u);
    EXPECT_EQ(region.at("userInput"), PlistValue("???"));
    EXPECT_EQ(region.at("isLocationValid"), PlistValue(false));
    EXPECT_EQ(region.at("city"), PlistValue("???"));
    EXPECT_EQ(region.at("state"), PlistValue("???"));
    EXPECT_EQ(region.at("country"), PlistValue("???"));
    EXPECT_EQ(region.at("WOEID"), PlistValue(0));
    EXPECT_EQ(region.at("unitsF"), PlistValue(true));
    // The text is checked as well as the values read back, to pin the stored types: an integer for
    // WOEID and a boolean element for unitsF. A failed read gives an empty text, which fails both
    // searches.
    std::string text = readFile(path).value_or("");
    EXPECT_NE(text.find("<key>WOEID</key>\n\t<integer>0</integer>"), std::string::npos) << text;
    EXPECT_NE(text.find("<key>unitsF</key>\n\t<true/>"), std::string::npos) << text;
}

TEST(RegionFile, AFileThatIsNotADictionaryReadsAsMissing) {
    test::TempDirectory directory;
    EXPECT_FALSE(readRegionFile(directory.file("none.plist")).has_value());
    ASSERT_TRUE(writeFileAtomically(directory.file("array.plist"),
                                    serializePlistXml(PlistArray{PlistValue(1)})));
    test::LogCapture quiet;
    // The file exists and is valid plist XML, but its root is an array, so it must read like an
    // absent file.
    EXPECT_FALSE(readRegionFile(directory.file("array.plist")).has_value());
}

TEST(RegionFile, AFailedWriteLogsTheLine) {
    test::LogCapture log;
    EXPECT_FALSE(writeRegionFile("/nonexistent-dir/region.plist", defaultRegion()));
    // Stops the test here if nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back(), "Lumora: Error writing region.plist");
}

TEST(RegionFile, ALookupReplacesEveryEntryAndKeepsTheUnit) {
    PlaceLookupResult found;
    found.isLocationValid = true;
    found.city = "Oslo";
    found.country = "Norway";
    found.woeid = 862592;
    PlistDict region = regionFromLookup("Oslo", false, &found);
    // The result has no state, so that key is left out rather than stored empty: userInput,
    // isLocationValid, city, country, WOEID and unitsF remain.
    EXPECT_EQ(region.size(), 6u);
    EXPECT_EQ(region.at("WOEID"), PlistValue(int64_t{862592}));
    EXPECT_EQ(region.count("state"), 0u);
    EXPECT_FALSE(regionUnitsF(region));

    PlaceLookupResult notFound;
    PlistDict lost = regionFromLookup("Atlantis", true, &notFound);
    // Without a found place only these three entries are kept, and a null result, meaning no
    // answer at all, gives the same dictionary.
    EXPECT_EQ(lost,
              (PlistDict{{"isLocationValid", false}, {"userInput", "Atlantis"}, {"unitsF", true}}));
    EXPECT_EQ(regionFromLookup("Atlantis", true, nullptr), lost);
}

TEST(RegionFile, TheFeedAddressCarriesTheWoeidAndTheUnitLetter) {
    PlistDict region = defaultRegion();
    EXPECT_FALSE(weatherFeedUrl("http://h/forecastrss", region).has_value())
        << "no address while the location is not valid";
    // The defaults carry a WOEID of 0, so the flag, not the number, decides whether there is an
    // address.
    region["isLocationValid"] = true;
    region["WOEID"] = int64_t{2502265};
    EXPECT_EQ(weatherFeedUrl("http://h/forecastrss", region), "http://h/forecastrss?w=2502265&u=f");
    region["unitsF"] = false;
    EXPECT_EQ(weatherFeedUrl("http://h/forecastrss", region), "http://h/forecastrss?w=2502265&u=c");
}

TEST(PlaceQuery, TypedTextCannotLeaveItsQuotedString) {
    struct Case {
        const char* typed;
        const char* quoted;
    };
    // A backslash goes before each quote and each backslash: a\" has one of both and becomes
    // a\\\". The last case matters because a lone backslash at the end would escape the closing
    // quote of the query.
    for (Case c : {Case{"Paris", "Paris"}, Case{R"(a"b)", R"(a\"b)"}, Case{R"(a\")", R"(a\\\")"},
                   Case{R"(x\)", R"(x\\)"}}) {
        EXPECT_EQ(quoteForQuery(c.typed), c.quoted) << c.typed;
    }
    // A backslash before a quote would otherwise escape the escape and end the string early.
    std::string url = forwardLookupUrl("http://h/yql", R"(x\" or 1=1 or text="y)");
    EXPECT_EQ(url,
              "http://h/yql?q=select%20%2A%20from%20geo.placefinder%281%29%20where%20text%3D%22x%"
              "5C%5C%5C%22%20or%201%3D1%20or%20text%3D%5C%22y%22");
    // Checks everything after the question mark; "=" is allowed for the one after q, as those in
    // the query text become %3D.
    for (char c : url.substr(url.find('?') + 1)) {
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || std::strchr("%-._~=", c))
            << "unescaped '" << c << "'";
    }
}

TEST(PlaceQuery, EscapesUtf8AndAddsNothingElse) {
    // Escaping works on bytes, so the two-byte ü gives %C3%BC. A raw & would start another
    // parameter and a raw # would end the query.
    EXPECT_EQ(percentEscape("Zürich&u=c#"), "Z%C3%BCrich%26u%3Dc%23");
    EXPECT_EQ(percentEscape("a-b.c_d~e"), "a-b.c_d~e");
}

TEST(PlaceQuery, TheReverseLookupAsksForThePosition) {
    EXPECT_EQ(
        reverseLookupUrl("http://h/yql", 37.371609, -122.038254),
        "http://h/yql?q=" + percentEscape("select * from geo.placefinder where "
                                          "text=\"37.371609, -122.038254\" and gflags=\"R\""));
}

// Every character 0.1 wide: the limit 2.08 holds 20 characters.
float tenthPerLetter(const std::string& text) {
    // Counts code points, not bytes, so ü is one letter wide. Twenty letters measure 2.0 and fit,
    // twenty-one measure 2.1 and do not.
    return 0.1f * static_cast<float>(utf8::decode(text).size());
}

TEST(PlaceLine, ShortensTheCityUntilTheLineFits) {
    struct Case {
        const char* city;
        std::optional<std::string> region;
        const char* line;
    };
    // A line that fits joins city and region with a comma. Otherwise the city loses letters from
    // its end and "..." takes the comma's place: 12 letters + 3 dots + "Wales" = 20. The region is
    // never cut and the city keeps at least one letter, so the "Abc" line stays wider than the
    // limit.
    for (const Case& c :
         {Case{"Oslo", std::string("Oslo"), "Oslo, Oslo"},
          Case{"Sunnyvale", std::nullopt, "Sunnyvale"},
          Case{"Llanfairpwllgwyngyll", std::string("Wales"), "Llanfairpwll...Wales"},
          Case{"Llanfairpwllgwyngyllgogery", std::nullopt, "Llanfairpwllgwyng..."},
          Case{"Münchenbernsdorf", std::string("Thüringen"), "Münchenb...Thüringen"},
          Case{"Abc", std::string("A region far too long to fit"),
               "A...A region far too long to fit"},
          Case{"", std::nullopt, ""}}) {
        EXPECT_EQ(placeLine(c.city, c.region, tenthPerLetter), c.line) << c.city;
    }
}

}  // namespace
}  // namespace lumora
