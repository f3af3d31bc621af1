// Frame cost of the scene, headless at 1136 x 640 pixels (the tall screen at scale 2): update,
// draw and present of the demo device's root ring, on a data directory lumora indexed itself
// (so the labels are the real names), against a frame that only clears and presents. Wall and
// CPU times are the whole process's (all threads: llvmpipe rasterises on its own threads). A
// window's present, the picture drawn into the window, is timed on its own.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchData.h"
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

}  // namespace

BENCHMARK_MAIN();
