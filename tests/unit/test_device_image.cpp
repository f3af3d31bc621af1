/*
 * Checks how a folder is recognised as a device image and how the bundled demo image is copied
 * into the data folder before use. prepareDemoCopy() returns the path of the copy, makes it when
 * it is absent and returns nothing on failure. The fixture builds a tiny source image and only
 * names the data folder, leaving its contents to each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/FileUtil.h"
#include "host/DeviceImage.h"
#include "support/TempDirectory.h"

namespace fs = std::filesystem;

namespace lumora {
namespace {

TEST(DeviceImage, IsRecognisedByItsApplicationsFolder) {
    test::TempDirectory directory;
    ASSERT_TRUE(createDirectories(directory.file("phone/Applications")));
    ASSERT_TRUE(createDirectories(directory.file("store/var/mobile/Applications")));
    ASSERT_TRUE(createDirectories(directory.file("empty")));
    std::ofstream(directory.file("file")) << "x";
    // Either applications folder is enough on its own. A plain file and a path that does not exist
    // give false rather than an error.
    const struct {
        const char* name;
        bool image;
    } cases[] = {
        {"phone", true}, {"store", true}, {"empty", false}, {"file", false}, {"missing", false}};
    for (const auto& c : cases) EXPECT_EQ(isDeviceImage(directory.file(c.name)), c.image) << c.name;
}

class DemoCopy : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(createDirectories(bundled_ + "/Applications/Chess.app"));
        std::ofstream(bundled_ + "/Applications/Chess.app/Info.plist") << "<plist/>";
    }

    // Must stay the first member, because the two paths below are initialised from it.
    test::TempDirectory directory_;
    std::string bundled_ = directory_.file("resources/devices/demo");
    std::string data_ = directory_.file("data");
};

TEST_F(DemoCopy, TheFirstUseCopiesTheWholeImage) {
    std::optional<std::string> copy = prepareDemoCopy(bundled_, data_);
    ASSERT_EQ(copy, data_ + "/devices/demo");
    EXPECT_TRUE(fileExists(*copy + "/Applications/Chess.app/Info.plist"));
    // Later uses take the copy as it is, with what the user changed in it.
    fs::remove(*copy + "/Applications/Chess.app/Info.plist");
    // The deleted file stands for a user's change; copying again would bring it back.
    EXPECT_EQ(prepareDemoCopy(bundled_, data_), copy);
    EXPECT_FALSE(fileExists(*copy + "/Applications/Chess.app/Info.plist"));
}

TEST_F(DemoCopy, AnInterruptedCopyIsRemovedAndNeverUsed) {
    ASSERT_TRUE(createDirectories(data_ + "/devices/.demo-partial-Ab12Cd/Applications"));
    std::optional<std::string> copy = prepareDemoCopy(bundled_, data_);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(fileExists(*copy + "/Applications/Chess.app/Info.plist"));
    // The partial folder is gone as well, since "demo" is the only entry left.
    EXPECT_EQ(test::TempDirectory::entriesOf(data_ + "/devices"), std::vector<std::string>{"demo"});
}

TEST_F(DemoCopy, AFailedCopyLeavesNothingBehind) {
    EXPECT_FALSE(prepareDemoCopy(directory_.file("no-such-image"), data_));
    EXPECT_TRUE(test::TempDirectory::entriesOf(data_ + "/devices").empty());
}

}  // namespace
}  // namespace lumora
