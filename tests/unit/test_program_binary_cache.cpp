/*
 * Checks a store on disk that holds one file per pair of program sources and driver, written by
 * keep and looked up by find, with a missing or unusable file giving nullopt. A second cache
 * object on the same directory plays a later run, since the two share nothing but the files.
 * Removal of old or surplus files happens at an object's first keep, so the tests prepare files
 * through one object and let a new one tidy them. File times stand for the last use.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <optional>
#include <string>

#include "base/FileUtil.h"
#include "base/ProgramBinaryCache.h"
#include "support/TempDirectory.h"

using namespace lumora;

namespace {

const ProgramKey kKey{"vertex\nvoid main() {}\nfragment\nvoid main() {}", "Mesa\nllvmpipe\n22.3"};
// The explicit length carries the zero byte along; built from a plain C string, the bytes would
// end after the first one.
const ProgramBinary kBinary{0x8741, std::string("\x01\x00\x02 binary", 9)};

bool sameBinary(const std::optional<ProgramBinary>& found, const ProgramBinary& binary) {
    return found && found->format == binary.format && found->bytes == binary.bytes;
}

// Swaps the closing brace of the sources for the number, so the keys differ in one character but
// have equal length. The size limit test relies on this to count in whole files.
ProgramKey numberedKey(char number) {
    ProgramKey key = kKey;
    key.sources.back() = number;
    return key;
}

// Sets access and modification time alike, so the file's age is the same whichever of them is
// read.
void lastUsedDaysAgo(const std::string& path, int days) {
    const timespec then{std::time(nullptr) - days * 86400L, 0};
    const timespec times[2] = {then, then};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

}  // namespace

TEST(ProgramBinaryCache, KeepsABinaryForItsSourcesAndDriverOnly) {
    const test::TempDirectory temp;
    // Neither directory level exists yet, so the first lookup must take a missing directory as a
    // plain miss.
    ProgramBinaryCache cache(temp.file("programs/nested"));
    EXPECT_EQ(cache.find(kKey), std::nullopt);
    ASSERT_TRUE(cache.keep(kKey, kBinary)) << "the directory is made on the first write";
    EXPECT_TRUE(sameBinary(cache.find(kKey), kBinary));
    EXPECT_TRUE(sameBinary(ProgramBinaryCache(temp.file("programs/nested")).find(kKey), kBinary))
        << "kept for the next run";

    ProgramKey otherDriver = kKey;
    otherDriver.driver += ".1";
    EXPECT_NE(cache.pathFor(otherDriver), cache.pathFor(kKey));
    EXPECT_EQ(cache.find(otherDriver), std::nullopt);
    const ProgramBinary other{0x8741, "made by the other driver"};
    ASSERT_TRUE(cache.keep(otherDriver, other));
    EXPECT_TRUE(sameBinary(cache.find(otherDriver), other));
    EXPECT_TRUE(sameBinary(cache.find(kKey), kBinary)) << "each driver keeps its own";

    ProgramKey otherSources = kKey;
    // One added space is enough for another path: sources are compared as text, not by meaning.
    otherSources.sources += " ";
    EXPECT_NE(cache.pathFor(otherSources), cache.pathFor(kKey));
    EXPECT_EQ(cache.find(otherSources), std::nullopt);
    EXPECT_FALSE(cache.keep(kKey, ProgramBinary{0x8741, ""})) << "an empty binary is no program";
}

TEST(ProgramBinaryCache, DamagedOrForeignFilesAreMisses) {
    const test::TempDirectory temp;
    ProgramBinaryCache cache(temp.path());
    ASSERT_TRUE(cache.keep(kKey, kBinary));
    const std::string path = cache.pathFor(kKey);
    const std::string whole = *readFile(path);
    // The replacement header "LUMORA-PROGRAM 2\n" has 17 bytes, as many as substr(17) drops, so
    // that file keeps its length and cannot be refused for its size.
    const std::string cases[] = {
        whole.substr(0, whole.size() - 1),  // cut short
        whole + "x",                        // longer than its lengths say
        "LUMORA-PROGRAM 2\n" + whole.substr(17),
        whole.substr(0, 10),
        "",
    };
    for (const std::string& bytes : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(cache.find(kKey), std::nullopt) << bytes.size() << " bytes";
    }
    // A key whose hash another's shares finds that one's file: the key in it decides.
    ProgramKey other = kKey;
    other.sources.back() = '!';
    ASSERT_TRUE(cache.keep(other, kBinary));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << *readFile(cache.pathFor(other));
    EXPECT_EQ(cache.find(kKey), std::nullopt);
}

TEST(ProgramBinaryCache, AnUnwritableDirectoryKeepsNothingAndFindsNothing) {
    const test::TempDirectory temp;
    // A plain file in the place of a parent directory makes creation fail even for root, whom
    // permission bits would not stop.
    std::ofstream(temp.file("file")) << "not a directory";
    ProgramBinaryCache cache(temp.file("file/programs"));
    EXPECT_FALSE(cache.keep(kKey, kBinary));
    EXPECT_EQ(cache.find(kKey), std::nullopt);
}

TEST(ProgramBinaryCache, TheFirstKeepOfARunRemovesFilesLongUnused) {
    const test::TempDirectory temp;
    ProgramBinaryCache earlier(temp.path());
    ASSERT_TRUE(earlier.keep(numberedKey('1'), kBinary));
    ASSERT_TRUE(earlier.keep(numberedKey('2'), kBinary));
    const std::string unused = earlier.pathFor(numberedKey('1'));
    const std::string found = earlier.pathFor(numberedKey('2'));
    const std::string foreign = temp.file("0123456789abcdef.txt");
    std::ofstream(foreign) << "not one of the cache's";
    for (const std::string& path : {unused, found, foreign}) lastUsedDaysAgo(path, 40);

    // The earlier object has already had its first keep, so a new one is needed for the next
    // tidying.
    ProgramBinaryCache cache(temp.path());
    // This lookup has to come before the keep: it renews the file's last use, and without that the
    // 40-day-old file would go along with the unused one.
    ASSERT_TRUE(sameBinary(cache.find(numberedKey('2')), kBinary)) << "found, so used now";
    ASSERT_TRUE(cache.keep(numberedKey('3'), kBinary));
    EXPECT_FALSE(fileExists(unused));
    EXPECT_TRUE(fileExists(found));
    EXPECT_TRUE(fileExists(foreign)) << "only the cache's own files go";
    EXPECT_TRUE(fileExists(cache.pathFor(numberedKey('3'))));

    // The file is past the age limit again, but this object has already tidied, so its second keep
    // leaves the file alone.
    lastUsedDaysAgo(found, 40);
    ASSERT_TRUE(cache.keep(numberedKey('4'), kBinary));
    EXPECT_TRUE(fileExists(found)) << "tidied once a run";
}

TEST(ProgramBinaryCache, OverItsSizeTheLeastRecentlyUsedGo) {
    const test::TempDirectory temp;
    ProgramBinaryCache earlier(temp.path());
    for (const char number : {'1', '2', '3'}) {
        ASSERT_TRUE(earlier.keep(numberedKey(number), kBinary));
        // The character difference gives the days: '4' - '1' is 3, '4' - '2' is 2, '4' - '3' is 1.
        // All lie well under the 30-day limit below, so age alone removes none of them.
        lastUsedDaysAgo(earlier.pathFor(numberedKey(number)), '4' - number);  // 1 the oldest
    }
    struct stat info {};
    ASSERT_EQ(stat(earlier.pathFor(numberedKey('1')).c_str(), &info), 0);
    const uint64_t fileBytes = uint64_t(info.st_size);

    // Room for three files of equal size: the fourth keep goes over by one file, and dropping
    // number 1, the oldest, is enough.
    ProgramBinaryCache cache(temp.path(), {.maxUnusedDays = 30, .maxTotalBytes = 3 * fileBytes});
    ASSERT_TRUE(cache.keep(numberedKey('4'), kBinary));
    EXPECT_FALSE(fileExists(cache.pathFor(numberedKey('1'))));
    for (const char number : {'2', '3', '4'})
        EXPECT_TRUE(fileExists(cache.pathFor(numberedKey(number)))) << number;

    // One byte is less than a single file, so the limit cannot be met. The file just written is
    // spared all the same, or keep would report success for a binary that find then misses.
    ProgramBinaryCache tiny(temp.path(), {.maxUnusedDays = 30, .maxTotalBytes = 1});
    ASSERT_TRUE(tiny.keep(numberedKey('5'), kBinary));
    EXPECT_TRUE(sameBinary(tiny.find(numberedKey('5')), kBinary)) << "the file just kept stays";
    EXPECT_FALSE(fileExists(cache.pathFor(numberedKey('4'))));
}
