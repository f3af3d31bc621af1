/*
 * Checks the app search from its smallest part up: folding of text, the tier a single name
 * reaches, the ranked result of a whole index, and the launch history that breaks ties within a
 * tier. The middle parts are tables of inputs and expected values run in a loop, so a new rule
 * usually means a new row. The history tests also go through the file at LaunchHistory::path(),
 * which is why they set up a data directory before they touch it.
 */
#include <gtest/gtest.h>

#include "base/FileUtil.h"
#include "base/PropertyList.h"
#include "catalogue/AppSearch.h"
#include "catalogue/LaunchHistory.h"
#include "support/DataDirectory.h"

using namespace lumora;

namespace {

// A small catalogue whose names make every tier reachable, with accents, cases and the
// desktop's extra words.
std::vector<SearchCandidate> fixtureApps() {
    // A candidate is identifier, name and extra terms. Results are compared by identifier, so note
    // that "calc" is the app named Calculator while "calc2" is the one named Calc.
    return {
        {"calc", "Calculator", {"Accessories", "math", "gnome-calculator"}},
        {"cal", "Calendar", {}},
        {"calc2", "Calc", {}},
        {"sci", "Scientific Calculator", {}},
        {"cafe", "Café Finder", {}},
        {"emile", "ÉMILE Mail", {"E-mail client", "thunderbird"}},
        {"strasse", "Straßenkarte", {}},
        {"vlc", "VLC media player", {"Video", "vlc"}},
        {"notes", "Notes", {"Text Editor", "gedit"}},
        {"maps", "Maps", {}},
    };
}

// Folding may change the length: "ß" becomes two letters. Text without case or accents, and empty
// text, come back as they were.
TEST(FoldForSearch, CaseAndAccentsFold) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"Calculator", "calculator"}, {"ÉMILE", "emile"}, {"Café", "cafe"}, {"Straße", "strasse"},
        {"ÅNGSTRÖM", "angstrom"},     {"naïve", "naive"}, {"", ""},         {"日本", "日本"},
    };
    for (const auto& c : cases) EXPECT_EQ(foldForSearch(c.text), c.folded) << c.text;
}

// matchTier compares its arguments as given, without folding, so the rows pass lower-case text.
// "clcltr" is found in order inside c-a-l-c-u-l-a-t-o-r, whereas "rotaluclac" has the same letters
// as the name but backwards and gets no tier.
TEST(AppSearch, TierOfEachKindOfMatch) {
    const struct {
        const char* query;
        const char* name;
        std::vector<std::string> terms;
        MatchTier tier;
    } cases[] = {
        {"calc", "calc", {}, MatchTier::WholeName},
        {"calc", "calculator", {}, MatchTier::NamePrefix},
        {"calc", "scientific calculator", {}, MatchTier::WordPrefix},
        {"media", "vlc media-player", {}, MatchTier::WordPrefix},
        {"player", "vlc media-player", {}, MatchTier::WordPrefix},
        {"lator", "calculator", {}, MatchTier::Substring},
        {"clcltr", "calculator", {}, MatchTier::Subsequence},
        {"rotaluclac", "calculator", {}, MatchTier::None},
        {"math", "calculator", {"math"}, MatchTier::WordPrefix},
        {"edit", "notes", {"text editor"}, MatchTier::WordPrefix},
        {"dit", "notes", {"gedit"}, MatchTier::Substring},
        {"ntes", "notes", {"gedit"}, MatchTier::Subsequence},
        // An extra term's letters in order do not count: that would match almost anything.
        {"gdt", "notes", {"gedit"}, MatchTier::None},
        {"", "notes", {}, MatchTier::None},
        // Characters are matched whole: the second byte of "é" alone is not an "é".
        {"é", "cafe", {}, MatchTier::None},
        {"fé", "café", {}, MatchTier::Substring},
    };
    for (const auto& c : cases) {
        // The streamed text names the failing row, as the loop gives the same source line for them
        // all.
        EXPECT_EQ(matchTier(c.query, c.name, c.terms), c.tier) << c.query << " in " << c.name;
    }
}

// Unlike matchTier, the index folds the query and ignores blanks around it. For "cal" the name
// prefixes come in name order, calc, calculator, calendar; then the word prefix in Scientific
// Calculator; then vlc by c-a-l in order.
TEST(AppSearch, RanksByTierThenName) {
    test::ScopedDataDirectory data;
    const AppSearchIndex index(fixtureApps());
    const LaunchHistory none;
    const struct {
        const char* query;
        std::vector<std::string> results;
    } cases[] = {
        // Whole name, name prefixes by name, a word's prefix, then a subsequence (vlC
        // mediA pLayer); "calendar" holds no second c.
        {"calc", {"calc2", "calc", "sci"}},
        {"CALC", {"calc2", "calc", "sci"}},
        {"cal", {"calc2", "calc", "cal", "sci", "vlc"}},
        {"emile", {"emile"}},
        {"Émile", {"emile"}},
        {"mail", {"emile"}},
        {"cafe", {"cafe"}},
        {"CAFÉ", {"cafe"}},
        {"strasse", {"strasse"}},
        {"STRAẞE", {"strasse"}},
        {"thunder", {"emile"}},
        {"video", {"vlc"}},
        {"mps", {"maps"}},
        {"  maps ", {"maps"}},
        {"zzz", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(index.search(c.query, none), c.results) << c.query;
}

TEST(AppSearch, TiesGoToTheMoreThenTheLaterLaunched) {
    test::ScopedDataDirectory data;
    const AppSearchIndex index(fixtureApps());
    LaunchHistory history;
    history.recordLaunch("calc", 100);
    EXPECT_EQ(index.search("calc", history), (std::vector<std::string>{"calc2", "calc", "sci"}))
        << "launches do not lift an app over a better tier";
    // All three name prefixes of "cal" are one tier, so a single launch puts Calculator ahead of
    // Calc; "sci" and "vlc" stay behind in their lower tiers.
    EXPECT_EQ(index.search("cal", history),
              (std::vector<std::string>{"calc", "calc2", "cal", "sci", "vlc"}));
    history.recordLaunch("cal", 200);
    EXPECT_EQ(index.search("cal", history),
              (std::vector<std::string>{"cal", "calc", "calc2", "sci", "vlc"}))
        << "equal counts: the later launch first";
    // The time 50 lies before both earlier launches, so only the count, 2 against 1, can put
    // "calc" first.
    history.recordLaunch("calc", 50);
    EXPECT_EQ(index.search("cal", history),
              (std::vector<std::string>{"calc", "cal", "calc2", "sci", "vlc"}))
        << "more launches first, however long ago";
}

TEST(LaunchHistory, KeepsCountsAcrossAWriteAndForgetsTheOldestPastTheBound) {
    test::ScopedDataDirectory data;
    LaunchHistory history;
    // Three launches past the bound push out app0, app1 and app2, which leaves app3 as the oldest.
    for (size_t i = 0; i < LaunchHistory::kMaxApps + 3; ++i) {
        history.recordLaunch("app" + std::to_string(i), double(i));
    }
    EXPECT_EQ(history.find("app2"), nullptr);
    ASSERT_NE(history.find("app3"), nullptr);
    // The second launch moves app3 from oldest to newest, so the newcomer costs app4 its place
    // instead.
    history.recordLaunch("app3", 10000);
    history.recordLaunch("newcomer", 10001);
    EXPECT_EQ(history.size(), LaunchHistory::kMaxApps);
    EXPECT_EQ(history.find("app0"), nullptr);
    EXPECT_EQ(history.find("app4"), nullptr) << "app4 was the oldest once app3 was launched again";
    ASSERT_TRUE(history.write());

    const LaunchHistory read = LaunchHistory::read();
    EXPECT_EQ(read.size(), LaunchHistory::kMaxApps);
    ASSERT_NE(read.find("app3"), nullptr);
    // Count and time both survive the file: two launches, the last at 10000.
    EXPECT_EQ(*read.find("app3"), (LaunchRecord{2, 10000}));
    ASSERT_NE(read.find("app5"), nullptr);
    EXPECT_EQ(*read.find("app5"), (LaunchRecord{1, 5}));
}

// An entry lacking "last" or not a dictionary is dropped alone, leaving two of four. A negative
// count is kept but raised to 0.
TEST(LaunchHistory, SkipsEntriesOfTheWrongShape) {
    test::ScopedDataDirectory data;
    PlistDict file{
        {"good", PlistValue(PlistDict{{"count", PlistValue(3)}, {"last", PlistValue(7.5)}})},
        {"noLast", PlistValue(PlistDict{{"count", PlistValue(3)}})},
        {"text", PlistValue("many")},
        {"negative", PlistValue(PlistDict{{"count", PlistValue(-4)}, {"last", PlistValue(1)}})},
    };
    ASSERT_TRUE(writePlistFile(LaunchHistory::path(), PlistValue(std::move(file))));
    const LaunchHistory read = LaunchHistory::read();
    EXPECT_EQ(read.size(), 2u);
    ASSERT_NE(read.find("good"), nullptr);
    EXPECT_EQ(*read.find("good"), (LaunchRecord{3, 7.5}));
    ASSERT_NE(read.find("negative"), nullptr);
    EXPECT_EQ(read.find("negative")->count, 0);

    // A file that is no property list reads as an empty history, not as an error.
    ASSERT_TRUE(writeFileAtomically(LaunchHistory::path(), "not a list"));
    EXPECT_EQ(LaunchHistory::read().size(), 0u);
}

}  // namespace
