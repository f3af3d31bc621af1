#include <gtest/gtest.h>

#include "base/Settings.h"
#include "scene/ShellHost.h"
#include "scene/ShellOptions.h"

namespace lumora {
namespace {

class ShellHostTest : public ::testing::Test {
protected:
    void TearDown() override { Settings::setString(settings::kDefaultHost, "device"); }

    static ShellOptions parsed(const std::vector<std::string>& arguments) {
        ShellOptionsResult result = parseShellOptions(arguments);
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
    for (const Case& c : std::vector<Case>{{{}, "device", false},
                                           {{"--desktop"}, "device", true},
                                           {{}, "desktop", true},
                                           {{"--device", "/images/phone"}, "desktop", false},
                                           {{}, "anything else", false}}) {
        Settings::setString(settings::kDefaultHost, c.setting);
        ShellOptions options = parsed(c.arguments);
        EXPECT_EQ(ShellHost::usesDesktop(options), c.desktop) << c.setting;
        EXPECT_EQ(ShellHost::dataDirectory(options, "/data"), c.desktop ? "/data/desktop" : "/data")
            << c.setting;
    }
}

TEST_F(ShellHostTest, AnExplicitDataDirectoryIsKept) {
    ShellOptions options = parsed({"--desktop", "--data-dir", "/mine"});
    EXPECT_EQ(ShellHost::dataDirectory(options, "/mine"), "/mine");
}

TEST_F(ShellHostTest, DesktopAndDeviceExcludeEachOther) {
    EXPECT_FALSE(parseShellOptions({"--desktop", "--device", "/images/phone"}).error.empty());
}

}  // namespace lumora
