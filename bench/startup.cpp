// Start-up of the shell, against the floor every start pays: a warm start (a whole headless
// process on a data directory already indexed, so its first frame is the root ring) to its
// first presented frame and exit, and a process that only makes the GL context, the render
// target and the presenter, clears once and presents. Both report their CPU time (all
// threads), largest resident set and, as first_frame_ms, the time from the fork to their
// first presented frame (lumora's --first-frame-time; the floor writes the same mark), which
// leaves out the exit. The warm start runs on the demo device (a hundred apps) and on a copy
// of it with a hundred store apps more.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "BenchData.h"
#include "platform/GLContext.h"
#include "platform/Presenter.h"
#include "platform/SceneFramebuffer.h"

namespace {

constexpr const char* kBareFloor = "--bare-floor";

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The floor process: what every start does before the scene exists; its presented clear is
// marked in markPath as lumora marks its first frame.
int bareFloor(const char* markPath) {
    auto context = lumora::HeadlessContext::create();
    if (!context) return 1;
    lumora::SceneFramebuffer landscape(1136, 640);
    lumora::Presenter presenter;
    landscape.bind();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    presenter.begin(landscape.width(), landscape.height());
    glFinish();
    std::FILE* mark = std::fopen(markPath, "w");
    if (!mark) return 1;
    std::fprintf(mark, "%.9f\n", monotonicSeconds());
    return std::fclose(mark) == 0 ? 0 : 1;
}

struct Totals {
    double cpuSeconds = 0;
    double maxRssMiB = 0;
    double firstFrameSeconds = 0;
};

void report(benchmark::State& state, const Totals& totals) {
    const double runs = double(state.iterations());
    state.counters["cpu_ms"] = benchmark::Counter(totals.cpuSeconds * 1000 / runs);
    state.counters["max_rss_MiB"] = benchmark::Counter(totals.maxRssMiB / runs);
    state.counters["first_frame_ms"] = benchmark::Counter(totals.firstFrameSeconds * 1000 / runs);
}

// The mark a run left: CLOCK_MONOTONIC seconds of its first presented frame.
double markedSeconds(const std::string& path) {
    std::ifstream file(path);
    double seconds = 0;
    if (!(file >> seconds)) throw std::runtime_error("the run left no first-frame mark");
    std::remove(path.c_str());
    return seconds;
}

// The warm start is checked once to show the root ring, not the first-run screen.
void checkShowsTheRootRing(const bench::IndexedDataDirectory& directory) {
    const std::string dump = directory.root() + "/root.json";
    std::vector<std::string> run = directory.lumoraRun();
    run.insert(run.end(), {"--frames", "1", "--dump-state", dump});
    if (bench::runChild(run).status != 0) throw std::runtime_error("the warm start failed");
    std::ifstream file(dump);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    if (text.find("\"_menuMode\": 0") == std::string::npos ||
        text.find("\"_currentNode\": \"-\"") == std::string::npos) {
        throw std::runtime_error("the warm start does not show the root ring");
    }
}

// Runs the command (with the mark file as its last argument) once per iteration and reports
// its CPU time, resident set and time to the first frame.
void timeRuns(benchmark::State& state, std::vector<std::string> run, const std::string& mark) {
    run.push_back(mark);
    Totals totals;
    for (auto _ : state) {
        const double forked = monotonicSeconds();
        const bench::ChildRun child = bench::runChild(run);
        if (child.status != 0) throw std::runtime_error("a timed run failed");
        totals.cpuSeconds += child.cpuSeconds;
        totals.maxRssMiB += child.maxRssMiB;
        totals.firstFrameSeconds += markedSeconds(mark) - forked;
    }
    report(state, totals);
}

// One warm data directory for each number of store apps added to the demo's hundred, made
// when first asked for and kept for the process.
const bench::IndexedDataDirectory& indexedDirectory(int addedApps) {
    static std::map<int, std::unique_ptr<bench::IndexedDataDirectory>> directories;
    std::unique_ptr<bench::IndexedDataDirectory>& directory = directories[addedApps];
    if (!directory) directory = std::make_unique<bench::IndexedDataDirectory>(addedApps);
    return *directory;
}

void BM_WarmStartToRootRing(benchmark::State& state) {
    const bench::IndexedDataDirectory& directory = indexedDirectory(int(state.range(0)));
    checkShowsTheRootRing(directory);
    std::vector<std::string> run = directory.lumoraRun();
    run.insert(run.end(), {"--frames", "1", "--first-frame-time"});
    timeRuns(state, run, directory.root() + "/first-frame");
}
BENCHMARK(BM_WarmStartToRootRing)
    ->ArgName("added_apps")
    ->Arg(0)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

void BM_BareContextFloor(benchmark::State& state) {
    const std::string mark = indexedDirectory(0).root() + "/floor-frame";
    timeRuns(state, {"/proc/self/exe", kBareFloor}, mark);
}
BENCHMARK(BM_BareContextFloor)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kBareFloor) == 0) return bareFloor(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
