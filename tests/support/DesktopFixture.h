#pragma once
// The fixture desktop (tests/data/desktop) copied into a temporary folder, with the XDG
// variables, HOME and the language pointing into it. GLib reads these once per process, so
// the copy is made once and every test of the process shares it; a test that adds files
// removes them again.
#include <string>

namespace lumora::test {

class DesktopFixture {
public:
    // Prepares the copy and the environment on the first call; the copy's root.
    static const std::string& root();
    static std::string userApplications() { return root() + "/home/.local/share/applications"; }
    static std::string systemShare() { return root() + "/usr/share"; }
    static std::string sysClass() { return root() + "/sys/class"; }
};

}  // namespace lumora::test
