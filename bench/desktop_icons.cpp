// The desktop host on a generated desktop of 300 entries (bench/make_desktop.py): reading the
// entries through GIO, and every entry's icon looked up in the theme and drawn at texture
// size. bench/desktop_scale.sh measures the first indexing in the running program.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "desktop/DesktopEntries.h"
#include "desktop/DesktopHost.h"

namespace {

using namespace lumora;
namespace fs = std::filesystem;

constexpr int kEntries = 300;

// Made once, before GLib first reads the XDG variables.
const std::string& desktopRoot() {
    static const std::string root = [] {
        std::string pattern = (fs::temp_directory_path() / "lumora-desktop-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::string command = "python3 " LUMORA_SOURCE_DIR "/bench/make_desktop.py " + pattern +
                              " " + std::to_string(kEntries);
        if (std::system(command.c_str()) != 0) std::abort();
        setenv("HOME", (pattern + "/home").c_str(), 1);
        setenv("XDG_DATA_HOME", (pattern + "/home/.local/share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (pattern + "/home/.config").c_str(), 1);
        setenv("XDG_DATA_DIRS", (pattern + "/usr/share").c_str(), 1);
        setenv("XDG_CURRENT_DESKTOP", "Bench", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        return pattern;
    }();
    return root;
}

DesktopHostOptions quietOptions() {
    DesktopHostOptions options;
    options.watchApplications = false;
    options.useSystemServices = false;
    options.powerSupplyDirectory = desktopRoot() + "/none";
    return options;
}

void BM_ListEntries(benchmark::State& state) {
    desktopRoot();
    for (auto _ : state) benchmark::DoNotOptimize(DesktopEntries::list());
}
BENCHMARK(BM_ListEntries)->Unit(benchmark::kMillisecond);

// A fresh host each time, so the theme's folders are read again as at a start.
void BM_AllIcons(benchmark::State& state) {
    for (auto _ : state) {
        DesktopHost host(quietOptions());
        int found = 0;
        for (const HostApp& app : host.allApplications())
            found += host.iconImage(app.bundleIdentifier).has_value();
        if (found != kEntries) state.SkipWithError("an icon was not found");
    }
}
BENCHMARK(BM_AllIcons)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
