// Frame cost of the scene, headless at 1136 x 640 pixels (the tall screen at scale 2): update,
// draw and present of the root ring of the demo device, against a frame that only clears and
// presents.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "base/Paths.h"
#include "catalogue/AppIndexer.h"
#include "host/DeviceHost.h"
#include "platform/GLContext.h"
#include "platform/Presenter.h"
#include "platform/SceneFramebuffer.h"
#include "scene/LumoraViewController.h"

using namespace lumora;

namespace {

struct Surface {
    std::unique_ptr<HeadlessContext> context = HeadlessContext::create();
    SceneFramebuffer scene{640, 1136};
    SceneFramebuffer landscape{1136, 640};
    Presenter presenter;

    void present() {
        landscape.bind();
        presenter.begin(landscape.width(), landscape.height());
        presenter.drawSceneRotated(scene.colorTexture());
        glFinish();
    }
};

void useTemporaryDataDirectory() {
    static std::string data = [] {
        char pattern[] = "/tmp/lumora-bench-XXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    PathConfig paths = Paths::defaults();
    paths.dataDirectory = data;
    Paths::set(paths);
}

void BM_ClearAndPresent(benchmark::State& state) {
    Surface surface;
    for (auto _ : state) {
        surface.scene.bind();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        surface.present();
    }
}
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMillisecond);

void BM_SceneFrame(benchmark::State& state) {
    useTemporaryDataDirectory();
    Surface surface;
    DeviceHost host(Paths::current().deviceRoot);  // read only here
    AppIndexer(host).createIconsPlist();           // a catalogue, so the ring shows
    SceneEnvironment environment;
    environment.host = &host;
    LumoraViewController controller(environment);
    controller.viewDidLoad();
    for (auto _ : state) {
        controller.update(1.0 / 60);
        surface.scene.bind();
        controller.drawInRect();
        surface.present();
    }
    controller.viewDidUnload();
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
