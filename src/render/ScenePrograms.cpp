#include "render/ScenePrograms.h"

#include "base/Paths.h"
#include "render/ShaderLoader.h"

namespace lumora {
namespace {

constexpr int A = ProgramInfo::Attribute;
constexpr int U = ProgramInfo::Uniform;

ProgramInfo torusProgram() {
    return {"TorusShader",
            {{A, "position", 0},
             {A, "normal", 1},
             {U, "modelViewProjectionMatrix", 0},
             {U, "normalMatrix", 1}}};
}

ProgramInfo nodeProgram() {
    return {"NodeShader",
            {{A, "position", 2},
             {A, "normal", 3},
             {U, "modelViewProjectionMatrix", 2},
             {U, "normalMatrix", 3},
             {U, "inputColor", 4},
             {U, "lighten", 5}}};
}

ProgramInfo iconProgram() {
    return {"IconShader",
            {{A, "position", 4},
             {A, "normal", 5},
             {A, "texCoordIn", 6},
             {A, "color", 7},
             {U, "modelViewProjectionMatrix", 6},
             {U, "normalMatrix", 7},
             {U, "inputColor", 8},
             {U, "isFront", 9},
             {U, "texOffset", 10},
             {U, "texScale", 11},
             {U, "texture", 12}}};
}

ProgramInfo textProgram() {
    return {"TextShader",
            {{A, "position", 10},
             {A, "normal", 11},
             {A, "texCoordIn", 12},
             {U, "modelViewProjectionMatrix", 15},
             {U, "normalMatrix", 16},
             {U, "textColor", 17},
             {U, "alpha", 18},
             {U, "texOffset", 19},
             {U, "texScale", 20},
             {U, "texture", 21},
             {U, "fade", 22}}};
}

ProgramInfo menuProgram() {
    return {"MenuShader",
            {{A, "position", 19},
             {A, "normal", 20},
             {A, "texCoordIn", 21},
             {A, "color", 22},
             {U, "modelViewProjectionMatrix", 31},
             {U, "normalMatrix", 32},
             {U, "alpha", 33},
             {U, "texture", 34},
             {U, "isTextured", 35}}};
}

ProgramInfo torusTextureProgram() {
    return {"TorusTextureShader",
            {{A, "position", 13},
             {A, "normal", 14},
             {A, "texCoordIn", 15},
             {U, "modelViewProjectionMatrix", 23},
             {U, "normalMatrix", 24},
             {U, "texture", 25},
             {U, "extraAlpha", 26}}};
}

ProgramInfo dockProgram() {
    return {"DockShader",
            {{A, "position", 16},
             {A, "normal", 17},
             {A, "color", 18},
             {U, "modelViewProjectionMatrix", 27},
             {U, "normalMatrix", 28},
             {U, "alpha", 29},
             {U, "isPressed", 30}}};
}

ProgramInfo statusBarCoverProgram() {
    return {"StatusBarCoverShader", {{A, "position", 23}, {U, "modelViewProjectionMatrix", 36}}};
}

ProgramInfo timeDisplayProgram() {
    return {"TimeDisplayShader",
            {{A, "position", 24},
             {A, "normal", 25},
             {A, "color", 26},
             {U, "modelViewProjectionMatrix", 37},
             {U, "normalMatrix", 38}}};
}

ProgramInfo tabProgram() {
    return {"TabShader",
            {{A, "position", 27},
             {A, "normal", 28},
             {U, "modelViewProjectionMatrix", 39},
             {U, "normalMatrix", 40},
             {U, "color1", 41},
             {U, "color2", 42}}};
}

ProgramInfo tabExtrasProgram() {
    return {"TabExtrasShader",
            {{A, "position", 29},
             {A, "normal", 30},
             {A, "color", 31},
             {U, "modelViewProjectionMatrix", 43},
             {U, "normalMatrix", 44},
             {U, "alpha", 45},
             {U, "isPressed", 46}}};
}

ProgramInfo boxTextureProgram() {
    return {"BoxTextureShader",
            {{A, "position", 32},
             {A, "normal", 33},
             {A, "texCoordIn", 34},
             {U, "modelViewProjectionMatrix", 47},
             {U, "normalMatrix", 48},
             {U, "alpha", 49},
             {U, "texture", 50}}};
}

ProgramInfo boxSubTextureProgram() {
    return {"BoxSubTextureShader",
            {{A, "position", 35},
             {A, "normal", 36},
             {A, "texCoordIn", 37},
             {U, "modelViewProjectionMatrix", 51},
             {U, "normalMatrix", 52},
             {U, "texture", 53},
             {U, "texOffset", 54},
             {U, "texScale", 55},
             {U, "alpha", 56},
             {U, "isPressed", 57}}};
}

ProgramInfo infoBarProgram() {
    return {"InfoBarShader",
            {{A, "position", 38},
             {A, "normal", 39},
             {A, "color", 40},
             {U, "modelViewProjectionMatrix", 58},
             {U, "normalMatrix", 59},
             {U, "alpha", 60},
             {U, "isBattery", 61},
             {U, "batteryColor", 62},
             {U, "directLight", 63},
             {U, "isPressed", 64}}};
}

}  // namespace

std::array<ProgramInfo*, ScenePrograms::kCount> ScenePrograms::inLoadOrder() {
    return {&torus,        &node,       &icon,           &textLabel,   &menu,
            &torusTexture, &dock,       &statusBarCover, &timeDisplay, &tab,
            &tabExtras,    &boxTexture, &boxSubTexture,  &infoBar};
}

ScenePrograms createScenePrograms() {
    return {torusProgram(),         nodeProgram(),           iconProgram(),
            textProgram(),          menuProgram(),           torusTextureProgram(),
            dockProgram(),          statusBarCoverProgram(), timeDisplayProgram(),
            tabProgram(),           tabExtrasProgram(),      boxTextureProgram(),
            boxSubTextureProgram(), infoBarProgram()};
}

int loadScenePrograms(ScenePrograms& programs, const std::string& resourceDirectory) {
    int loaded = 0;
    for (ProgramInfo* info : programs.inLoadOrder()) {
        if (loadShadersWithProgramInfo(*info, resourceDirectory)) ++loaded;
    }
    return loaded;
}

int loadScenePrograms(ScenePrograms& programs) {
    return loadScenePrograms(programs, Paths::resourceDirectory());
}

void deleteScenePrograms(ScenePrograms& programs) {
    for (ProgramInfo* info : programs.inLoadOrder()) {
        if (info->program() != 0 && glIsProgram(info->program())) glDeleteProgram(info->program());
        info->setProgram(0);
    }
}

}  // namespace lumora
