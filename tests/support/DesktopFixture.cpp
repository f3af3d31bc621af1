/*
 * Builds the shared desktop on the first call of root() and returns the same path from then on.
 */
#include "support/DesktopFixture.h"

#include <cstdlib>
#include <filesystem>

#include "support/TempDirectory.h"

namespace lumora::test {

const std::string& DesktopFixture::root() {
    // Declared before `copy`, whose initialiser needs its path. Being static, it keeps the folder
    // until the process exits.
    static TempDirectory temp;
    static const std::string copy = [] {
        std::string path = temp.path() + "/desktop";
        std::filesystem::copy(std::string(LUMORA_TEST_DATA_DIR) + "/desktop", path,
                              std::filesystem::copy_options::recursive);
        // The final 1 overwrites a value that is already set; without it the developer's own home
        // and themes would show through.
        setenv("HOME", (path + "/home").c_str(), 1);
        setenv("XDG_DATA_HOME", (path + "/home/.local/share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (path + "/home/.config").c_str(), 1);
        setenv("XDG_DATA_DIRS", (path + "/usr/share").c_str(), 1);
        setenv("XDG_CURRENT_DESKTOP", "TestDE", 1);
        setenv("LANGUAGE", "de", 1);
        // No GNOME setting may override the fixture's theme.
        setenv("GSETTINGS_BACKEND", "memory", 1);
        return path;
    }();
    return copy;
}

}  // namespace lumora::test
