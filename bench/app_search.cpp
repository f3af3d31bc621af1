// The app search per keystroke over 5,000 generated apps: each keystroke folds the query and
// ranks every app, as the home scene does when a letter is typed. Apps carry names of two or
// three words, some accented, and three extra terms, as desktop entries do; a tenth of them
// have been launched.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "catalogue/AppSearch.h"
#include "catalogue/LaunchHistory.h"

namespace {

using namespace lumora;

constexpr int kApps = 5000;

std::vector<SearchCandidate> generatedApps() {
    const std::vector<std::string> words = {
        "Calculator", "Café",    "Editor",  "Écran",   "Mail",   "Player", "Photo",   "Music",
        "Terminal",   "Straße",  "Office",  "Viewer",  "Notes",  "Maps",   "Weather", "Clock",
        "Chess",      "Mines",   "Sudoku",  "Drawing", "Paint",  "Studio", "Manager", "Monitor",
        "Files",      "Browser", "Archive", "Scanner", "Camera", "Radio",  "Podcast", "Reader"};
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> word(0, words.size() - 1);
    std::vector<SearchCandidate> apps;
    for (int i = 0; i < kApps; ++i) {
        std::string name = words[word(random)] + " " + words[word(random)];
        if (i % 3 == 0) name += " " + words[word(random)];
        apps.push_back({"org.example.app" + std::to_string(i),
                        name + " " + std::to_string(i),
                        {words[word(random)], words[word(random)] + ";" + words[word(random)],
                         "program" + std::to_string(i)}});
    }
    return apps;
}

LaunchHistory someLaunches() {
    LaunchHistory history;
    for (int i = 0; i < kApps; i += 10) {
        history.recordLaunch("org.example.app" + std::to_string(i), double(i));
    }
    return history;
}

// One iteration is one keystroke: the next prefix of one of the queries, as they are typed.
void BM_SearchPerKeystroke(benchmark::State& state) {
    const AppSearchIndex index(generatedApps());
    const LaunchHistory history = someLaunches();
    const std::vector<std::string> typed = {"calc",         "écran", "strasse",
                                            "music player", "zq",    "edtr"};
    std::vector<std::string> keystrokes;
    for (const std::string& query : typed) {
        for (size_t length = 1; length <= query.size(); ++length) {
            keystrokes.push_back(query.substr(0, length));
        }
    }
    size_t next = 0;
    size_t results = 0;
    for (auto _ : state) {
        const std::vector<std::string> found = index.search(keystrokes[next], history);
        results += found.size();
        benchmark::DoNotOptimize(found.data());
        next = (next + 1) % keystrokes.size();
    }
    state.counters["results"] = benchmark::Counter(double(results) / double(state.iterations()));
}
BENCHMARK(BM_SearchPerKeystroke)->Unit(benchmark::kMicrosecond);

// Folding every app's name and terms once, when the catalogue is loaded.
void BM_BuildIndex(benchmark::State& state) {
    const std::vector<SearchCandidate> apps = generatedApps();
    for (auto _ : state) {
        AppSearchIndex index(apps);
        benchmark::DoNotOptimize(index.size());
    }
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
