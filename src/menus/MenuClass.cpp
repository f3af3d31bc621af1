// Menu's class operations: the shared quads, the plate texture, the program, the camera and
// the screen height.
#include <cstddef>

#include "menus/Menu.h"
#include "menus/MenuState.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/Png.h"
#include "render/MeshTable.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"

namespace lumora {
namespace {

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
    constexpr Corner corners[4] = {{-1, -1, 0, 1}, {1, -1, 1, 1}, {-1, 1, 0, 0}, {1, 1, 1, 0}};
    std::array<GLfloat, 4 * kFloatsPerVertex> vertices{};
    for (int i = 0; i < 4; ++i) {
        const Corner& c = corners[i];
        const glm::vec4& color = c.y < 0 ? colors.bottom : colors.top;
        const GLfloat vertex[kFloatsPerVertex] = {c.x, c.y, 0,       0,       0,       1,
                                                  c.u, c.v, color.r, color.g, color.b, color.a};
        std::copy(std::begin(vertex), std::end(vertex), vertices.begin() + i * kFloatsPerVertex);
    }
    return vertices;
}

MenuQuad uploadQuad(const QuadColors& colors) {
    static constexpr GLuint kIndices[4] = {0, 1, 2, 3};
    const auto vertices = quadVertices(colors);
    MenuQuad quad;
    glGenVertexArraysOES(1, &quad.vertexArray);
    glBindVertexArrayOES(quad.vertexArray);
    glGenBuffers(1, &quad.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, quad.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(GLfloat) * vertices.size(), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &quad.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kIndices), kIndices, GL_STATIC_DRAW);
    enableVertexAttributes({{attributes[menu_slots::kPosition], 3, 0},
                            {attributes[menu_slots::kNormal], 3, 12},
                            {attributes[menu_slots::kTexCoordIn], 2, 24},
                            {attributes[menu_slots::kColor], 4, 32}},
                           kFloatsPerVertex * sizeof(GLfloat));
    glBindVertexArrayOES(0);
    return quad;
}

GLuint loadPlateTexture(const std::string& path) {
    std::optional<Image> image = readPng(path);
    if (!image || image->empty()) {
        log("Failed to load menu background image.");
        return 0;
    }
    TextureSampling sampling;
    sampling.minFilter = GL_LINEAR;
    sampling.magFilter = GL_LINEAR;
    return createTexture(*image, sampling);
}

}  // namespace

MenuState& menuState() {
    static MenuState state;
    return state;
}

void Menu::setupVerticesAndTexture(const std::string& plateImagePath) {
    cleanupVerticesAndTexture();
    MenuState& state = menuState();
    state.quads[kPlateQuad] = uploadQuad(kQuadColors[kPlateQuad]);
    state.backgroundTexture = loadPlateTexture(plateImagePath);
    for (int kind = kBlackQuad; kind < kMenuQuadCount; ++kind) {
        state.quads[kind] = uploadQuad(kQuadColors[kind]);
    }
}

void Menu::cleanupVerticesAndTexture() {
    MenuState& state = menuState();
    for (MenuQuad& quad : state.quads) {
        if (quad.vertexArray != 0) glDeleteVertexArraysOES(1, &quad.vertexArray);
        if (quad.vertexBuffer != 0) glDeleteBuffers(1, &quad.vertexBuffer);
        if (quad.indexBuffer != 0) glDeleteBuffers(1, &quad.indexBuffer);
        quad = {};
    }
    if (state.backgroundTexture != 0) glDeleteTextures(1, &state.backgroundTexture);
    state.backgroundTexture = 0;
}

void Menu::setProgramInfosWithMenuProgramInfo(const ProgramInfo* menuProgram) {
    menuState().menuProgram = menuProgram;
}

void Menu::setPtrToProjectionMatrix(const glm::mat4* projection) {
    menuState().projection = projection;
}

void Menu::setScreenHeight(int points) {
    menuState().screenHeight = points;
}

int Menu::screenHeight() {
    return menuState().screenHeight;
}

bool Menu::isTallScreen() {
    return menuState().screenHeight == 568;
}

float Menu::byScreen(float shortValue, float tallValue) {
    return isTallScreen() ? tallValue : shortValue;
}

std::string Menu::plateImagePathForScreenHeight(int points) {
    return Paths::resourcePath(points == 568 ? "menubg-long.png" : "menubg.png");
}

GLuint Menu::backgroundTexture() {
    return menuState().backgroundTexture;
}

std::optional<float> Menu::boxOpacity(int kind, float menuOpacity) {
    constexpr float kFactors[5] = {1.0f, 0.5f, 1.0f, 0.35f, 0.5f};
    if (kind < 0 || kind > 4) return std::nullopt;
    return menuOpacity * kFactors[kind];
}

}  // namespace lumora
