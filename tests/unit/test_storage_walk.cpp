/*
 * Tests the storage figures in three layers, using real files of known size in temporary
 * directories. The folder walk adds up file sizes and must go on past links, vanished folders and
 * unreadable ones. The quantities turn byte counts into gigabytes and pieces of the bar. The
 * measurement runs the walks on its own thread and combines them with the size and free space of
 * the file system, so the tests start it, join it and then read the result.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/DataDirectory.h"
#include "support/TempDirectory.h"
#include "tabmodel/StorageMeasure.h"
#include "tabmodel/StorageWalk.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& path, size_t count) {
    // The parent folders are created first because an output stream creates a file but no
    // directory, and would fail silently here.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(count, 'x');
}

TEST(StorageWalk, AddsUpTheFilesOfNestedDirectories) {
    test::TempDirectory root;
    writeBytes(fs::path(root.path()) / "a.bin", 100);
    writeBytes(fs::path(root.path()) / "deep/er/b.bin", 250);
    writeBytes(fs::path(root.path()) / "deep/c.bin", 7);
    fs::create_directories(fs::path(root.path()) / "empty");
    const StorageWalkResult result = walkFolderSize(root.path());
    // 100 + 250 + 7 = 357. Folders count neither as bytes nor as files, so "empty" leaves no
    // trace.
    EXPECT_EQ(result.bytes, 357u);
    EXPECT_EQ(result.files, 3u);
    EXPECT_EQ(result.skipped, 0u);
    EXPECT_FALSE(result.stopped);
}

TEST(StorageWalk, FollowsNoSymbolicLinkSoALoopEnds) {
    test::TempDirectory root;
    const fs::path base(root.path());
    writeBytes(base / "inner/data.bin", 1000);
    // The link leads from a subfolder back to the root, so a walk that followed it would go round
    // and round.
    fs::create_directory_symlink(base, base / "inner/loop");          // back to the top
    fs::create_symlink(base / "inner/data.bin", base / "alias.bin");  // a file counted once
    const StorageWalkResult result = walkFolderSize(root.path());
    // The links count as themselves (their target path's length), never as their targets.
    const auto linkBytes =
        uint64_t(base.string().size() + (base / "inner/data.bin").string().size());
    EXPECT_EQ(result.bytes, 1000u + linkBytes);
    // The data file and the two links are counted as one file apiece.
    EXPECT_EQ(result.files, 3u);
}

TEST(StorageWalk, GoesOnWhenADirectoryVanishesMidWalk) {
    test::TempDirectory root;
    const fs::path base(root.path());
    writeBytes(base / "first.bin", 10);
    writeBytes(base / "gone/x.bin", 500);
    writeBytes(base / "gone/deeper/y.bin", 500);
    writeBytes(base / "kept/z.bin", 30);
    // The top level is listed before any folder is entered: "first.bin" is counted while
    // "gone" still waits, and "gone" is deleted then.
    bool removed = false;
    const StorageWalkResult result = walkFolderSize(root.path(), [&](uint64_t) {
        // The deletion happens at the first progress call alone. Returning true below tells the
        // walk to go on.
        if (!removed) fs::remove_all(base / "gone");
        removed = true;
        return true;
    });
    // 10 + 30 = 40: the 1000 bytes under "gone" are missing from the sum, and the walk still
    // reaches "kept".
    EXPECT_EQ(result.bytes, 40u);
    EXPECT_EQ(result.files, 2u);
}

TEST(StorageWalk, StopsWhenAskedAndReportsAMissingRoot) {
    test::TempDirectory root;
    for (int i = 0; i < 5; ++i) writeBytes(fs::path(root.path()) / std::to_string(i), 1);
    // The callback is asked after a file has been counted, so a walk refused at once still reports
    // one file of the five.
    const StorageWalkResult stopped = walkFolderSize(root.path(), [](uint64_t) { return false; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.files, 1u);

    const StorageWalkResult missing = walkFolderSize(root.file("nothing-here"));
    EXPECT_EQ(missing.bytes, 0u);
    // A root that is not there counts as one skipped entry and does not throw.
    EXPECT_EQ(missing.skipped, 1u);
}

TEST(StorageWalk, UnreadableDirectoryIsSkippedAndTheRestCounted) {
    // Root can read a directory whatever its permission bits say, so the case cannot be set up for
    // that user.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    test::TempDirectory root;
    const fs::path base(root.path());
    writeBytes(base / "open/a.bin", 20);
    writeBytes(base / "closed/b.bin", 999);
    fs::permissions(base / "closed", fs::perms::none);
    const StorageWalkResult result = walkFolderSize(root.path());
    // The permissions come back before the checks, so the temporary directory can be deleted even
    // when one fails.
    fs::permissions(base / "closed", fs::perms::owner_all);
    EXPECT_EQ(result.bytes, 20u);
    EXPECT_EQ(result.skipped, 1u);
}

TEST(StorageQuantities, GigabytesCountWholeMebibytes) {
    // The count is cut to whole mebibytes before it is divided by 1024. One byte short of a
    // mebibyte is therefore 0, and 3 * 2^29 bytes are 1536 mebibytes, or 1.5.
    EXPECT_EQ(StorageQuantities::gigabytes((uint64_t(1) << 20) - 1), 0.0f);
    EXPECT_EQ(StorageQuantities::gigabytes(uint64_t(3) << 29), 1.5f);
}

TEST(StorageQuantities, PiecesSplitTheBarInOrder) {
    StorageQuantities q;
    q.totalBytes = uint64_t(16) << 30;
    q.musicBytes = uint64_t(4) << 30;
    q.photoBytes = uint64_t(2) << 30;
    q.appsBytes = uint64_t(1) << 30;
    q.freeBytes = uint64_t(8) << 30;
    q.recompute();
    // Other is what remains: 16 - 8 free - 4 - 2 - 1 = 1 gibibyte.
    EXPECT_EQ(q.otherBytes, uint64_t(1) << 30);
    const auto pieces = q.barPieces();
    ASSERT_EQ(pieces.size(), 5u);
    const int objects[] = {11, 13, 8, 12, 10};
    // The bar is 20 long, so a gibibyte of the 16 takes 1.25. Music ends at 5, photos at 7.5, the
    // next two pieces take 1.25 apiece, and the free space fills the second half.
    const float ends[] = {5, 7.5f, 8.75f, 10, 20};
    float start = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].object, objects[i]);
        // A piece starts where the one before it ended, so the bar has no gap or overlap.
        EXPECT_FLOAT_EQ(pieces[i].start, start);
        EXPECT_FLOAT_EQ(pieces[i].end, ends[i]);
        start = pieces[i].end;
    }
}

TEST(StorageQuantities, NoTotalDrawsNoPiecesAndOtherNeverWraps) {
    StorageQuantities q;
    // Without a total there is nothing to divide by, so the bar stays empty.
    EXPECT_TRUE(q.barPieces().empty());
    q.totalBytes = 100;
    q.freeBytes = 90;
    q.musicBytes = 50;  // more than the partition leaves: other stays 0
    // 90 + 50 exceeds the total of 100. The counts are unsigned, so a plain subtraction would wrap
    // to a huge number.
    q.recompute();
    EXPECT_EQ(q.otherBytes, 0u);
}

TEST(StorageMeasure, MeasuresTheThreeDirectoriesOnItsThread) {
    test::TempDirectory root;
    const fs::path base(root.path());
    writeBytes(base / "music/song", 3000);
    writeBytes(base / "photos/a/b.jpg", 2000);
    writeBytes(base / "apps/One.app/one", 1000);
    // The arguments are the file system's path, the music, photo and app directories, and an
    // optional declared space. It is left out here, so the total and free space come from the file
    // system holding the temporary directory.
    StorageMeasure measure({root.path(),
                            {(base / "music").string()},
                            {(base / "photos").string()},
                            {(base / "apps").string()},
                            {}});
    measure.start();
    // The walks run on another thread, so the result is complete only after the join.
    measure.join();
    EXPECT_FALSE(measure.determining());
    const StorageQuantities q = measure.quantities();
    EXPECT_GT(q.totalBytes, 0u);
    EXPECT_EQ(q.musicBytes, 3000u);
    EXPECT_EQ(q.photoBytes, 2000u);
    EXPECT_EQ(q.appsBytes, 1000u);
    // 3000 + 2000 + 1000 = 6000 bytes were found. The total and free space differ between
    // machines, so the expected value is built from the measured ones.
    EXPECT_EQ(q.otherBytes, q.totalBytes - q.freeBytes - 6000u);
}

TEST(StorageMeasure, AMissingFileSystemLeavesEverythingZeroAndSaysSo) {
    test::TempDirectory root;
    const std::string missing = root.file("var/mobile/");
    test::LogCapture log;
    StorageMeasure measure({missing, {missing}, {missing}, {missing}, {}});
    measure.start();
    measure.join();
    EXPECT_EQ(measure.quantities().totalBytes, 0u);
    // The one line is about the file system. The three walks of the same missing path add no lines
    // of their own.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Lumora: " + missing + " is missing");
}

}  // namespace
}  // namespace lumora

namespace lumora {
namespace {

TEST(StorageMeasure, ADeclaredSpaceAnswersForTheFileSystemAndTheWalksStillCount) {
    test::TempDirectory root;
    const fs::path base(root.path());
    writeBytes(base / "music/song", 3000);
    writeBytes(base / "photos/one.jpg", 100);
    writeBytes(base / "videos/two.mov", 20);
    // This path does not exist, and without a declared space it would be reported as in the test
    // above.
    const std::string missing = root.file("no-such-partition/");
    test::LogCapture log;
    StorageMeasure measure({missing,
                            {(base / "music").string()},
                            {(base / "photos").string(), (base / "videos").string()},
                            {root.file("no-apps")},
                            FileSystemSpace{uint64_t(16) << 30, uint64_t(8) << 30}});
    measure.start();
    measure.join();
    const StorageQuantities q = measure.quantities();
    EXPECT_EQ(q.totalBytes, uint64_t(16) << 30);
    EXPECT_EQ(q.freeBytes, uint64_t(8) << 30);
    EXPECT_EQ(q.musicBytes, 3000u);
    // Photos and videos are separate directories but share one figure, 100 + 20.
    EXPECT_EQ(q.photoBytes, 120u);
    EXPECT_EQ(q.appsBytes, 0u);
    // 16 - 8 = 8 gibibytes are in use, less the 3000 + 120 bytes that the walks found.
    EXPECT_EQ(q.otherBytes, (uint64_t(8) << 30) - 3120u);
    EXPECT_FLOAT_EQ(q.totalGB, 16.0f);
    // With the space declared, neither the missing partition nor the missing app directory is
    // worth a log line.
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace lumora
