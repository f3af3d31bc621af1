/*
 * Starts reading PNG files ahead of use and checks when ImagePrefetch hands a picture over and
 * when it gives nothing, so that the caller reads the file itself. start() takes the requests,
 * take() or takeAlpha() removes one, and discard() drops the rest. The prefetcher and the
 * readsDone counter outlive a single test, so the fixture zeroes the counter before each test and
 * empties the prefetcher after it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/ImagePrefetch.h"
#include "base/Png.h"
#include "support/TempDirectory.h"

using namespace lumora;

namespace {

Image filled(int width, int height, uint8_t red) {
    Image image(width, height);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = red;
        image.rgba[i + 3] = 255;
    }
    return image;
}

std::atomic<int> readsDone{0};

// Counts after the read, even a failed one, so once the count is reached the test may change the
// file without the reader seeing the change.
std::optional<Image> countedRead(const std::string& path) {
    std::optional<Image> image = readPngFile(path);
    ++readsDone;
    return image;
}

// Polls for at least two seconds in all, then fails rather than hang.
void waitForReads(int count) {
    for (int i = 0; i < 2000 && readsDone < count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GE(readsDone.load(), count);
}

class ImagePrefetchTest : public ::testing::Test {
protected:
    void SetUp() override { readsDone = 0; }
    // TearDown runs before the fixture's members are destroyed, so the prefetcher is emptied while
    // the directory still exists.
    void TearDown() override { ImagePrefetch::discard(); }
    test::TempDirectory directory;
};

TEST_F(ImagePrefetchTest, APrefetchedPictureIsTakenOnceThenTheFileIsReadAgain) {
    const std::string path = directory.file("a.png");
    ASSERT_TRUE(writePng(path, filled(3, 2, 200)));
    ImagePrefetch::start({{path}, {path}});  // a duplicate is read once
    EXPECT_EQ(ImagePrefetch::pending(), 1u);

    // Nothing waits for the read here, so take() may not give up merely because the picture is not
    // ready yet.
    std::optional<Image> taken = ImagePrefetch::take(path);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->rgba, filled(3, 2, 200).rgba);
    EXPECT_EQ(ImagePrefetch::pending(), 0u);
    EXPECT_FALSE(ImagePrefetch::take(path));
    ASSERT_TRUE(readPng(path));  // from the file
}

// An alpha-only picture is taken as its alpha alone; asked for as the other kind, either
// picture is read from its file instead.
TEST_F(ImagePrefetchTest, AnAlphaOnlyPictureIsTakenAsItsAlpha) {
    Image picture = filled(3, 1, 40);
    // The alphas 10, 20 and 30 differ from each other and from the red of 40, so a wrong channel
    // or order would show.
    for (size_t i = 0; i < 3; ++i) picture.rgba[4 * i + 3] = static_cast<uint8_t>(10 * (i + 1));
    const std::string mask = directory.file("mask.png");
    const std::string whole = directory.file("whole.png");
    ASSERT_TRUE(writePng(mask, picture));
    ASSERT_TRUE(writePng(whole, picture));
    ImagePrefetch::start({{mask, countedRead, true}, {whole, countedRead}});
    waitForReads(2);

    const std::vector<uint8_t> alpha = {10, 20, 30};
    std::optional<AlphaImage> taken = ImagePrefetch::takeAlpha(mask);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->width, 3);
    EXPECT_EQ(taken->alpha, alpha);
    // The refused picture is used up all the same: nothing is pending afterwards.
    EXPECT_FALSE(ImagePrefetch::takeAlpha(whole)) << "prefetched whole";
    EXPECT_EQ(ImagePrefetch::pending(), 0u);
    std::optional<AlphaImage> fromFile = readPngAlpha(whole);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->alpha, alpha);
}

TEST_F(ImagePrefetchTest, AFileChangedAfterItsDecodingIsReadAfresh) {
    const std::string replaced = directory.file("replaced.png");
    const std::string removed = directory.file("removed.png");
    ASSERT_TRUE(writePng(replaced, filled(2, 2, 10)));
    ASSERT_TRUE(writePng(removed, filled(2, 2, 20)));
    ImagePrefetch::start({{replaced, countedRead}, {removed, countedRead}});
    // Without this wait the files could change before they are read, and no outdated picture would
    // be there to refuse.
    waitForReads(2);

    ASSERT_TRUE(writePng(replaced, filled(2, 2, 99)));  // a new file by rename
    ASSERT_EQ(std::remove(removed.c_str()), 0);
    EXPECT_FALSE(ImagePrefetch::take(replaced));
    EXPECT_FALSE(ImagePrefetch::take(removed));
    std::optional<Image> read = readPng(replaced);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->rgba[0], 99);
}

TEST_F(ImagePrefetchTest, MissingAndBadFilesAndDiscardedPicturesAreNotTaken) {
    const std::string missing = directory.file("missing.png");
    const std::string bad = directory.file("bad.png");
    const std::string untaken = directory.file("untaken.png");
    ASSERT_TRUE(writeFileAtomically(bad, "not a picture"));
    ASSERT_TRUE(writePng(untaken, filled(1, 1, 1)));
    ImagePrefetch::start({{missing}, {bad}, {untaken}});
    EXPECT_FALSE(ImagePrefetch::take(missing));
    EXPECT_FALSE(ImagePrefetch::take(bad));

    // The untaken picture may still be in the middle of its read; discarding must leave nothing
    // pending either way, and its file, though valid, is no longer offered.
    ImagePrefetch::discard();
    EXPECT_EQ(ImagePrefetch::pending(), 0u);
    EXPECT_FALSE(ImagePrefetch::take(untaken));
}

}  // namespace
