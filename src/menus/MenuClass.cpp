// Menu's class operations: the shared quads, the plate texture, the program, the camera and
// the screen height.
#include <cstddef>

#include "base/Log.h"
#include "base/Paths.h"
#include "base/Png.h"
#include "menus/Menu.h"
#include "menus/MenuState.h"
#include "render/MeshTable.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"

namespace lumora {
namespace {

// One vertex takes 48 bytes; the offsets in uploadQuad() follow this layout and must change with
// it.
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, texture coordinate 2, colour 4

struct QuadColors {
    glm::vec4 bottom;
    glm::vec4 top;
};

// Colours of the two bottom (y = -1) and the two top (y = +1) vertices, by MenuQuadKind.
constexpr QuadColors kQuadColors[kMenuQuadCount] = {
    {{1, 1, 1, 1}, {1, 1, 1, 1}},                          // plate
    {{0, 0, 0, 1}, {0, 0, 0, 1}},                          // solid black
    {{0, 0, 0, 0}, {0, 0, 0, 1}},                          // black gradient
    {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}},        // grey 0.5
    {{0.75f, 0.75f, 0.75f, 1}, {0.75f, 0.75f, 0.75f, 1}},  // grey 0.75
};

// The quad spans -1 ... 1 with the image's top row at y = +1; one triangle strip.
std::array<GLfloat, 4 * kFloatsPerVertex> quadVertices(const QuadColors& colors) {
    struct Corner {
        float x, y, u, v;
    };
    // Bottom left, bottom right, top left, top right: in this order a strip forms the triangles
    // 0-1-2 and 1-2-3, which fill the square. The v coordinate is 1 at the bottom because the
    // image's first row belongs at the top.
    constexpr Corner corners[4] = {{-1, -1, 0, 1}, {1, -1, 1, 1}, {-1, 1, 0, 0}, {1, 1, 1, 0}};
    std::array<GLfloat, 4 * kFloatsPerVertex> vertices{};
    for (int i = 0; i < 4; ++i) {
        const Corner& c = corners[i];
        // The two colours blend across the height, so the gradient quad goes from alpha 1 at the
        // top through 0.5 in the middle to 0 at the bottom.
        const glm::vec4& color = c.y < 0 ? colors.bottom : colors.top;
        const GLfloat vertex[kFloatsPerVertex] = {c.x, c.y, 0,       0,       0,       1,
                                                  c.u, c.v, color.r, color.g, color.b, color.a};
        std::copy(std::begin(vertex), std::end(vertex), vertices.begin() + i * kFloatsPerVertex);
    }
    return vertices;
}

// The attribute locations are read at upload time and stored with the vertex array, so the program
// must be loaded before this runs. The last number of each entry is a byte offset: three floats of
// position put the normal at 12, three more put the texture coordinate at 24, and two more put the
// colour at 32.
MenuQuad uploadQuad(const QuadColors& colors) {
    static constexpr GLuint kIndices[4] = {0, 1, 2, 3};
    const auto vertices = quadVertices(colors);
    return uploadIndexedMesh(vertices, kIndices,
                             {{attributeLocation(AttributeSlot::MenuPosition), 3, 0},
                              {attributeLocation(AttributeSlot::MenuNormal), 3, 12},
                              {attributeLocation(AttributeSlot::MenuTexCoordIn), 2, 24},
                              {attributeLocation(AttributeSlot::MenuColor), 4, 32}},
                             kFloatsPerVertex * sizeof(GLfloat));
}

bool everyPixelOpaque(const Image& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) return false;
    }
    return true;
}

// The plate goes up with straight colours (the menu shader reads them as they are).
void loadPlateTexture(MenuState& state) {
    std::optional<Image> image = readPng(state.platePath);
    if (!image || image->empty()) {
        log("Failed to load menu background image.");
        return;
    }
    state.backgroundTexture =
        GLTexture(createTexture(*image, {GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, false}));
    state.plateOpaque = everyPixelOpaque(*image);
}

}  // namespace

MenuState& Menu::classState() {
    // Built on the first call, so other static objects may use it whatever the order of their
    // initialisation.
    static MenuState state;
    return state;
}

void Menu::setupVerticesAndTexture(const std::string& plateImagePath) {
    cleanupVerticesAndTexture();
    MenuState& state = Menu::classState();
    state.quads[kPlateQuad] = uploadQuad(kQuadColors[kPlateQuad]);
    state.platePath = plateImagePath;
    for (int kind = kBlackQuad; kind < kMenuQuadCount; ++kind) {
        state.quads[kind] = uploadQuad(kQuadColors[kind]);
    }
}

void Menu::cleanupVerticesAndTexture() {
    MenuState& state = classState();
    for (MenuQuad& quad : state.quads) quad = {};
    state.backgroundTexture.reset();
    state.platePath.clear();
    state.plateLoadTried = false;
    state.plateOpaque = false;
}

void Menu::setProgramInfosWithMenuProgramInfo(const ProgramInfo* menuProgram) {
    Menu::classState().menuProgram = menuProgram;
}

// Stores the address, so the matrix must outlive its use by menus, and a change to it shows in the
// next draw. Null stops Menu::display() from drawing.
void Menu::setPtrToProjectionMatrix(const glm::mat4* projection) {
    Menu::classState().projection = projection;
}

// Set this before building menus, as their constructors and box lists pick sizes through
// byScreen().
void Menu::setScreenHeight(int points) {
    Menu::classState().screenHeight = points;
}

int Menu::screenHeight() {
    return Menu::classState().screenHeight;
}

bool Menu::isTallScreen() {
    // An exact match: any other height, larger ones included, counts as short.
    return Menu::classState().screenHeight == 568;
}

float Menu::byScreen(float shortValue, float tallValue) {
    return isTallScreen() ? tallValue : shortValue;
}

std::string Menu::plateImagePathForScreenHeight(int points) {
    return Paths::resourcePath(points == 568 ? "menubg-long.png" : "menubg.png");
}

// The plate is decoded on first use, not at start-up: the root shows no menu. One try; a
// missing picture is logged once and the plate drawn without it.
GLuint Menu::backgroundTexture() {
    MenuState& state = classState();
    if (!state.plateLoadTried && !state.platePath.empty()) {
        state.plateLoadTried = true;
        loadPlateTexture(state);
    }
    return state.backgroundTexture.get();
}

std::optional<float> Menu::boxOpacity(int kind, float menuOpacity) {
    // Kind 2 keeps factor 1 because its fade is in the vertex colours; kind 1 is the solid black
    // quad at half opacity. The range check below protects this table and the one in
    // quadForKind().
    constexpr float kFactors[5] = {1.0f, 0.5f, 1.0f, 0.35f, 0.5f};
    if (kind < 0 || kind > 4) return std::nullopt;
    return menuOpacity * kFactors[kind];
}

}  // namespace lumora
