/*
 * Checks how the shell picks between the device host and the desktop host, where each keeps its
 * data, and how device state given as options reaches a device image. Arguments pass through the
 * real option parser first, and the resulting options go to ShellHost's static functions, so
 * parser and host choice are tested together. The choice also depends on a setting shared by the
 * whole process, which the fixture puts back after each test. Tests that write do so in temporary
 * directories; the other paths are plain strings to compare.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/Settings.h"
#include "host/DeviceHost.h"
#include "shell/ShellHost.h"
#include "shell/ShellOptions.h"
#include "support/TempDirectory.h"

namespace lumora {
namespace {

class ShellHostTest : public ::testing::Test {
protected:
    // The setting outlives a test, so a case that leaves "desktop" behind would change the host of
    // later tests that give no option.
    void TearDown() override { Settings::setString(settings::kDefaultHost, "device"); }

    static ShellOptions parsed(const std::vector<std::string>& arguments) {
        ShellOptionsResult result = parseShellOptions(arguments);
        // The helper returns a value, so it cannot use ASSERT, which returns from a void function.
        // After a failure here the test goes on with whatever options the parser left.
        EXPECT_TRUE(result.error.empty()) << result.error;
        return result.options;
    }
};

}  // namespace

TEST_F(ShellHostTest, TheOptionOrTheSettingChoosesTheDesktop) {
    struct Case {
        std::vector<std::string> arguments;
        std::string setting;
        bool desktop;
    };
    // An option beats the setting in both directions: --desktop wins over "device", and --device
    // wins over "desktop". Without either option the setting decides, and an unknown value falls
    // back to the device.
    for (const Case& c : std::vector<Case>{{{}, "device", false},
                                           {{"--desktop"}, "device", true},
                                           {{}, "desktop", true},
                                           {{"--device", "/images/phone"}, "desktop", false},
                                           {{}, "anything else", false}}) {
        Settings::setString(settings::kDefaultHost, c.setting);
        ShellOptions options = parsed(c.arguments);
        EXPECT_EQ(ShellHost::usesDesktop(options), c.desktop) << c.setting;
        // The first and third cases have the same empty options but expect different folders, so
        // dataDirectory must consult the setting too, not the options alone.
        EXPECT_EQ(ShellHost::dataDirectory(options, "/data"), c.desktop ? "/data/desktop" : "/data")
            << c.setting;
    }
}

TEST_F(ShellHostTest, TheDesktopKeepsItsOwnFolderInAnExplicitDataDirectory) {
    ShellOptions options = parsed({"--desktop", "--data-dir", "/mine"});
    EXPECT_EQ(ShellHost::dataDirectory(options, "/mine"), "/mine/desktop");
}

// A folder records the host that arranged it; the other host is refused it, and a folder
// without the record becomes the host's that first uses it.
TEST_F(ShellHostTest, AFolderWrittenForOneHostIsRefusedToTheOther) {
    test::TempDirectory temp;
    const ShellOptions device = parsed({});
    const ShellOptions desktop = parsed({"--desktop"});
    const std::string folder = temp.file("data");
    ASSERT_TRUE(createDirectories(folder));
    // Asking does not claim: the desktop is told that the unmarked folder is free, and the device
    // can still take it on the next line.
    EXPECT_EQ(ShellHost::refusalOfHostFolder(desktop, folder), "");
    ASSERT_TRUE(ShellHost::claimHostFolder(device, folder));
    EXPECT_EQ(ShellHost::refusalOfHostFolder(device, folder), "");
    // The refusal has to help the user out: it names the folder, the host that owns it and the
    // option that selects another folder.
    const std::string refusal = ShellHost::refusalOfHostFolder(desktop, folder);
    EXPECT_NE(refusal.find(folder), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("device image"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("--data-dir"), std::string::npos) << refusal;

    const std::string other = temp.file("other");
    ASSERT_TRUE(createDirectories(other));
    ASSERT_TRUE(ShellHost::claimHostFolder(desktop, other));
    EXPECT_NE(ShellHost::refusalOfHostFolder(device, other), "");
    EXPECT_EQ(ShellHost::refusalOfHostFolder(desktop, other), "");
}

// The tests' folder has no desktop module beside it (nor in ../lib/lumora): the host is not
// made, and the log names each place tried and why it failed.
TEST_F(ShellHostTest, WithoutTheDesktopModuleNoHostIsMadeAndTheLogSaysWhy) {
    std::vector<std::string> lines;
    // The sink is global and holds a reference to the local lines. It is removed before the first
    // ASSERT, since an early return would otherwise leave it pointing at a destroyed vector.
    setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    const auto host = ShellHost::create(parsed({"--desktop"}), "/unused");
    setLogSink(nullptr);
    EXPECT_EQ(host, nullptr);
    // All the places tried share one log line, so the checks below look for parts of that line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("The desktop host cannot be loaded"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("lib/lumora/liblumora-desktop.so"), std::string::npos) << lines[0];
}

TEST_F(ShellHostTest, DesktopAndDeviceExcludeEachOther) {
    EXPECT_FALSE(parseShellOptions({"--desktop", "--device", "/images/phone"}).error.empty());
    EXPECT_FALSE(
        parseShellOptions({"--desktop", "--device-state", "IPAddress=192.0.2.10"}).error.empty());
    // A state option needs a name before the equals sign.
    EXPECT_FALSE(parseShellOptions({"--device-state", "=1"}).error.empty());
}

TEST_F(ShellHostTest, DeviceStateOptionsSetTheImagesStateByTheirTypes) {
    test::TempDirectory temp;
    const std::string image = temp.file("image");
    // Applying state writes into the image, so the test works on a copy and leaves the shared demo
    // image as it was.
    std::filesystem::copy(std::string(LUMORA_BUILD_RESOURCE_DIR) + "/devices/demo", image,
                          std::filesystem::copy_options::recursive);
    DeviceHost host(image);
    // The option may be repeated, and each use adds one key instead of replacing the one before.
    ShellHost::applyDeviceState(
        parsed({"--device-state", "IPAddress=192.0.2.10", "--device-state",
                "FileSystemSize=68719476736", "--device-state", "FileSystemFreeSize=1024",
                "--device-state", "AirplaneMode=true", "--device-state", "Brightness=0.25",
                "--device-state", "WiFiNetworkName=42 Street"}),
        host);
    const DeviceState state = host.deviceState();
    EXPECT_EQ(state.ipAddress, "192.0.2.10");
    // The two file system options fill one optional value together. 68719476736 bytes are 64 times
    // 2^30, hence the shift below.
    ASSERT_TRUE(state.fileSystemSpace.has_value());
    EXPECT_EQ(state.fileSystemSpace->size, uint64_t(64) << 30);
    EXPECT_EQ(state.fileSystemSpace->freeSize, 1024u);
    EXPECT_TRUE(state.airplaneMode);
    EXPECT_FLOAT_EQ(state.brightness, 0.25f);
    // A leading digit does not make the value a number: the type follows the key, and this key
    // holds text.
    EXPECT_EQ(state.wifiNetworkName, "42 Street");
    EXPECT_EQ(state.batteryPercentage, 76);  // what no option names stays
    // Kept in the image: a later run reads the same.
    const DeviceState reread = DeviceHost(image).deviceState();
    // The first host is still alive at this point, so the values must be readable from the image
    // once applied, not just after the host is destroyed.
    EXPECT_EQ(reread.ipAddress, "192.0.2.10");
    EXPECT_EQ(reread.fileSystemSpace, state.fileSystemSpace);
    EXPECT_FLOAT_EQ(reread.brightness, 0.25f);
    // The storage bar measures the image's own folders within the declared space.
    const auto storage = host.storageDirectories();
    ASSERT_TRUE(storage.has_value());
    EXPECT_EQ(storage->space, state.fileSystemSpace);
}

}  // namespace lumora
