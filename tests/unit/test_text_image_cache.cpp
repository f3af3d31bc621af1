/*
 * Drives the cache that draws names into PNG pictures in the Texts folder and records them in
 * texts.plist, where each type has a dictionary from key to file name without the extension. The
 * tests call the cache, then read the index and the folder from disk on their own, so they see
 * what was written and not only what the cache remembers. Other tests compare the shortening of
 * long names with a slower reference loop, and try two threads, a batch and an index changed from
 * outside.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "base/FileUtil.h"
#include "base/PropertyList.h"
#include "fonts/FontFace.h"
#include "fonts/TextImage.h"
#include "fonts/TextImageCache.h"
#include "fonts/TextMeasure.h"
#include "fonts/Utf8.h"
#include "support/TextFixture.h"

namespace lumora {
namespace {

class TextImageCacheTest : public testing::TextFixture {
protected:
    std::string texts() const { return joinPath(dataDirectory_, "Texts"); }
    // Reads the file anew at each call and dereferences the result unchecked, so the cache must
    // have written texts.plist before a test calls this.
    PlistValue index() const { return *readPlistFile(joinPath(texts(), "texts.plist")); }
    std::string fileNameFor(const std::string& type, const std::string& key) const {
        return index().find(type)->find(key)->asString();
    }
    bool imageExists(const std::string& fileName) const {
        return fileExists(joinPath(texts(), fileName + ".png"));
    }
};

// The second store gives the key a new file name and points the entry at it. The first picture
// stays on disk although no entry names it any more.
TEST_F(TextImageCacheTest, StoringAKeyTwiceKeepsTheFirstFile) {
    TextImageCache::store("Chess", TextImageCache::Apps, "com.example.chess", true);
    std::string first = fileNameFor("Apps", "com.example.chess");
    TextImageCache::store("Chess 2", TextImageCache::Apps, "com.example.chess", true);
    std::string second = fileNameFor("Apps", "com.example.chess");
    EXPECT_NE(first, second);
    for (const std::string& name : {first, second}) {
        EXPECT_EQ(name.size(), 20u);
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), ::isdigit)) << name;
        EXPECT_TRUE(imageExists(name)) << name;
    }
}

// Removing from a type that has no entries leaves an empty Location dictionary in the written
// index. An absent key is not an error, so nothing is logged.
TEST_F(TextImageCacheTest, RemovingAMissingKeyStillWritesTheTypeDictionary) {
    TextImageCache::store("Games", TextImageCache::Nodes, "Games", false);
    std::string kept = fileNameFor("Nodes", "Games");
    TextImageCache::remove(TextImageCache::Location, "Weather Location");
    EXPECT_TRUE(index().find("Location")->isDict());
    EXPECT_TRUE(index().find("Location")->dict().empty());
    EXPECT_TRUE(imageExists(kept));
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(TextImageCacheTest, RemovingDeletesTheFileAndTheEntry) {
    TextImageCache::store("Monday", TextImageCache::Date, "Weekday", false);
    std::string name = fileNameFor("Date", "Weekday");
    TextImageCache::remove(TextImageCache::Date, "Weekday");
    EXPECT_FALSE(imageExists(name));
    EXPECT_EQ(index().find("Date")->find("Weekday"), nullptr);
}

TEST_F(TextImageCacheTest, AFileThatCannotBeDeletedIsLoggedAndTheEntryStillGoes) {
    TextImageCache::store("Monday", TextImageCache::Date, "Weekday", false);
    // The path is taken while the entry exists; after remove() the lookup would have nothing to
    // dereference.
    std::string path = joinPath(texts(), fileNameFor("Date", "Weekday") + ".png");
    std::filesystem::remove(path);
    TextImageCache::remove(TextImageCache::Date, "Weekday");
    EXPECT_TRUE(logged("Lumora: Error deleting " + path));
    EXPECT_EQ(index().find("Date")->find("Weekday"), nullptr);
}

TEST_F(TextImageCacheTest, TextsAsAFileReadsAsAnEmptyIndex) {
    ASSERT_TRUE(writeFileAtomically(texts(), "not a directory"));
    EXPECT_TRUE(TextImageCache::readIndex().dict().empty());
    EXPECT_TRUE(logged("Lumora: " + texts() + " exists, but it is not a directory."));
}

TEST_F(TextImageCacheTest, AnImageThatCannotBeWrittenIsReportedAndNotRecorded) {
    ASSERT_TRUE(writeFileAtomically(texts(), "not a directory"));
    EXPECT_FALSE(TextImageCache::store("Chess", TextImageCache::Apps, "com.example.chess", true));
    EXPECT_TRUE(std::any_of(logLines_.begin(), logLines_.end(), [](const std::string& line) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test; the picture's file name is not known here.
        return line.rfind("Lumora: Error writing ", 0) == 0;
    }));
    EXPECT_FALSE(TextImageCache::loadImage(TextImageCache::Apps, "com.example.chess"));
}

TEST_F(TextImageCacheTest, StoredImageIsWhiteCoverageOnTheBaseline) {
    TextImageCache::store("A", TextImageCache::Nodes, "A", false);
    std::optional<Image> image = readPng(joinPath(texts(), fileNameFor("Nodes", "A") + ".png"));
    ASSERT_TRUE(image);
    GlyphBitmap a = *FontFace::loadGlyph(U'A');
    ASSERT_EQ(image->width, a.width);
    ASSERT_EQ(image->height, 120);
    // Both start outside the rows 0 to 119, so the first inked pixel replaces both. With no ink at
    // all lastInkRow stays -1 and the check below fails.
    int firstInkRow = 120, lastInkRow = -1;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const uint8_t* pixel = image->pixel(x, y);
            // The colour is white even where a pixel is fully transparent; the letter's shape lies
            // in the alpha byte alone.
            ASSERT_TRUE(pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255);
            if (pixel[3] == 0) continue;
            firstInkRow = std::min(firstInkRow, y);
            lastInkRow = std::max(lastInkRow, y);
        }
    }
    EXPECT_EQ(lastInkRow, 99);  // "A" has no descender: its ink ends on the baseline
    // Row 99 is the last one above the baseline, and top counts the glyph's rows up from there: a
    // top of 70 would put the first ink at row 30.
    EXPECT_EQ(firstInkRow, 100 - a.top);
}

TEST_F(TextImageCacheTest, EllipsizingKeepsBothEndsAndFitsTheThreshold) {
    EXPECT_EQ(ellipsizedTextFor("Calendar"), "Calendar");
    const std::string longName = "Extraordinarily Long Application Name";
    // Guards the test itself: a name already under the limit would come back whole, with no dots
    // to find.
    ASSERT_GE(measureTextLength(longName, 1.0f), 0.623f);
    std::string shortened = ellipsizedTextFor(longName);
    size_t dots = shortened.find("...");
    ASSERT_NE(dots, std::string::npos);
    EXPECT_EQ(longName.substr(0, dots), shortened.substr(0, dots));
    std::string tail = shortened.substr(dots + 3);
    EXPECT_EQ(longName.substr(longName.size() - tail.size()), tail);
    EXPECT_FALSE(tail.empty());
    EXPECT_LT(measureTextLength(shortened, 1.0f), 0.623f);
}

// The shortening as the one-character-a-step loop does it, to compare the bisection with.
std::string shortenedStepByStep(const std::string& text) {
    if (measureTextLength(text, 1.0f) < 0.623f) return text;
    // Counting and erasing work on whole characters; on UTF-8 bytes a cut could split a letter
    // such as "ü".
    std::u32string characters = utf8::decode(text);
    size_t middle = characters.size() / 2;
    characters.insert(middle, U"...");
    // The size includes the dots, so the loop ends at the latest when only "..." is left, even if
    // that were still too wide.
    while (measureTextLength(utf8::encode(characters), 1.0f) >= 0.623f && characters.size() > 3) {
        // Takes out the dots, then the character that followed them. "ABCD...EFGH" loses the E,
        // which leaves 7 characters, so the dots go back at 7 / 2 = 3: "ABC...DFGH". The next step
        // drops the D and gives "ABC...FGH".
        characters.erase(middle, 3);
        characters.erase(middle, 1);
        middle = characters.size() / 2;
        characters.insert(middle, U"...");
    }
    return utf8::encode(characters);
}

TEST_F(TextImageCacheTest, EllipsizingGivesTheStepByStepResult) {
    std::string hundreds;
    for (int i = 0; i < 300; ++i) hundreds += static_cast<char>('a' + i % 26);
    for (const std::string& name :
         {std::string("Extraordinarily Long Application Name"), std::string("WWWWWWWWWWWWWWWWW"),
          std::string("iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"),
          std::string("Grüße aus Köln – Straßenbahn Fahrplan"), std::string("Ends with a space "),
          hundreds}) {
        EXPECT_EQ(ellipsizedTextFor(name), shortenedStepByStep(name)) << name;
    }
}

TEST_F(TextImageCacheTest, AnIndexNamingPathsReachesNoFileOutsideTheCache) {
    const std::string outside = dataDirectory_ + "/precious";
    std::ofstream(outside + ".png") << "keep";
    ASSERT_TRUE(TextImageCache::store("Chess", TextImageCache::Apps, "chess", true));
    PlistValue stored = index();
    PlistDict& apps = stored.dict()["Apps"].dict();
    // With the extension added, this name leads out of the folder to the file made above:
    // Texts/../precious.png is precious.png in the data directory.
    apps["evil"] = "../precious";
    apps["dot"] = "..";
    apps["empty"] = "";
    ASSERT_TRUE(writePlistFile(texts() + "/texts.plist", stored));

    // Each bad entry must yield no picture, and remove() must delete no file for it; afterwards
    // only "chess" is still listed.
    for (const char* key : {"evil", "dot", "empty"}) {
        EXPECT_FALSE(TextImageCache::loadImage(TextImageCache::Apps, key)) << key;
        TextImageCache::remove(TextImageCache::Apps, key);
    }
    EXPECT_TRUE(fileExists(outside + ".png"));
    EXPECT_TRUE(logged("Lumora: texts.plist: Apps entry evil names no cached picture; dropped"));
    std::vector<std::string> keys;
    PlistValue after = index();
    for (const auto& [key, file] : after.find("Apps")->dict()) keys.push_back(key);
    EXPECT_EQ(keys, std::vector<std::string>{"chess"});
}

TEST_F(TextImageCacheTest, PicturesTheIndexDoesNotListAreRemoved) {
    ASSERT_TRUE(TextImageCache::store("Chess", TextImageCache::Apps, "chess", true));
    const std::string listed = fileNameFor("Apps", "chess") + ".png";
    for (const char* name : {"12345678901234567890.png", ".texts.plist.Ab12Cd", "notes.txt"}) {
        std::ofstream(joinPath(texts(), name)) << "x";
    }
    // Two of the three go: the unlisted picture and the dot file that carries the index's name
    // plus a suffix. notes.txt has neither form and stays.
    EXPECT_EQ(TextImageCache::removeUnlistedFiles(), 2u);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(texts())) {
        left.push_back(entry.path().filename().string());
    }
    // A directory iterator gives no fixed order. Once sorted, the listed picture comes first
    // because its name begins with a digit.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{listed, "notes.txt", "texts.plist"}));
}

// A Texts folder that is a link leads to someone else's pictures: none of them is removed.
TEST_F(TextImageCacheTest, ATextsFolderThatIsALinkIsNotTidied) {
    ASSERT_TRUE(TextImageCache::store("Chess", TextImageCache::Apps, "chess", true));
    const std::string elsewhere = joinPath(dataDirectory_, "Elsewhere");
    // The folder has to move away first, as the link takes over its path. holiday.png can then be
    // reached through the link and is not listed, yet it must stay.
    std::filesystem::rename(texts(), elsewhere);
    std::ofstream(joinPath(elsewhere, "holiday.png")) << "x";
    std::filesystem::create_directory_symlink(elsewhere, texts());
    EXPECT_EQ(TextImageCache::removeUnlistedFiles(), 0u);
    EXPECT_TRUE(fileExists(joinPath(elsewhere, "holiday.png")));
}

// Well-formed pictures of sizes no name renders to are not used: the caller draws the name
// again instead of thin lines or a grey pane.
TEST_F(TextImageCacheTest, PicturesNotOfANamesSizeAreNotUsed) {
    ASSERT_TRUE(TextImageCache::store("Chess", TextImageCache::Apps, "chess", true));
    const std::string path = joinPath(texts(), fileNameFor("Apps", "chess") + ".png");
    const std::optional<AlphaImage> good = TextImageCache::loadAlpha(TextImageCache::Apps, "chess");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->height, TextImage::kHeight);
    // The last case has the right width and is only one row short of a rendered name's 120, so
    // even a near miss in height is refused.
    for (auto [width, height] :
         {std::pair{16000, 1}, std::pair{2048, 2048}, std::pair{good->width, 119}}) {
        // Overwrites the listed file itself, so the index entry stays valid and only the picture's
        // size can be the reason for the refusal.
        ASSERT_TRUE(writePng(path, Image(width, height), kCachedPngWriting)) << width;
        EXPECT_FALSE(TextImageCache::loadAlpha(TextImageCache::Apps, "chess")) << width;
        EXPECT_FALSE(TextImageCache::loadImage(TextImageCache::Apps, "chess")) << width;
    }
}

TEST_F(TextImageCacheTest, ShortenedAppNamesAreStoredNarrow) {
    TextImageCache::store("Extraordinarily Long Application Name", TextImageCache::Apps, "x", true);
    std::optional<Image> image = readPng(joinPath(texts(), fileNameFor("Apps", "x") + ".png"));
    ASSERT_TRUE(image);
    EXPECT_LT(image->width, 623);
}

TEST_F(TextImageCacheTest, StoresFromAnotherThreadWhileTheMainThreadReads) {
    constexpr int kNames = 40;
    std::thread indexer([] {
        for (int i = 0; i < kNames; ++i) {
            TextImageCache::store("App " + std::to_string(i), TextImageCache::Apps,
                                  "com.example." + std::to_string(i), true);
        }
    });
    for (int i = 0; i < kNames; ++i) {
        TextImageCache::store("Node " + std::to_string(i), TextImageCache::Nodes, std::to_string(i),
                              false);
        // The other thread may not have stored this key yet, so either result is right and none is
        // checked. The call is there to read while the index is being changed.
        TextImageCache::loadImage(TextImageCache::Apps, "com.example." + std::to_string(i / 2));
        measureTextLength("Measuring on the main thread", 1.0f);
    }
    indexer.join();
    PlistValue stored = index();
    // An update lost between the two threads would leave fewer than 40 entries under a type.
    ASSERT_EQ(stored.find("Apps")->dict().size(), size_t{kNames});
    ASSERT_EQ(stored.find("Nodes")->dict().size(), size_t{kNames});
    std::set<std::string> names;
    for (const auto& [type, entries] : stored.dict()) {
        for (const auto& [key, name] : entries.dict()) {
            EXPECT_TRUE(imageExists(name.asString())) << key;
            names.insert(name.asString());
        }
    }
    // A set drops duplicates, so 80 names mean that no two of the 40 apps and 40 nodes share a
    // file.
    EXPECT_EQ(names.size(), size_t{2 * kNames});
}

// A run of names writes the index once. Until then the file on disk is the one from before
// the run, every entry it lists has its picture, and a kill would lose only unlisted pictures.
TEST_F(TextImageCacheTest, ABatchWritesTheIndexOnceAtItsEnd) {
    TextImageCache::store("Games", TextImageCache::Nodes, "Games", false);
    const PlistValue before = index();
    {
        // The batch lasts until the closing brace, and its end writes the index; the checks on the
        // final state therefore come after the scope.
        const TextImageCache::Batch batch;
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(TextImageCache::store("App " + std::to_string(i), TextImageCache::Apps,
                                              "com.example." + std::to_string(i), true));
        }
        TextImageCache::remove(TextImageCache::Nodes, "Games");
        EXPECT_EQ(index(), before);
        // The file does not list this key yet, so the entry must come from memory.
        EXPECT_TRUE(TextImageCache::loadImage(TextImageCache::Apps, "com.example.4"));
        EXPECT_EQ(TextImageCache::removeUnlistedFiles(), 0u);  // what memory lists is kept
    }
    const PlistValue after = index();
    EXPECT_EQ(after.find("Apps")->dict().size(), 5u);
    EXPECT_EQ(after.find("Nodes")->dict().size(), 0u);
    for (const auto& [key, name] : after.find("Apps")->dict())
        EXPECT_TRUE(imageExists(name.asString())) << key;
}

// The clock and the place line are replaced at every start; an unchanged text writes nothing.
TEST_F(TextImageCacheTest, ReplacingWithTheSameTextKeepsTheFileAndADifferentOneSwapsIt) {
    ASSERT_TRUE(TextImageCache::replace("Friday", TextImageCache::Date, "Weekday"));
    const std::string first = fileNameFor("Date", "Weekday");
    const std::string indexPath = joinPath(texts(), "texts.plist");
    // An equal stamp after the second replace() shows that the index was not written again, which
    // comparing its contents could not show.
    const FileStamp indexBefore = stampOf(indexPath);

    std::optional<Image> same = TextImageCache::replace("Friday", TextImageCache::Date, "Weekday");
    ASSERT_TRUE(same);
    EXPECT_EQ(fileNameFor("Date", "Weekday"), first);
    EXPECT_EQ(stampOf(indexPath), indexBefore);
    EXPECT_EQ(same->rgba, TextImageCache::picture("Friday", false).rgba);

    std::optional<Image> other =
        TextImageCache::replace("Saturday", TextImageCache::Date, "Weekday");
    ASSERT_TRUE(other);
    const std::string second = fileNameFor("Date", "Weekday");
    EXPECT_NE(second, first);
    // Unlike a second store() for the same key, a replacement also deletes the old picture.
    EXPECT_FALSE(imageExists(first));
    std::optional<Image> loaded = TextImageCache::loadImage(TextImageCache::Date, "Weekday");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->rgba, other->rgba);
    EXPECT_TRUE(logLines_.empty());
}

// Another writer of texts.plist (a restored backup, a second process) is seen at the next use.
TEST_F(TextImageCacheTest, AnIndexChangedOnDiskIsReadAgain) {
    TextImageCache::store("Chess", TextImageCache::Apps, "com.example.chess", true);
    PlistValue replaced = index();
    // Only the entry goes; the picture stays on disk. The load below fails only if the cache reads
    // the changed index instead of relying on what it remembers.
    replaced.dict()["Apps"].dict().erase("com.example.chess");
    ASSERT_TRUE(writePlistFile(joinPath(texts(), "texts.plist"), replaced));
    EXPECT_FALSE(TextImageCache::loadImage(TextImageCache::Apps, "com.example.chess"));
}

}  // namespace
}  // namespace lumora
