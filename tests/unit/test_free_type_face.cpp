/*
 * Checks that a font face object either owns an opened FreeType face or holds a failure kind and
 * an error text. The tests open a real font, try a missing path, then pass one face along by move
 * construction and move assignment, comparing the raw handle at each step.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "fonts/FreeTypeFace.h"

namespace lumora {
namespace {

const std::string kFont = std::string(LUMORA_BUILD_RESOURCE_DIR) + "/FreeSansBold.ttf";

TEST(FreeTypeFace, OpensAFontFile) {
    FreeTypeFace face(kFont);
    ASSERT_TRUE(face.ok()) << face.error();
    EXPECT_EQ(face.failure(), FreeTypeFace::Failure::kNone);
    EXPECT_STREQ(face->family_name, "FreeSans");
}

TEST(FreeTypeFace, AMissingFontLeavesTheFaceEmptyAndNamesThePath) {
    const std::string path = std::string(LUMORA_TEST_DATA_DIR) + "/no-such-font.ttf";
    FreeTypeFace face(path);
    EXPECT_FALSE(face.ok());
    EXPECT_EQ(face.get(), nullptr);
    EXPECT_EQ(face.failure(), FreeTypeFace::Failure::kFont);
    EXPECT_NE(face.error().find(path), std::string::npos) << face.error();
}

TEST(FreeTypeFace, MovingHandsTheFaceOverAndEmptiesTheSource) {
    FreeTypeFace source(kFont);
    FT_Face raw = source.get();
    ASSERT_NE(raw, nullptr);
    FreeTypeFace moved(std::move(source));
    EXPECT_EQ(moved.get(), raw);
    EXPECT_FALSE(source.ok());  // NOLINT(bugprone-use-after-move): the moved-from state is defined

    // Starts out failed, so the assignment has to replace the null handle and also clear the old
    // failure kind and error text.
    FreeTypeFace assigned(std::string(LUMORA_TEST_DATA_DIR) + "/no-such-font.ttf");
    assigned = std::move(moved);
    EXPECT_EQ(assigned.get(), raw);
    EXPECT_EQ(assigned.failure(), FreeTypeFace::Failure::kNone);
    EXPECT_TRUE(assigned.error().empty());
    // The glyph still loads through the face that changed hands.
    EXPECT_EQ(FT_Load_Char(assigned.get(), 'A', FT_LOAD_DEFAULT), 0);
}

}  // namespace
}  // namespace lumora
