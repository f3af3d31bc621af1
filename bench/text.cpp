// Costs of the text subsystem: storing one app name in the text image cache (rasterise, PNG,
// index write) and drawing a 20-character flat text from the glyph sheet.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>

#include "platform/FileUtil.h"
#include "platform/GLContext.h"
#include "platform/Paths.h"
#include "platform/SceneFramebuffer.h"
#include "render/ProgramInfo.h"
#include "text/TextImageCache.h"
#include "text/TextLabel.h"

namespace {

using namespace lumora;

std::string makeDataDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumora-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    PathConfig config = Paths::current();
    config.dataDirectory = pattern;
    Paths::set(config);
    TextLabel::initFreeType();
    TextLabel::loadFont("FreeSansBold");
    return pattern;
}

void StoreAppName(benchmark::State& state) {
    std::string directory = makeDataDirectory();
    for (auto _ : state) {
        TextLabel::storeText("Photo Booth", TextImageCache::Apps, "com.example.photobooth", true);
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(StoreAppName)->Unit(benchmark::kMicrosecond);

const char* kVertexShader = R"(
attribute vec3 position; attribute vec2 texCoordIn;
uniform mat4 modelViewProjectionMatrix; uniform vec2 texOffset; uniform vec2 texScale;
varying vec2 texCoord;
void main() { texCoord = texOffset + texCoordIn * texScale;
              gl_Position = modelViewProjectionMatrix * vec4(position, 1.0); })";
const char* kFragmentShader = R"(
precision mediump float; uniform sampler2D texture; uniform vec4 textColor; varying vec2 texCoord;
void main() { gl_FragColor = vec4(textColor.rgb, texture2D(texture, texCoord).a); })";

GLuint buildProgram() {
    GLuint program = glCreateProgram();
    for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, kVertexShader},
                                std::pair{GL_FRAGMENT_SHADER, kFragmentShader}}) {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    attributes[10] = glGetAttribLocation(program, "position");
    attributes[12] = glGetAttribLocation(program, "texCoordIn");
    const char* names[] = {"modelViewProjectionMatrix",
                           "normalMatrix",
                           "textColor",
                           "alpha",
                           "texOffset",
                           "texScale",
                           "texture",
                           "fade"};
    for (int i = 0; i < 8; ++i) uniforms[15 + i] = glGetUniformLocation(program, names[i]);
    return program;
}

void DrawFlatText20(benchmark::State& state) {
    std::string directory = makeDataDirectory();
    auto context = HeadlessContext::create();
    if (!context) {
        state.SkipWithError("no headless GL context");
        return;
    }
    SceneFramebuffer framebuffer(320, 568);
    framebuffer.bind();
    GLuint program = buildProgram();
    glUseProgram(program);
    TextLabel::setupVertices();
    std::string sheet = joinPath(directory, "FreeSansGlyphSheet.ktx");
    TextLabel::outputFontToKTX(sheet);
    TextLabel::readGlyphSheetFromKTX(sheet);
    const glm::vec4 color(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextLabel::displayFlatText("Twenty characters ok", -0.5f, 0, 0, 60,
                                                            color, 0, 1, glm::mat4(1)));
    }
    glFinish();
    TextLabel::cleanupVertices();
    glDeleteProgram(program);
    std::filesystem::remove_all(directory);
}
BENCHMARK(DrawFlatText20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
