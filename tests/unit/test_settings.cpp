/*
 * Checks how the settings are loaded from a property list, merged with the defaults and
 * overridden, and that the offline options cover each service address. The fixture redirects the
 * process-wide paths to a temporary directory, so a test prepares the file there first, then calls
 * load, then compares the values in memory with those on disk. The last test uses no fixture: it
 * runs the shell script and compares the keys it prints with the defaults.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/Settings.h"
#include "support/TempDirectory.h"

using namespace lumora;

namespace {

// Points the data directory at a fresh temporary directory for one test.
class SettingsTest : public ::testing::Test {
protected:
    // Only the data directory changes; the other paths keep their saved values. The directory is
    // named here but not created, so a test that writes its own file must create it first.
    void SetUp() override {
        saved_ = Paths::current();
        PathConfig config = saved_;
        config.dataDirectory = directory_.file("data");
        Paths::set(config);
    }
    void TearDown() override {
        Paths::set(saved_);
        // Undoes the silent sink one test installs, which would otherwise stay in force for later
        // tests.
        setLogSink(nullptr);
    }
    std::string settingsPath() const { return Paths::dataPath("settings.plist"); }

    test::TempDirectory directory_;
    PathConfig saved_;
};

}  // namespace

TEST_F(SettingsTest, MissingFileIsCreatedWithTheDefaults) {
    Settings::load();
    EXPECT_EQ(readPlistFile(settingsPath()), PlistValue(Settings::defaults()));
    EXPECT_EQ(Settings::string(settings::kPackageManagerIdentifier), "com.saurik.Cydia");
}

TEST_F(SettingsTest, ValuesInTheFileWinAndMissingKeysAreAdded) {
    ASSERT_TRUE(createDirectories(Paths::dataDirectory()));
    ASSERT_TRUE(writePlistFile(settingsPath(),
                               PlistDict{{settings::kGeoLookupURL, "http://geo"}, {"Extra", 3}}));
    Settings::load();
    EXPECT_EQ(Settings::string(settings::kGeoLookupURL), "http://geo");
    EXPECT_EQ(Settings::string(settings::kWeatherFeedURL),
              "http://weather.yahooapis.com/forecastrss");

    // Reads the disk again, since the checks above would pass even if the merge had stayed in
    // memory.
    std::optional<PlistValue> written = readPlistFile(settingsPath());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->find(settings::kGeoLookupURL)->asString(), "http://geo");
    EXPECT_EQ(written->find("Extra")->asInteger(), 3);
    EXPECT_EQ(written->find(settings::kPackageManagerIdentifier)->asString(), "com.saurik.Cydia");
}

// A file the user broke while editing is not overwritten; the defaults serve meanwhile.
TEST_F(SettingsTest, UnreadableFileIsKeptAndDefaultsAreUsed) {
    ASSERT_TRUE(createDirectories(Paths::dataDirectory()));
    const std::string broken = "<plist><dict><key>GeoLookupURL</key><string>http://mine";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before load reads it.
    std::ofstream(settingsPath()) << broken;
    setLogSink([](const std::string&) {});
    Settings::load();
    EXPECT_EQ(readFile(settingsPath()), broken);
    EXPECT_EQ(Settings::string(settings::kGeoLookupURL),
              "http://query.yahooapis.com/v1/public/yql");
}

TEST_F(SettingsTest, SetStringOverridesInMemoryOnly) {
    Settings::load();
    Settings::setString(settings::kWeatherFeedURL, "http://127.0.0.1:1/feed");
    EXPECT_EQ(Settings::string(settings::kWeatherFeedURL), "http://127.0.0.1:1/feed");
    EXPECT_EQ(readPlistFile(settingsPath())->find(settings::kWeatherFeedURL)->asString(),
              "http://weather.yahooapis.com/forecastrss");
}

// The tests and benchmarks run lumora with scripts/offline-settings.sh's options: each service
// address among the defaults must be among them, moved to loopback, or a run would ask the
// public service.
TEST(OfflineSettingsTest, CloseEveryServiceAddressOfTheDefaults) {
    std::set<std::string> services;
    for (const auto& [key, value] : Settings::defaults()) {
        if (value.asString().find("://") != std::string::npos) services.insert(key);
    }
    const std::string script = LUMORA_SOURCE_RESOURCE_DIR "/../scripts/offline-settings.sh";
    std::FILE* output = popen(script.c_str(), "r");
    ASSERT_NE(output, nullptr);
    std::set<std::string> closed;
    char line[512];
    while (std::fgets(line, sizeof line, output)) {
        // fgets keeps the newline; strcspn gives its index, or the whole length when the last line
        // has none.
        const std::string word = std::string(line).substr(0, std::strcspn(line, "\n"));
        if (word == "--setting") continue;
        const size_t equals = word.find('=');
        ASSERT_NE(equals, std::string::npos) << word;
        // The address must follow the equals sign directly: with "Key=", equals is 3 and the match
        // must be at 4.
        EXPECT_EQ(word.find("http://127.0.0.1:9/", equals), equals + 1) << word;
        closed.insert(word.substr(0, equals));
    }
    // popen succeeds even when the shell can't find the script; only the exit status shows that.
    ASSERT_EQ(pclose(output), 0);
    // Two empty sets would compare equal and prove nothing.
    EXPECT_FALSE(services.empty());
    EXPECT_EQ(closed, services);
}
