// A .desktop file in the user's applications folder: the listing never crashes or stalls, and
// what it lists has the file's desktop-file ID and a name.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzTarget.h"
#include "base/Log.h"
#include "desktop/DesktopEntries.h"

namespace {

// Made once before GLib first reads the XDG variables, removed at exit; kept on the heap so
// that it outlives the exit handler.
const std::string& applications() {
    static const std::string& folder = *[] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lumora-fuzz-XXXXXX").string();
        const std::string root = mkdtemp(pattern.data()) ? pattern : "/tmp/lumora-fuzz";
        auto* made = new std::string(root + "/share/applications");
        std::filesystem::create_directories(*made);
        setenv("XDG_DATA_HOME", (root + "/share").c_str(), 1);
        setenv("XDG_DATA_DIRS", (root + "/none").c_str(), 1);
        lumora::setLogSink([](const std::string&) {});
        static const std::string removed = root;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lumora;
    std::ofstream(applications() + "/org.example.Fuzz.desktop", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    for (const DesktopEntry& entry : DesktopEntries::list()) {
        fuzz::check(entry.id == "org.example.Fuzz.desktop", "the entry keeps its file's ID");
        fuzz::check(!entry.name.empty(), "listed entries have a name");
    }
    return 0;
}
