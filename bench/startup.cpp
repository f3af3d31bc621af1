// Start-up of the shell, against the floor every start pays: a warm start (a whole headless
// process on a data directory already indexed, so its first frame is the root ring) to its
// first presented frame and exit, and a process that only makes the GL context, the render
// target and the presenter, clears once and presents. Both report their CPU time (all
// threads) and largest resident set.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "BenchData.h"
#include "platform/GLContext.h"
#include "platform/Presenter.h"
#include "platform/SceneFramebuffer.h"

namespace {

constexpr const char* kBareFloor = "--bare-floor";

// The floor process: what every start does before the scene exists.
int bareFloor() {
    auto context = lumora::HeadlessContext::create();
    if (!context) return 1;
    lumora::SceneFramebuffer landscape(1136, 640);
    lumora::Presenter presenter;
    landscape.bind();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    presenter.begin(landscape.width(), landscape.height());
    glFinish();
    return 0;
}

void report(benchmark::State& state, double cpuSeconds, double maxRssMiB) {
    const double runs = double(state.iterations());
    state.counters["cpu_ms"] = benchmark::Counter(cpuSeconds * 1000 / runs);
    state.counters["max_rss_MiB"] = benchmark::Counter(maxRssMiB / runs);
}

// The warm start is checked once to show the root ring, not the first-run screen.
void checkShowsTheRootRing(const std::string& data) {
    const std::string dump = data + "/../root.json";
    std::vector<std::string> run = bench::lumoraRun(data);
    run.insert(run.end(), {"--frames", "1", "--dump-state", dump});
    if (bench::runChild(run).status != 0) throw std::runtime_error("the warm start failed");
    std::ifstream file(dump);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    if (text.find("\"_menuMode\": 0") == std::string::npos ||
        text.find("\"_currentNode\": \"-\"") == std::string::npos) {
        throw std::runtime_error("the warm start does not show the root ring");
    }
}

// Runs the command once per iteration and reports its CPU time and resident set.
void timeRuns(benchmark::State& state, const std::vector<std::string>& run) {
    double cpu = 0;
    double rss = 0;
    for (auto _ : state) {
        const bench::ChildRun child = bench::runChild(run);
        cpu += child.cpuSeconds;
        rss += child.maxRssMiB;
    }
    report(state, cpu, rss);
}

void BM_WarmStartToRootRing(benchmark::State& state) {
    static const bench::IndexedDataDirectory directory;
    checkShowsTheRootRing(directory.data());
    std::vector<std::string> run = bench::lumoraRun(directory.data());
    run.insert(run.end(), {"--frames", "1"});
    timeRuns(state, run);
}
BENCHMARK(BM_WarmStartToRootRing)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_BareContextFloor(benchmark::State& state) {
    const std::vector<std::string> run = {"/proc/self/exe", kBareFloor};
    timeRuns(state, run);
}
BENCHMARK(BM_BareContextFloor)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kBareFloor) == 0) return bareFloor();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
