// Costs of the text subsystem: storing one app name in the text image cache (rasterise, PNG,
// index write) and drawing a 20-character flat text from the glyph sheet.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>

#include "OwnCacheHome.h"
#include "base/FileUtil.h"
#include "base/Paths.h"
#include "fonts/TextImageCache.h"
#include "platform/GLContext.h"
#include "platform/SceneFramebuffer.h"
#include "render/ScenePrograms.h"
#include "render/ShaderLoader.h"
#include "text/TextLabel.h"

namespace {

using namespace lumora;

// Each benchmark gets a fresh data directory, so that stored images and glyph sheets do not mix
// with those of other runs. The caller removes it.
std::string makeDataDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumora-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so from here on pattern holds the real path.
    if (!mkdtemp(pattern.data())) std::abort();
    // Starts from the current configuration so that only the data directory changes and the other
    // paths stay as they were.
    PathConfig config = Paths::current();
    config.dataDirectory = pattern;
    Paths::set(config);
    TextLabel::initFreeType();
    TextLabel::loadFont("FreeSansBold");
    return pattern;
}

void StoreAppName(benchmark::State& state) {
    std::string directory = makeDataDirectory();
    // The font was loaded before the loop, so the time covers storeText alone, called with the
    // same text and identifier on every pass.
    for (auto _ : state) {
        TextLabel::storeText("Photo Booth", TextImageCache::Apps, "com.example.photobooth", true);
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(StoreAppName)->Unit(benchmark::kMicrosecond);

void DrawFlatText20(benchmark::State& state) {
    std::string directory = makeDataDirectory();
    // Declared before the framebuffer, because locals are destroyed in reverse order and the
    // framebuffer must go while the context still exists.
    auto context = HeadlessContext::create();
    if (!context) {
        state.SkipWithError("no headless GL context");
        return;
    }
    SceneFramebuffer framebuffer(320, 568);
    framebuffer.bind();
    ScenePrograms programs = createScenePrograms();
    if (!loadShadersWithProgramInfo(programs.textLabel)) {
        state.SkipWithError("the TextShader did not build");
        return;
    }
    // The label is handed the address of a local, which is why the pointer is set back to null
    // before this function returns.
    TextLabel::setProgramInfosWithTextLabelProgramInfo(&programs.textLabel);
    TextLabel::setupVertices();
    std::string sheet = joinPath(directory, "FreeSansGlyphSheet.ktx");
    TextLabel::outputFontToKTX(sheet);
    TextLabel::readGlyphSheetFromKTX(sheet);
    const glm::vec4 color(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextLabel::displayFlatText("Twenty characters ok", -0.5f, 0, 0, 60,
                                                            color, 0, 1, glm::mat4(1)));
    }
    // Waits for the queued drawing before its resources are deleted. It stands after the loop, so
    // the measured time is that of issuing the draws, without a forced wait for the GPU.
    glFinish();
    TextLabel::cleanupVertices();
    TextLabel::setProgramInfosWithTextLabelProgramInfo(nullptr);
    deleteScenePrograms(programs);
    std::filesystem::remove_all(directory);
}
BENCHMARK(DrawFlatText20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
