// Frame cost of the scene, headless at 1136 x 640 pixels (the tall screen at scale 2): update,
// draw and present of the demo device's root ring, on a data directory lumora indexed itself
// (so the labels are the real names), against a frame that only clears and presents. Wall and
// CPU times are the whole process's (all threads: llvmpipe rasterises on its own threads). A
// window's present, the picture drawn into the window, is timed on its own. The opening of a
// node of a few hundred apps (5,000 store apps spread over the genres) is timed frame by
// frame: its slowest frame is what a user sees stutter.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchData.h"
#include "base/Input.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/Settings.h"
#include "host/DeviceHost.h"
#include "platform/GLContext.h"
#include "platform/Presenter.h"
#include "platform/SceneFramebuffer.h"
#include "platform/ViewTurn.h"
#include "scene/LumoraViewController.h"

using namespace lumora;

namespace {

// The platform's one target: the scene draws into it turned (headless, presenting is
// finishing the frame).
struct Surface {
    std::unique_ptr<HeadlessContext> context = HeadlessContext::create();
    SceneFramebuffer landscape{1136, 640};

    void beginScene() {
        landscape.bind();
        ViewTurn::turnInto(640, 1136);
    }
    void present() {
        ViewTurn::upright();
        glFinish();
    }
};

// The scene's paths and settings on the indexed directory, as the shell sets them.
void useIndexedDataDirectory(const bench::IndexedDataDirectory& directory) {
    PathConfig paths = Paths::defaults();
    paths.dataDirectory = directory.data();
    paths.deviceRoot = directory.device();
    Paths::set(paths);
    Settings::load();
    for (const auto& [key, address] : bench::closedServices()) Settings::setString(key, address);
}

// Counts the log lines while it lives and reports them as the run's "log_lines": a frame that
// draws what it should logs none (a missing name picture or font would). Every benchmark here
// reports it, as the CSV output wants the same counters in each run.
class LogLineCount {
public:
    explicit LogLineCount(benchmark::State& state) : state_(state) {
        setLogSink([this](const std::string&) { ++lines_; });
    }
    ~LogLineCount() {
        setLogSink(nullptr);
        state_.counters["log_lines"] = double(lines_);
    }
    LogLineCount(const LogLineCount&) = delete;
    LogLineCount& operator=(const LogLineCount&) = delete;

private:
    benchmark::State& state_;
    long lines_ = 0;
};

void BM_ClearAndPresent(benchmark::State& state) {
    const LogLineCount logLines(state);
    Surface surface;
    for (auto _ : state) {
        surface.beginScene();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        surface.present();
    }
}
BENCHMARK(BM_ClearAndPresent)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// What a window adds to each frame: the landscape picture drawn pixel for pixel into the
// window's framebuffer (here a second target of the window's size, as headless has no window).
void BM_WindowPresent(benchmark::State& state) {
    const LogLineCount logLines(state);
    Surface surface;
    SceneFramebuffer window{1136, 640};
    Presenter presenter;
    surface.beginScene();
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    surface.present();
    for (auto _ : state) {
        window.bind();
        presenter.begin(window.width(), window.height());
        presenter.drawOffscreenTarget(surface.landscape, 0, 0, 1136, 640);
        glFinish();
    }
}
BENCHMARK(BM_WindowPresent)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The log lines counted are the set-up's and the frames'.
void BM_SceneFrame(benchmark::State& state) {
    static const bench::IndexedDataDirectory directory;
    useIndexedDataDirectory(directory);
    const LogLineCount logLines(state);
    {
        Surface surface;
        DeviceHost host(Paths::current().deviceRoot);
        SceneEnvironment environment;
        environment.host = &host;
        LumoraViewController controller(environment);
        controller.viewDidLoad();
        for (auto _ : state) {
            controller.update(1.0 / 60);
            surface.beginScene();
            controller.drawInRect();
            surface.present();
        }
        controller.viewDidUnload();
    }
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

// The touch of tests/scenario/node_480.script's tap on a front slot that holds a node at the
// demo's root: window point (279.807, 192.966) of the 480-point landscape window.
Touch frontNodeTouch() {
    Touch touch;
    touch.identifier = 1;
    touch.location = touch.previousLocation = {320 - 192.966, 279.807};
    return touch;
}

// Per iteration: the root afresh, the tap, then the 1.2 s of frames of the opening; reports
// the median over iterations of the slowest frame (the tap's included) and of the tap's own
// frame, and the opened node's items.
void BM_NodeOpeningFrames(benchmark::State& state) {
    static std::unique_ptr<bench::IndexedDataDirectory> directory;
    if (!directory) directory = std::make_unique<bench::IndexedDataDirectory>(int(state.range(0)));
    useIndexedDataDirectory(*directory);
    const LogLineCount logLines(state);
    std::vector<double> slowest, tapFrames;
    size_t openedItems = 0;
    {
        Surface surface;
        DeviceHost host(Paths::current().deviceRoot);
        SceneEnvironment environment;
        environment.host = &host;
        environment.viewHeight = 480;
        LumoraViewController controller(environment);
        controller.viewDidLoad();
        auto frame = [&] {
            controller.update(1.0 / 60);
            surface.beginScene();
            controller.drawInRect();
            surface.present();
        };
        for (auto _ : state) {
            state.PauseTiming();
            controller.reloadIconInformation();
            for (int n = 0; n < 3; ++n) frame();
            state.ResumeTiming();
            double worst = 0;
            for (int n = 0; n < 72; ++n) {
                const double start = monotonicMs();
                if (n == 0) controller.touchesBegan({frontNodeTouch()});
                if (n == 1) controller.touchesEnded({frontNodeTouch()});
                frame();
                const double took = monotonicMs() - start;
                if (n == 1) tapFrames.push_back(took);
                worst = std::max(worst, took);
            }
            slowest.push_back(worst);
            openedItems = controller.currentItems().size();
        }
        controller.viewDidUnload();
    }
    if (openedItems < 100) throw std::runtime_error("the tap opened no node of many apps");
    auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    state.counters["slowest_frame_ms"] = median(slowest);
    state.counters["tap_frame_ms"] = median(tapFrames);
    state.counters["opened_items"] = double(openedItems);
}
BENCHMARK(BM_NodeOpeningFrames)
    ->ArgName("added_apps")
    ->Arg(5000)
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
