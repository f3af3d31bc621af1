// Start-up of the shell, against the floor every start pays: a warm start (a whole headless
// process on a data directory already indexed, so its first frame is the root ring) to its
// first presented frame and exit, and a process that only makes the GL context, the render
// target and the presenter, clears once and presents. Both report their CPU time (all
// threads), their private memory as they exit and, as first_frame_ms, the time from the fork
// to their first presented frame (lumora's --first-frame-time; the floor writes the same
// mark), which leaves out the exit. The warm start runs on the demo device (a hundred apps)
// and on copies of it with store apps added up to a thousand and five thousand, and on the
// demo device with 10,000 empty nodes more listed at the root (a catalogue another tool wrote;
// the ring shows the demo's first items, the rest wait off the ring).
#include <benchmark/benchmark.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "BenchData.h"
#include "catalogue/CatalogueLayout.h"
#include "platform/GLContext.h"
#include "platform/Presenter.h"
#include "platform/SceneFramebuffer.h"

namespace {

constexpr const char* kBareFloor = "--bare-floor";
constexpr int kDemoApps = 100;  // the demo device's own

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
    double privateMiB = 0;
    double firstFrameSeconds = 0;
};

void report(benchmark::State& state, const Totals& totals) {
    const double runs = double(state.iterations());
    state.counters["cpu_ms"] = benchmark::Counter(totals.cpuSeconds * 1000 / runs);
    state.counters["private_MiB"] = benchmark::Counter(totals.privateMiB / runs);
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

// The memory only this process maps (Private_Clean and Private_Dirty of smaps_rollup): its
// heap and written pages, and the file pages no other process has mapped. Pages shared with
// another process, as a running system shares its libraries, are left out.
double privateMiB(pid_t process) {
    std::ifstream rollup("/proc/" + std::to_string(process) + "/smaps_rollup");
    double kiB = 0;
    for (std::string line; std::getline(rollup, line);) {
        std::istringstream fields(line);
        std::string name;
        double value = 0;
        if (fields >> name >> value && (name == "Private_Clean:" || name == "Private_Dirty:"))
            kiB += value;
    }
    if (kiB == 0) throw std::runtime_error("no smaps_rollup for a timed run");
    return kiB / 1024;
}

struct TracedRun {
    int status = -1;
    double cpuSeconds = 0;
    double privateMiB = 0;
};

// Runs the command under ptrace, stopped only as its main thread exits, after all of the
// program's own teardown and before the kernel's: its private memory is read then, with the
// benchmark's clock paused. Signals reach the program as they would untraced.
TracedRun runToItsExit(benchmark::State& state, const std::vector<std::string>& arguments) {
    std::vector<char*> argv = bench::execArguments(arguments);
    const pid_t child = fork();
    if (child == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            _exit(126);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execv(argv[0], argv.data());  // stops with SIGTRAP once the program is loaded
        _exit(127);
    }
    TracedRun run;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status) ||
        ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL) != 0)
        throw std::runtime_error("a timed run could not be traced");
    int signal = 0;
    rusage usage{};
    while (true) {
        ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(intptr_t(signal)));
        if (wait4(child, &status, 0, &usage) != child) throw std::runtime_error("a run was lost");
        if (!WIFSTOPPED(status)) break;
        signal = 0;
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            state.PauseTiming();
            run.privateMiB = privateMiB(child);
            state.ResumeTiming();
        } else {
            signal = WSTOPSIG(status);
        }
    }
    if (run.privateMiB == 0) throw std::runtime_error("a timed run ended without its exit stop");
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.cpuSeconds = bench::seconds(usage.ru_utime) + bench::seconds(usage.ru_stime);
    return run;
}

// Runs the command (with the mark file as its last argument) once per iteration and reports
// its CPU time, private memory and time to the first frame.
void timeRuns(benchmark::State& state, std::vector<std::string> run, const std::string& mark) {
    run.push_back(mark);
    Totals totals;
    for (auto _ : state) {
        const double forked = monotonicSeconds();
        const TracedRun child = runToItsExit(state, run);
        if (child.status != 0) throw std::runtime_error("a timed run failed");
        totals.cpuSeconds += child.cpuSeconds;
        totals.privateMiB += child.privateMiB;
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
    const int apps = int(state.range(0));
    const bench::IndexedDataDirectory& directory = indexedDirectory(apps - kDemoApps);
    checkShowsTheRootRing(directory);
    std::vector<std::string> run = directory.lumoraRun();
    run.insert(run.end(), {"--frames", "1", "--first-frame-time"});
    timeRuns(state, run, directory.root() + "/first-frame");
}
BENCHMARK(BM_WarmStartToRootRing)
    ->ArgName("apps")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

// The directory's icons.plist with `count` more empty nodes ("Node 00000", ...) at the end of
// the root's list.
void addRootNodes(const bench::IndexedDataDirectory& directory, int count) {
    namespace c = lumora::catalogue;
    const std::string path = directory.data() + "/icons.plist";
    std::optional<lumora::PlistValue> stored = lumora::readPlistFile(path);
    if (!stored || !stored->isDict())
        throw std::runtime_error("the indexed catalogue is unreadable");
    lumora::PlistDict catalogue = stored->dict();
    lumora::PlistArray& root = catalogue[c::kRootNode].dict()[c::kSubNodesKey].array();
    for (int n = 0; n < count; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "Node %05d", n);
        root.push_back(c::entryDictionary(name, true));
        catalogue[name] = c::nodeDictionary(n % 200, {});
    }
    bench::writePlist(path, std::move(catalogue));
}

void BM_WarmStartWithManyRootNodes(benchmark::State& state) {
    static std::map<int, std::unique_ptr<bench::IndexedDataDirectory>> directories;
    std::unique_ptr<bench::IndexedDataDirectory>& directory = directories[int(state.range(0))];
    if (!directory) {
        directory = std::make_unique<bench::IndexedDataDirectory>();
        addRootNodes(*directory, int(state.range(0)));
    }
    checkShowsTheRootRing(*directory);  // also stores the name pictures it shows
    std::vector<std::string> run = directory->lumoraRun();
    run.insert(run.end(), {"--frames", "1", "--first-frame-time"});
    timeRuns(state, run, directory->root() + "/first-frame");
}
BENCHMARK(BM_WarmStartWithManyRootNodes)
    ->ArgName("added_nodes")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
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
