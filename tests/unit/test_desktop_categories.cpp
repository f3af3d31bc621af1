/*
 * Checks how a desktop entry's category list becomes a genre number, and how entries that belong
 * to the desktop itself are told apart. Text is cut by splitList first, and genreFor and
 * isDesktopOwn receive the items, so a fault in splitting shows in those tests too. The genre
 * cases run from one table of parameters, while the other tests call the functions directly.
 */
#include <gtest/gtest.h>

#include "desktop/DesktopCategories.h"

using namespace lumora;

namespace {

struct GenreCase {
    std::string categories;
    int genreId;  // 0: no genre
};

class DesktopGenreTest : public ::testing::TestWithParam<GenreCase> {};

}  // namespace

TEST_P(DesktopGenreTest, MapsCategoriesOntoOneGenre) {
    auto genre =
        DesktopCategories::genreFor(DesktopCategories::splitList(GetParam().categories, ';'));
    if (GetParam().genreId == 0) {
        EXPECT_FALSE(genre) << GetParam().categories;
    } else {
        // Stops this case before the empty optional would be dereferenced below.
        ASSERT_TRUE(genre) << GetParam().categories;
        EXPECT_EQ(genre->genreId, GetParam().genreId) << GetParam().categories;
    }
}

// A general category is only a fallback: "Office;" gives 6007, but "Office;Finance;" gives 6015.
// Matching is case-sensitive, so "game;" gives no genre although "Game;ArcadeGame;" gives 6014.
INSTANTIATE_TEST_SUITE_P(
    Categories, DesktopGenreTest,
    ::testing::Values(GenreCase{"AudioVideo;Audio;Player;", 6011},  // the specific one wins
                      GenreCase{"AudioVideo;Video;", 6008}, GenreCase{"AudioVideo;", 6016},
                      GenreCase{"Game;ArcadeGame;", 6014}, GenreCase{"Graphics;Viewer;", 6008},
                      GenreCase{"Network;WebBrowser;", 6002},
                      GenreCase{"Network;InstantMessaging;", 6005},
                      GenreCase{"Network;Email;", 6007}, GenreCase{"Office;Finance;", 6015},
                      GenreCase{"Office;", 6007}, GenreCase{"Development;IDE;", 6007},
                      GenreCase{"Education;Science;Math;", 6017},
                      GenreCase{"Science;Astronomy;", 6017}, GenreCase{"Utility;Maps;", 6010},
                      GenreCase{"Office;Dictionary;", 6006}, GenreCase{"Settings;", 6002},
                      GenreCase{"System;TerminalEmulator;", 6002},
                      GenreCase{"Utility;TextEditor;", 6002}, GenreCase{"", 0},
                      GenreCase{"X-Vendor-Thing;GTK;", 0}, GenreCase{"game;", 0}));

TEST(DesktopCategoriesTest, DesktopOwnEntries) {
    auto list = [](const char* text) { return DesktopCategories::splitList(text, ';'); };
    const std::vector<std::string> gnome{"ubuntu", "GNOME"};
    EXPECT_TRUE(DesktopCategories::isDesktopOwn(list("GNOME;GTK;Settings;"), {}, gnome));
    EXPECT_TRUE(DesktopCategories::isDesktopOwn(list("Utility;"), list("GNOME;"), gnome));
    // Neither list names a desktop here; System together with Core is enough.
    EXPECT_TRUE(DesktopCategories::isDesktopOwn(list("System;Core;"), {}, gnome));
    // "Ubuntu" matches the current desktop "ubuntu", so desktop names are compared without regard
    // to case, unlike the genre categories.
    EXPECT_TRUE(DesktopCategories::isDesktopOwn(list("Utility;"), list("Ubuntu;"), gnome));
    EXPECT_FALSE(DesktopCategories::isDesktopOwn(list("KDE;Qt;Utility;"), {}, gnome));
    EXPECT_FALSE(DesktopCategories::isDesktopOwn(list("Utility;"), list("KDE;"), gnome));
    // With no current desktop to compare with, a GNOME category alone does not make the entry the
    // desktop's own.
    EXPECT_FALSE(DesktopCategories::isDesktopOwn(list("GNOME;Utility;"), {}, {}));
}

TEST(DesktopCategoriesTest, SplitsListsSkippingEmptyItems) {
    using List = std::vector<std::string>;
    EXPECT_EQ(DesktopCategories::splitList("A;B;;C;", ';'), (List{"A", "B", "C"}));
    EXPECT_EQ(DesktopCategories::splitList("ubuntu:GNOME", ':'), (List{"ubuntu", "GNOME"}));
    EXPECT_EQ(DesktopCategories::splitList("", ';'), List{});
    EXPECT_EQ(DesktopCategories::splitList(";", ';'), List{});
}
