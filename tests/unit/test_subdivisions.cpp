// The ISO 3166-2 table the place line shortens states with: read from the iso-codes file
// found below $XDG_DATA_DIRS, with nothing (full names) where the file is absent or broken.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/FileUtil.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDirectory.h"
#include "weathermodel/Subdivisions.h"

namespace lumora {
namespace {

// Each entry serves a case: "Middle" occurs twice, with the child listed before its parent so that
// file order alone cannot pick the right one. "broken" has no country part, and the last entry
// lacks a code; neither may spoil the rest of the table.
constexpr const char* kTable = R"({"3166-2": [
    {"code": "US-CA", "name": "California", "type": "State"},
    {"code": "GB-ENG", "name": "England", "type": "Country"},
    {"code": "XX-P1", "name": "Middle", "type": "Province", "parent": "R1"},
    {"code": "XX-R1", "name": "Middle", "type": "Region"},
    {"code": "broken", "name": "Nowhere", "type": "State"},
    {"name": "No code"}
]})";

class Subdivisions : public testing::Test {
protected:
    // mkdir makes one level at a time, so the folders are created in turn. It fails on a folder
    // that exists, so call this once for each directory.
    std::string writeTable(const std::string& directory, const std::string& text) {
        const std::string folder = directory + "/iso-codes/json";
        EXPECT_EQ(mkdir((directory + "/iso-codes").c_str(), 0755), 0);
        EXPECT_EQ(mkdir(folder.c_str(), 0755), 0);
        EXPECT_TRUE(writeFileAtomically(folder + "/iso_3166-2.json", text));
        return folder + "/iso_3166-2.json";
    }
    // Stays without a table, for searches that should find nothing here; data_ is the one that
    // gets the file.
    test::TempDirectory empty_;
    test::TempDirectory data_;
};

// The country is matched without regard to case, but the name must match exactly.
TEST_F(Subdivisions, TheTableGivesShortCodesByCountryAndName) {
    const std::optional<SubdivisionCodes> codes =
        SubdivisionCodes::fromFile(writeTable(data_.path(), kTable));
    ASSERT_TRUE(codes.has_value());
    EXPECT_EQ(codes->shortCode("US", "California"), "CA");
    EXPECT_EQ(codes->shortCode("us", "California"), "CA") << "Nominatim writes it lower case";
    EXPECT_EQ(codes->shortCode("GB", "England"), "ENG");
    EXPECT_EQ(codes->shortCode("XX", "Middle"), "R1") << "the top-level subdivision wins";
    EXPECT_FALSE(codes->shortCode("CA", "California").has_value()) << "another country";
    EXPECT_FALSE(codes->shortCode("US", "california").has_value());
    // The name is in the table, but its code "broken" cannot be split into a country and a short
    // code, so the lookup finds nothing.
    EXPECT_FALSE(codes->shortCode("US", "Nowhere").has_value());
}

TEST_F(Subdivisions, TheInstalledTableIsLookedForAlongTheDataDirectories) {
    const std::string path = writeTable(data_.path(), kTable);
    // The table sits behind a relative entry and a directory without one, so the search must get
    // past both to reach it.
    test::ScopedEnvironment environment(
        {"XDG_DATA_DIRS"}, {{"XDG_DATA_DIRS", "relative:" + empty_.path() + ":" + data_.path()}});
    EXPECT_EQ(SubdivisionCodes::installedPath(), path);
    // Replaces the variable again while the first override is still in place, leaving only the
    // empty directory to search.
    test::ScopedEnvironment none({"XDG_DATA_DIRS"}, {{"XDG_DATA_DIRS", empty_.path()}});
    EXPECT_EQ(SubdivisionCodes::installedPath(), "") << "absent: full names are shown";
}

// The texts are an empty file, cut-off JSON, an array at the top, a table that is an object
// instead of an array, and the wrong key. All must give no table at all, which is different from a
// table without entries.
TEST_F(Subdivisions, AFileThatIsNotTheTableGivesNone) {
    for (const char* text : {"", "{", "[]", "{\"3166-2\": {}}", "{\"3166-1\": []}"}) {
        // A new directory each time, because writeTable cannot create its folders twice in the
        // same one.
        test::TempDirectory directory;
        EXPECT_FALSE(SubdivisionCodes::fromFile(writeTable(directory.path(), text)).has_value())
            << text;
    }
    EXPECT_FALSE(SubdivisionCodes::fromFile(empty_.file("missing.json")).has_value());
}

TEST(SubdivisionCode, TheCodeAfterTheCountrysDash) {
    EXPECT_EQ(shortSubdivisionCode("US-CA"), "CA");
    EXPECT_EQ(shortSubdivisionCode("FR-IDF"), "IDF");
    EXPECT_EQ(shortSubdivisionCode("GB-ENG"), "ENG");
    // The bad codes fail for different reasons: no dash, nothing after it, a country part of three
    // letters or one, a space in the tail, and a tail of four characters.
    for (const char* bad : {"", "US", "US-", "USA-CA", "U-CA", "US-C A", "US-ABCD"}) {
        EXPECT_FALSE(shortSubdivisionCode(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace lumora
