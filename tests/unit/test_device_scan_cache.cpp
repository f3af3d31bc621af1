#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/PropertyList.h"
#include "host/DeviceHost.h"
#include "support/TempDirectory.h"

namespace fs = std::filesystem;
using namespace lumora;

namespace {

const std::string kDemoImage = std::string(LUMORA_BUILD_RESOURCE_DIR) + "/devices/demo";

// A copy of the demo image whose files are an hour old, so that the cache may trust their
// times, and a cache file for it.
class DeviceScanCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(kDemoImage, root(), fs::copy_options::recursive);
        const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const auto& entry : fs::recursive_directory_iterator(root()))
            fs::last_write_time(entry.path(), hourAgo);
        setLogSink([](const std::string&) {});
    }
    void TearDown() override { setLogSink(nullptr); }

    std::string root() const { return temp.path() + "/image"; }
    std::string cacheFile() const { return temp.path() + "/cache/scan"; }
    std::string chessInfo() const {
        DeviceHost host(root());
        return *host.imagePath(host.applicationWithDisplayIdentifier("com.example.chess")->path +
                               "/Info.plist");
    }
    std::string chessName() const {
        return DeviceHost(root(), cacheFile())
            .applicationWithDisplayIdentifier("com.example.chess")
            ->displayName;
    }
    // Rewrites the Info.plist in place with the name, keeping its size and time when asked.
    void renameChess(const std::string& name, bool keepStamp) const {
        const std::string path = chessInfo();
        const auto time = fs::last_write_time(path);
        std::string text = *readFile(path);
        const size_t at = text.find("<string>Ch");
        ASSERT_NE(at, std::string::npos);
        text.replace(at + 8, name.size(), name);
        std::fstream(path, std::ios::in | std::ios::out) << text;
        if (keepStamp) fs::last_write_time(path, time);
    }

    test::TempDirectory temp;
};

}  // namespace

// While the Info.plist keeps its stamp the scan answers from the cache (the name read before);
// once it changes, the file is read again.
TEST_F(DeviceScanCacheTest, AChangedInfoPlistIsReadAgain) {
    ASSERT_EQ(chessName(), "Chess");
    renameChess("Chest", true);
    EXPECT_EQ(chessName(), "Chess");
    renameChess("Chase", false);
    EXPECT_EQ(chessName(), "Chase");
    EXPECT_EQ(chessName(), "Chase");
}

// A cache file that is not whole or not this image's is ignored and written anew.
TEST_F(DeviceScanCacheTest, ADamagedCacheFileIsIgnored) {
    const std::vector<HostApp> uncached = DeviceHost(root()).allApplications();
    DeviceHost(root(), cacheFile());
    const std::string written = *readFile(cacheFile());
    renameChess("Chest", true);  // only a cache that is believed still says "Chess"
    struct Damage {
        const char* what;
        std::string text;
    };
    std::string flipped = written;
    const size_t chess = flipped.find("\tChess\n");
    ASSERT_NE(chess, std::string::npos);
    flipped[chess + 1] = 'c';  // still well formed: only the sum shows it
    const Damage damages[] = {{"cut short", written.substr(0, written.size() / 2)},
                              {"a byte changed", flipped},
                              {"empty", ""},
                              {"not a cache", "<plist/>\n"}};
    for (const Damage& damage : damages) {
        std::ofstream(cacheFile(), std::ios::trunc) << damage.text;
        const std::vector<HostApp> apps = DeviceHost(root(), cacheFile()).allApplications();
        ASSERT_EQ(apps.size(), uncached.size()) << damage.what;
        for (size_t n = 0; n < apps.size(); ++n) {
            EXPECT_EQ(apps[n].bundleIdentifier, uncached[n].bundleIdentifier) << damage.what;
            EXPECT_EQ(apps[n].path, uncached[n].path) << damage.what;
        }
        EXPECT_EQ(chessName(), "Chest") << damage.what;
        EXPECT_NE(*readFile(cacheFile()), damage.text) << damage.what;
    }
}

// A bundle or Info.plist replaced by a link out of the image after it was cached is not read.
TEST_F(DeviceScanCacheTest, LinksOutMadeAfterTheScanAreRefused) {
    test::TempDirectory outside;
    const std::string info = chessInfo();
    const std::string bundle = fs::path(info).parent_path().string();
    fs::copy(bundle, outside.file("Stolen.app"), fs::copy_options::recursive);
    ASSERT_TRUE(
        writePlistFile(outside.file("Stolen.app/Info.plist"),
                       PlistValue(PlistDict{{"CFBundleIdentifier", "com.example.stolen"}})));
    ASSERT_TRUE(
        DeviceHost(root(), cacheFile()).applicationWithDisplayIdentifier("com.example.chess"));

    fs::remove(info);
    fs::create_symlink(outside.file("Stolen.app/Info.plist"), info);
    EXPECT_FALSE(
        DeviceHost(root(), cacheFile()).applicationWithDisplayIdentifier("com.example.chess"));
    EXPECT_FALSE(
        DeviceHost(root(), cacheFile()).applicationWithDisplayIdentifier("com.example.stolen"));

    fs::remove_all(bundle);
    fs::create_directory_symlink(outside.file("Stolen.app"), bundle);
    EXPECT_FALSE(
        DeviceHost(root(), cacheFile()).applicationWithDisplayIdentifier("com.example.stolen"));
}
