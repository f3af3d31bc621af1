/*
 * Checks how the data, cache, documents and resource directories follow from environment
 * variables, and how a replaced configuration takes effect. The table tests build an Environment
 * inside the loop, so it must exist before the lookup and ends with that pass. The last test
 * instead swaps the process-wide PathConfig and puts the old one back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "base/Paths.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDirectory.h"

using namespace lumora;

namespace {

// A variable missing from a case's map is unset, so settings of the machine that runs the tests
// cannot leak in. One left out of this list would keep the machine's value.
const std::vector<std::string> kVariables = {"HOME",           "LUMORA_DATA_DIR",
                                             "XDG_DATA_HOME",  "XDG_CONFIG_HOME",
                                             "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"};

// Sets exactly the given variables of kVariables (the others unset) for the test's scope.
class Environment : public test::ScopedEnvironment {
public:
    explicit Environment(const std::map<std::string, std::string>& values)
        : ScopedEnvironment(kVariables, values) {}
};

}  // namespace

TEST(Paths, DataDirectoryComesFromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    // LUMORA_DATA_DIR is taken as it stands, while XDG_DATA_HOME gets "/lumora" appended. An empty
    // or relative value counts as unset, so the search goes on to $HOME/.local/share.
    const Case cases[] = {
        {{{"HOME", "/h"}, {"LUMORA_DATA_DIR", "/d"}, {"XDG_DATA_HOME", "/x"}}, "/d"},
        {{{"HOME", "/h"}, {"XDG_DATA_HOME", "/x"}}, "/x/lumora"},
        {{{"HOME", "/h"}, {"LUMORA_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}},
         "/h/.local/share/lumora"},
        {{{"HOME", "/h"}, {"XDG_DATA_HOME", "relative"}}, "/h/.local/share/lumora"},
    };
    for (const Case& c : cases) {
        Environment environment(c.environment);
        EXPECT_EQ(Paths::defaults().dataDirectory, c.expected);
    }
}

TEST(Paths, CacheHomeComesFromTheEnvironment) {
    // Unlike the data directory, the cache home comes back with no "/lumora" added.
    const std::pair<std::map<std::string, std::string>, std::string> cases[] = {
        {{{"HOME", "/h"}, {"XDG_CACHE_HOME", "/c"}}, "/c"},
        {{{"HOME", "/h"}, {"XDG_CACHE_HOME", ""}}, "/h/.cache"},
        {{{"HOME", "/h"}, {"XDG_CACHE_HOME", "relative"}}, "/h/.cache"},
    };
    for (const auto& [variables, expected] : cases) {
        Environment environment(variables);
        EXPECT_EQ(Paths::cacheHome(), expected);
    }
}

TEST(Paths, DocumentsDirectoryFollowsXdgUserDirs) {
    test::TempDirectory config;
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the lookups read it.
    std::ofstream(config.file("user-dirs.dirs"))
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
           "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    struct Case {
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    // The first two cases set the variable itself, with $HOME expanded. The third leaves it to
    // user-dirs.dirs, where $HOME/Dokumente becomes /h/Dokumente, and the last finds no such file
    // and falls back to $HOME/Documents.
    const Case cases[] = {
        {{{"HOME", "/h"}, {"XDG_DOCUMENTS_DIR", "$HOME/Papers"}}, "/h/Papers"},
        {{{"HOME", "/h"}, {"XDG_DOCUMENTS_DIR", "/abs/docs"}}, "/abs/docs"},
        {{{"HOME", "/h"}, {"XDG_CONFIG_HOME", config.path()}}, "/h/Dokumente"},
        {{{"HOME", "/h"}, {"XDG_CONFIG_HOME", "/nonexistent"}}, "/h/Documents"},
    };
    for (const Case& c : cases) {
        Environment environment(c.environment);
        EXPECT_EQ(Paths::defaults().documentsDirectory, c.expected);
    }
}

TEST(Paths, ResourcesDefaultToTheBuildTreeAndSetReplacesTheConfiguration) {
    PathConfig defaults = Paths::defaults();
    EXPECT_EQ(defaults.resourceDirectory, LUMORA_BUILD_RESOURCE_DIR);
    EXPECT_EQ(defaults.deviceRoot, std::string(LUMORA_BUILD_RESOURCE_DIR) + "/devices/demo");

    // Later tests in this process share the configuration. The checks below are EXPECT, not
    // ASSERT, so a failure still reaches the restoring call.
    PathConfig saved = Paths::current();
    Paths::set({"/data", "/resources", "/device", "/documents"});
    EXPECT_EQ(Paths::dataPath("icons.plist"), "/data/icons.plist");
    EXPECT_EQ(Paths::resourcePath("Shaders/a.vsh"), "/resources/Shaders/a.vsh");
    Paths::set(saved);
}
