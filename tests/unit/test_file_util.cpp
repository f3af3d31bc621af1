/*
 * Runs the file helpers against the real file system, in temporary directories. Failures are
 * provoked with means the kernel offers, such as a file size limit, a FIFO, links and directories
 * in the way. The tests then check the return value, in the reading tests errno as well, and often
 * the directory's listing, which shows whether a temporary was left behind or a wrong file
 * removed.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "base/FileUtil.h"
#include "support/TempDirectory.h"

using namespace lumora;

namespace {

// Lets a test make writes past `bytes` fail with EFBIG, which works even as root.
class FileSizeLimit {
public:
    // Going over the limit raises SIGXFSZ, which by default ends the process. It is ignored before
    // the limit drops, so that write returns an error instead. Only the soft limit changes, which
    // lets the destructor raise it again without privileges.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undoes the constructor in reverse: the limit goes up before the old handler returns, so no
    // write can meet the low limit with the signal active. Both settings belong to the whole
    // process, so an object should live only as long as the write under test.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace

TEST(FileUtil, AtomicWriteReplacesAndKeepsTheMode) {
    test::TempDirectory directory;
    std::string path = directory.file("settings.plist");
    ASSERT_TRUE(writeFileAtomically(path, "first"));
    // A mode set by hand between the writes. The second write must carry it over to the new
    // contents rather than fall back to the mode of a newly made file.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(writeFileAtomically(path, "second"));
    EXPECT_EQ(readFile(path), "second");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(directory.entries(), std::vector<std::string>{"settings.plist"});
}

TEST(FileUtil, FailedWriteLeavesOldFileAndNoTemporary) {
    test::TempDirectory directory;
    std::string path = directory.file("icons.plist");
    ASSERT_TRUE(writeFileAtomically(path, "old contents"));
    {
        // The 12 bytes of the old contents were written before the limit applies. Of the 4096 new
        // ones only 16 fit, so the write fails partway, after some data has gone out. The inner
        // scope lifts the limit before the checks.
        FileSizeLimit limit(16);
        EXPECT_FALSE(writeFileAtomically(path, std::string(4096, 'x')));
    }
    EXPECT_EQ(readFile(path), "old contents");
    EXPECT_EQ(directory.entries(), std::vector<std::string>{"icons.plist"});
}

TEST(FileUtil, WriteOverDirectoryOrIntoMissingDirectoryFails) {
    test::TempDirectory directory;
    ASSERT_TRUE(createDirectories(directory.file("Texts/inner")));
    // A file cannot take the place of a directory, and what is inside the directory must survive
    // the attempt.
    EXPECT_FALSE(writeFileAtomically(directory.file("Texts"), "bytes"));
    EXPECT_TRUE(isDirectory(directory.file("Texts/inner")));
    // Missing parents are not created by the write; callers make them first with
    // createDirectories.
    EXPECT_FALSE(writeFileAtomically(directory.file("missing/file"), "bytes"));
    EXPECT_EQ(directory.entries(), std::vector<std::string>{"Texts"});
    EXPECT_FALSE(readFile(directory.file("Texts")));
    EXPECT_FALSE(readFile(directory.file("missing/file")));
}

TEST(FileUtil, ReadsOnlyRegularFilesWithinTheLimit) {
    test::TempDirectory directory;
    const std::string file = directory.file("file");
    std::ofstream(file) << std::string(100, 'x');
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a
    // readFile that did not guard against this would hang instead of failing.
    ASSERT_EQ(::mkfifo(directory.file("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", directory.file("zero").c_str()), 0);
    ASSERT_EQ(::symlink(file.c_str(), directory.file("link").c_str()), 0);
    // The limit is inclusive: 100 bytes pass at 100 and fail at 99. Links are followed and judged
    // by their target, so the one to a regular file reads, while the one to /dev/zero, which never
    // ends, gives EINVAL.
    const struct {
        const char* name;
        size_t limit;
        int error;  // 0: read whole
    } cases[] = {
        {"file", 100, 0},         {"link", kDefaultMaxFileBytes, 0},
        {"file", 99, EFBIG},      {"fifo", 100, EINVAL},
        {"zero", 100, EINVAL},    {".", 100, EISDIR},
        {"missing", 100, ENOENT},
    };
    for (const auto& c : cases) {
        // Cleared first because a successful call need not reset errno, and the table expects 0
        // after a read that succeeds.
        errno = 0;
        std::optional<std::string> bytes = readFile(directory.file(c.name), c.limit);
        EXPECT_EQ(bytes.has_value(), c.error == 0) << c.name;
        EXPECT_EQ(errno, c.error) << c.name;
        if (bytes) {
            EXPECT_EQ(bytes->size(), 100u);
        }
    }
}

// The buffer is sized from the file's length; a file whose length says nothing (procfs gives
// 0) still reads whole; a reader of pieces sees every byte once, or stops the read.
TEST(FileUtil, ReadsWholeWhateverTheLengthSays) {
    test::TempDirectory directory;
    std::string large(300000, '\0');
    // The pattern repeats every 251 bytes, a prime, so it does not line up with buffers sized in
    // powers of two. A piece that was lost, doubled or swapped would change the contents.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 % 251);
    std::ofstream(directory.file("large"), std::ios::binary) << large;
    std::ofstream(directory.file("empty")).close();
    EXPECT_EQ(readFile(directory.file("large")), large);
    EXPECT_EQ(readFile(directory.file("empty")), "");
    struct Pieces : FilePieces {
        void begin(size_t size) override { expected = size; }
        bool take(const uint8_t* bytes, size_t count) override {
            seen.append(reinterpret_cast<const char*>(bytes), count);
            // Returning false stops the read. With stopAfter at SIZE_MAX that does not happen;
            // with 1, the first piece with any bytes is also the last.
            return seen.size() < stopAfter;
        }
        size_t expected = 0, stopAfter = SIZE_MAX;
        std::string seen;
    } pieces;
    EXPECT_TRUE(readFileInPieces(directory.file("large"), kDefaultMaxFileBytes, pieces));
    EXPECT_EQ(pieces.expected, large.size());
    EXPECT_EQ(pieces.seen, large);
    // take compares the running total with stopAfter, so the bytes of the first pass must be
    // cleared.
    pieces.seen.clear();
    pieces.stopAfter = 1;
    errno = 0;
    EXPECT_FALSE(readFileInPieces(directory.file("large"), kDefaultMaxFileBytes, pieces));
    EXPECT_EQ(errno, ECANCELED);
    EXPECT_LT(pieces.seen.size(), large.size()) << "no piece after the sink said stop";

    const std::optional<std::string> status = readFile("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->rfind("Name:", 0), 0u);
    EXPECT_NE(status->find("VmRSS:"), std::string::npos);  // past the first line
    errno = 0;
    // The reported length of 0 passes any check made up front, so the limit has to be enforced on
    // the bytes as they arrive.
    EXPECT_FALSE(readFile("/proc/self/status", 16));  // longer than the limit once read
    EXPECT_EQ(errno, EFBIG);
}

// Only temporaries of the kinds of file the program writes go: a user's ".notes.backup" has
// the same shape as ".notes.XXXXXX" and stays.
TEST(FileUtil, InterruptedWritesAreRemovedAndNothingElse) {
    test::TempDirectory directory;
    // The first four match: a leading dot, a name with a known ending, a dot and six letters or
    // digits. The others each miss something: ".dock.plist.a1B2c" has five characters at the end,
    // ".x.a1B2c!" has a "!", ".plist.a1B2c3" has no name before the ending, and
    // ".report.pdf.a1B2c3" is of a kind the program does not write.
    for (const char* name :
         {".icons.plist.a1B2c3", ".texts.plist.ZZZZZZ", ".Sheet.ktx.q9Q9q9", ".a.png.000000",
          "icons.plist", ".hidden", "notes.a1B2c3", ".x.a1B2c!", ".dock.plist.a1B2c",
          ".notes.backup", ".plist.a1B2c3", ".report.pdf.a1B2c3"}) {
        std::ofstream(directory.file(name)) << "x";
    }
    // Has the name of a temporary but is a directory, so it stays.
    ASSERT_TRUE(createDirectories(directory.file(".folder.plist.a1B2c3")));
    EXPECT_EQ(removeInterruptedWrites(directory.path()), 4u);
    EXPECT_EQ(directory.entries(),
              (std::vector<std::string>{".dock.plist.a1B2c", ".folder.plist.a1B2c3", ".hidden",
                                        ".notes.backup", ".plist.a1B2c3", ".report.pdf.a1B2c3",
                                        ".x.a1B2c!", "icons.plist", "notes.a1B2c3"}));
}

// A folder that is a link is not tidied: what it leads to is not the program's.
TEST(FileUtil, InterruptedWritesAreNotRemovedThroughALink) {
    test::TempDirectory directory, outside;
    std::ofstream(outside.file(".icons.plist.a1B2c3")) << "x";
    std::filesystem::create_directory_symlink(outside.path(), directory.file("linked"));
    // The file behind the link would match by name, so a count of 0 shows that the link itself was
    // refused.
    EXPECT_EQ(removeInterruptedWrites(directory.file("linked")), 0u);
    EXPECT_EQ(outside.entries(), std::vector<std::string>{".icons.plist.a1B2c3"});
}

TEST(FileUtil, JoinPathUsesOneSeparator) {
    struct Case {
        const char* directory;
        const char* name;
        const char* joined;
    };
    // A separator on both sides collapses to one. An empty directory adds none, so "b" stays
    // relative instead of becoming "/b", and an empty name leaves no trailing slash.
    for (const Case& c : {Case{"/a", "b", "/a/b"}, Case{"/a/", "b", "/a/b"},
                          Case{"/a/", "/b", "/a/b"}, Case{"", "b", "b"}, Case{"/a", "", "/a"}}) {
        EXPECT_EQ(joinPath(c.directory, c.name), c.joined) << c.directory << " + " << c.name;
    }
}
