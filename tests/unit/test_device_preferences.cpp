/*
 * Checks that brightness and the location services switch travel between a DeviceState and two
 * property lists kept under the root of a device image. Each test builds an image in a temporary
 * directory, calls write or readInto with its path, and then looks at the state, the files or the
 * log. readInto works on a state the caller has already filled, so the tests seed it with values
 * that tell "kept" apart from "read from the file".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/FileUtil.h"
#include "base/PropertyList.h"
#include "host/DevicePreferences.h"
#include "support/DataDirectory.h"
#include "support/TempDirectory.h"

namespace lumora {
namespace {

// The DevicePreferences constants are paths relative to the image root, so the same constant
// serves every image.
std::string prefPath(const test::TempDirectory& image, const char* file) {
    return joinPath(image.path(), file);
}

TEST(DevicePreferences, WritesBothKeysAndKeepsTheFilesOtherKeys) {
    test::TempDirectory image;
    ASSERT_TRUE(createDirectories(image.path() + "/var/mobile/Library/Preferences"));
    PlistDict existing;
    // A key that write does not manage. It has to survive, so write must merge into the file
    // rather than replace it.
    existing["SBShowBatteryPercentage"] = true;
    ASSERT_TRUE(
        writePlistFile(prefPath(image, DevicePreferences::kSpringBoard), PlistValue(existing)));
    DeviceState state;
    // 0.375 is 3/8, which float and double both hold exactly, so the double read from the file can
    // be compared with EXPECT_DOUBLE_EQ. A value such as 0.6f would widen to about 0.6000000238
    // and fail.
    state.brightness = 0.375f;
    state.locationServicesEnabled = false;
    ASSERT_TRUE(DevicePreferences::write(image.path(), state));

    auto springBoard = readPlistFile(prefPath(image, DevicePreferences::kSpringBoard));
    ASSERT_TRUE(springBoard);
    EXPECT_DOUBLE_EQ(springBoard->find("SBBacklightLevel2")->asReal(), 0.375);
    EXPECT_TRUE(springBoard->find("SBShowBatteryPercentage")->asBool());
    auto locationd = readPlistFile(prefPath(image, DevicePreferences::kLocationd));
    ASSERT_TRUE(locationd);
    EXPECT_FALSE(locationd->find("LocationServicesEnabled")->asBool(true));

    // A fresh state starts with location services on, so the false checked below can only have
    // come from the file.
    DeviceState reread;
    DevicePreferences::readInto(image.path(), reread);
    EXPECT_FLOAT_EQ(reread.brightness, 0.375f);
    EXPECT_FALSE(reread.locationServicesEnabled);
}

TEST(DevicePreferences, MissingFilesLeaveTheStateAsItIs) {
    test::TempDirectory image;
    DeviceState state;
    state.brightness = 0.6f;
    // Not even the Preferences folder exists here, and readInto must cope with that as well as
    // with missing files.
    DevicePreferences::readInto(image.path(), state);
    EXPECT_FLOAT_EQ(state.brightness, 0.6f);
    EXPECT_TRUE(state.locationServicesEnabled);
}

TEST(DevicePreferences, AMissingFileOrKeyIsSaidOnceEachAndTheStateKeepsItsValues) {
    test::TempDirectory image;
    const std::string springBoard = prefPath(image, DevicePreferences::kSpringBoard);
    const std::string locationd = prefPath(image, DevicePreferences::kLocationd);
    struct Case {
        const char* springBoardText;  // nullptr: no file
        const char* locationdText;
        std::vector<std::string> lines;
    };
    // A named string because the table stores c_str() pointers into it, so it must outlive the
    // cases.
    const std::string empty = "<plist><dict/></plist>";
    // The cases cover no file, a dictionary without the key, and a key of the wrong type. The
    // string "yes" is refused for the switch, so the type is checked and text is not converted.
    const Case cases[] = {
        {nullptr,
         nullptr,
         {springBoard + " is missing; the brightness keeps its default",
          locationd + " is missing; the location services setting keeps its default"}},
        {empty.c_str(),
         nullptr,
         {springBoard + " holds no usable SBBacklightLevel2; the brightness keeps its default",
          locationd + " is missing; the location services setting keeps its default"}},
        {"<plist><dict><key>SBBacklightLevel2</key><string>bright</string></dict></plist>",
         "<plist><dict><key>LocationServicesEnabled</key><string>yes</string></dict></plist>",
         {springBoard + " holds no usable SBBacklightLevel2; the brightness keeps its default",
          locationd + " holds no usable LocationServicesEnabled; the location services "
                      "setting keeps its default"}},
    };
    ASSERT_TRUE(createDirectories(image.path() + "/var/mobile/Library/Preferences"));
    for (const Case& c : cases) {
        // Each case starts without the files of the one before, since nullptr means the file must
        // be absent. Removing a file that does not exist is not an error, so the first round
        // passes too.
        std::filesystem::remove(springBoard);
        std::filesystem::remove(locationd);
        if (c.springBoardText) std::ofstream(springBoard) << c.springBoardText;
        if (c.locationdText) std::ofstream(locationd) << c.locationdText;
        // Capture starts after the files are set up, because the whole list of lines is compared,
        // including the order: SpringBoard first, then locationd.
        test::LogCapture log;
        DeviceState state;
        state.brightness = 0.6f;
        // The opposite of the initial value, so a readInto that reset the field to true would be
        // caught.
        state.locationServicesEnabled = false;
        DevicePreferences::readInto(image.path(), state);
        EXPECT_FLOAT_EQ(state.brightness, 0.6f);
        EXPECT_FALSE(state.locationServicesEnabled);
        std::vector<std::string> expected;
        for (const std::string& line : c.lines) expected.push_back("Lumora: " + line);
        EXPECT_EQ(log.lines, expected);
    }
}

TEST(DevicePreferences, ABrokenFileIsLoggedReadAsAbsentAndNeverOverwritten) {
    test::TempDirectory image;
    ASSERT_TRUE(createDirectories(image.path() + "/var/mobile/Library/Preferences"));
    const std::string path = prefPath(image, DevicePreferences::kSpringBoard);
    // The text stops inside a key element, so it cannot be parsed as a property list.
    std::ofstream(path) << "<plist><dict><key>SBBacklightLevel2";
    // A valid locationd file keeps that half quiet. Were it missing, its own message would come
    // last and the check on log.lines.back() would fail.
    PlistDict locationd;
    locationd["LocationServicesEnabled"] = true;
    ASSERT_TRUE(
        writePlistFile(prefPath(image, DevicePreferences::kLocationd), PlistValue(locationd)));
    test::LogCapture log;
    DeviceState state;
    state.brightness = 0.6f;
    DevicePreferences::readInto(image.path(), state);
    EXPECT_FLOAT_EQ(state.brightness, 0.6f);
    // The property list reader names the fault first; then the preferences say what follows.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back(),
              "Lumora: " + path + " cannot be read; its settings keep their defaults");

    state.brightness = 0.1f;
    // write cannot merge into contents it cannot parse, so it reports failure and leaves the bytes
    // as they were.
    EXPECT_FALSE(DevicePreferences::write(image.path(), state));
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "<plist><dict><key>SBBacklightLevel2");
}

// A Preferences folder, or one preference file, linked out of the image: nothing outside is
// read as the device's value or rewritten by a change of it.
TEST(DevicePreferences, LinksOutOfTheImageAreNeitherReadNorWritten) {
    for (bool linkFolder : {true, false}) {
        test::TempDirectory image, outside;
        PlistDict foreign;
        foreign["SBBacklightLevel2"] = 0.9;
        const std::string foreignFile = outside.path() + "/com.apple.springboard.plist";
        ASSERT_TRUE(writePlistFile(foreignFile, PlistValue(foreign)));
        const std::string preferences = image.path() + "/var/mobile/Library/Preferences";
        // When the folder itself is to be the link, only its parent is made, because a symlink
        // cannot be created over an existing name.
        ASSERT_TRUE(
            createDirectories(linkFolder ? image.path() + "/var/mobile/Library" : preferences));
        if (linkFolder) {
            std::filesystem::create_directory_symlink(outside.path(), preferences);
        } else {
            std::filesystem::create_symlink(foreignFile,
                                            prefPath(image, DevicePreferences::kSpringBoard));
        }
        const std::string before = *readFile(foreignFile);
        test::LogCapture log;
        DeviceState state;
        // Differs from the 0.9 in the foreign file, so following the link would show up as a
        // changed brightness.
        state.brightness = 0.5f;
        DevicePreferences::readInto(image.path(), state);
        EXPECT_FLOAT_EQ(state.brightness, 0.5f) << linkFolder;
        state.brightness = 0.3f;
        // One refused file is enough for false: in the second round only the SpringBoard file is a
        // link, while the folder is an ordinary one inside the image.
        EXPECT_FALSE(DevicePreferences::write(image.path(), state)) << linkFolder;
        EXPECT_EQ(*readFile(foreignFile), before) << linkFolder;
        // With the folder linked, this is where a locationd file written through the link would
        // have landed.
        EXPECT_FALSE(fileExists(outside.path() + "/com.apple.locationd.plist")) << linkFolder;
    }
}

}  // namespace
}  // namespace lumora
