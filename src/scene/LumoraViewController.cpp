#include "scene/LumoraViewController.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "host/Host.h"
#include "platform/FileUtil.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "render/ShaderLoader.h"
#include "render/Texture.h"
#include "render/Torus.h"
#include "scene/RingSpin.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

LumoraViewController* gLastController = nullptr;

constexpr float kTallHalfFieldOfView = 0.8447394f;
constexpr float kHalfFieldOfView = 0.7592182f;

PlistArray floatsToArray(const float* values, size_t count) {
    PlistArray array;
    for (size_t i = 0; i < count; ++i) array.emplace_back(double(values[i]));
    return array;
}

}  // namespace

LumoraViewController::LumoraViewController(const SceneEnvironment& environment)
    : environment_(environment) {
    gLastController = this;
}

LumoraViewController::~LumoraViewController() {
    if (gLastController == this) gLastController = nullptr;
}

LumoraViewController* LumoraViewController::lastLumoraViewController() { return gLastController; }

// Start-up, in order. Later subsystems add their steps at their numbered places.
void LumoraViewController::viewDidLoad() {
    // 1-4: context (made by the platform), torus, camera roll, GL.
    if (!environment_.hasGLContext) log("Failed to create ES context");
    torus_ = std::make_unique<Torus>(1.25f, 1.05f, 40, 100);
    torus_->setFaceNumWidthVertices(20, 10, 24, 95);
    torus_->generateVertices();
    torus_->generateTextureVertices();
    setProjectionMatrices();
    setupGL();

    // 5: the user data directory.
    const std::string& data = Paths::dataDirectory();
    if (fileExists(data) && !isDirectory(data)) {
        log("%s exists, but it is not a directory.", data.c_str());
    } else if (!fileExists(data)) {
        createDirectories(data);
    }

    // 6: text.
    TextLabel::initFreeType();
    TextLabel::loadFont("FreeSansBold");
    TextLabel::setupVertices();
    // 7-8: menu plate, class meshes.
    // 9: the glyph sheet, rasterised once into the data directory.
    const std::string glyphSheet = Paths::dataPath("FreeSansGlyphSheet.ktx");
    if (!fileExists(glyphSheet)) TextLabel::outputFontToKTX(glyphSheet);
    TextLabel::readGlyphSheetFromKTX(glyphSheet);
    // 10: icon vertices and the default icon.
    iconOffset = 0;
    // 11: the catalogue, or the indexing menu on the first run.
    _menuMode = 0;
    _menuPListTransparency = 0;
    // 12: fades cleared; the dock.
    _dockItemOffset = 0;
    // 13: tabs and overlays.

    // 14: navigation state.
    _skipUpdateAfterNodeOpening = _animating = _openingNode = _closingNode = _goingHome = false;
    _nodeOpen_dockHeight = 0;
    _nodeOpen_finderFaceExtraAlpha = 0;
    _nodeOpen_iconExtraAngles.fill(0);
    _nodeOpen_iconDestExtraAngles.fill(0);
    _nodeOpen_timeElapsed = _nodeClose_timeElapsed = 0;
    _goingHome_timeElapsed = 0;
    _nodeOpen_numberOfOpeningNode = -1;
    _loweringNodesAndIconsForTabExpand = _raisingNodesAndIconsAfterTabExpand = _tabExpanded = false;
    _nodesAndIconsLoweringHeight = 0;
    clearSelection();

    // 15: the pan recogniser is the platform's, delivered through handlePan.
    // 16-17: torus placement; ring and dock start turned past one slot (the first update folds them).
    accelerometerRotationMatrix = glm::mat4(1.0f);
    _torusPositionMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(0.85f, 0.0f, -1.3f));
    _iconOrbitRotation = 4.2411466f;  // 1.35 pi
    _iconOrbitVelocity = 0;
    _dockOrbitRotation = 2.199113f;  // 0.7 pi
    _dockOrbitVelocity = 0;
    _iconsAboveBelowRotationBit = 1;
    _panningMode = 0;

    // 18-21: menu camera pointers, camera, first update.
    setProjectionMatrices();
    update(0);
}

void LumoraViewController::viewDidUnload() {
    TextLabel::cleanupVertices();
    tearDownGL();
    torus_.reset();
}

void LumoraViewController::setupGL() {
    programs_ = std::make_unique<ScenePrograms>(createScenePrograms());
    for (ProgramInfo* info : programs_->inLoadOrder()) loadShadersWithProgramInfo(*info);
    handProgramInfosToDrawingClasses();
    glEnable(GL_DEPTH_TEST);
    _textureFinder = setupTexture("finder-logo");
    torusDrawing_.upload(*torus_);
}

// The one place where the drawing classes receive their program records.
void LumoraViewController::handProgramInfosToDrawingClasses() {
    TextLabel::setProgramInfosWithTextLabelProgramInfo(&programs_->textLabel);
}

void LumoraViewController::tearDownGL() {
    torusDrawing_.release();
    if (programs_) deleteScenePrograms(*programs_);
    if (_textureFinder) glDeleteTextures(1, &_textureFinder);
    _textureFinder = 0;
}

GLuint LumoraViewController::setupTexture(const std::string& name) {
    const std::string path = Paths::resourcePath(name + ".png");
    auto image = readPng(path);
    if (!image) {
        log("Failed to load image %s", path.c_str());
        return 0;
    }
    std::lock_guard<std::mutex> guard(lock_);
    TextureSampling sampling;
    sampling.minFilter = GL_NEAREST;
    return createTexture(*image, sampling);
}

void LumoraViewController::setProjectionMatrices() {
    // The camera rolls the world a quarter turn about the view axis.
    const float c = std::cos(-1.570795f);
    const float s = std::sin(-1.570795f);
    _turnHead90DegreesMatrix = glm::mat4(1.0f);
    _turnHead90DegreesMatrix[0] = glm::vec4(c, s, 0, 0);
    _turnHead90DegreesMatrix[1] = glm::vec4(-s, c, 0, 0);

    const float aspect = std::fabs(float(environment_.viewWidth) / float(environment_.viewHeight));
    const float halfAngle = isTallScreen() ? kTallHalfFieldOfView : kHalfFieldOfView;
    glm::mat4 perspective = glm::perspectiveRH_NO(2.0f * halfAngle, aspect, 0.1f, 100.0f);
    projectionMatrix_ = perspective * _turnHead90DegreesMatrix;
}

glm::mat4 LumoraViewController::torusModelViewMatrix() const {
    glm::mat4 shift(1.0f);
    if (isTallScreen()) shift = glm::translate(shift, glm::vec3(0.0f, -0.155f, 0.0f));
    return shift * accelerometerRotationMatrix * _torusPositionMatrix;
}

void LumoraViewController::update(double timeSinceLastUpdate) {
    const float dt = float(timeSinceLastUpdate);
    if (_skipUpdateAfterNodeOpening) {
        _skipUpdateAfterNodeOpening = false;
        glFlush();
        glFinish();
    } else {
        setProjectionMatrices();
        advanceRingAndDockSpin();
        wrapRingAndDock();
    }
    advanceMenuFades(dt);
}

void LumoraViewController::advanceRingAndDockSpin() {
    _iconOrbitRotation += _iconOrbitVelocity;
    applySpinFriction(_iconOrbitVelocity);
    _dockOrbitRotation += _dockOrbitVelocity;
    applySpinFriction(_dockOrbitVelocity);
}

void LumoraViewController::wrapRingAndDock() {
    const bool doubleRow = isDoubleRow(_currentNode, currentItemCount_);
    RingPosition ring{_iconOrbitRotation, iconOffset, _iconsAboveBelowRotationBit};
    wrapRing(ring, int(currentItemCount_), doubleRow);
    _iconOrbitRotation = ring.rotation;
    iconOffset = ring.offset;
    _iconsAboveBelowRotationBit = ring.bit;
    wrapDock(_dockOrbitRotation, _dockItemOffset, int(dockItemCount_));
}

bool LumoraViewController::isDoubleRow(const std::string& node, size_t itemCount) const {
    return node == "-" || (itemCount >= 5 && isTallScreen());
}

void LumoraViewController::advanceMenuFades(float dt) {
    if (_menuPListFading) {
        _menuPListTransparency -= dt;
        if (_menuPListTransparency <= 0) {
            _menuPListTransparency = 0;
            _menuPListFading = false;
        }
    }
}

void LumoraViewController::drawInRect() {
    // 1: nothing is drawn while an app is in front.
    if (environment_.host && !environment_.host->frontApplication().empty()) return;
    // 2: clear to white; blending on.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    // 3: a fully shown opaque menu hides the scene.
    if (!opaqueMenuShown()) {
        drawTorus();  // 4, 5
        glDepthMask(GL_FALSE);  // 6: rings blend over each other and the torus
        glDepthMask(GL_TRUE);   // 8
    }
    // 11: menus.
}

bool LumoraViewController::opaqueMenuShown() const {
    // The menus join here as they are built; the indexing menu is present while fading out.
    return false;
}

void LumoraViewController::drawTorus() const {
    if (!programs_) return;
    const glm::mat4 modelView = torusModelViewMatrix();
    const glm::mat4 modelViewProjection = projectionMatrix_ * modelView;
    const glm::mat3 normal = normalMatrixFor(modelView);

    glUseProgram(programs_->torus.program());
    setUniformMatrix4(uniforms[0], modelViewProjection);
    setUniformMatrix3(uniforms[1], normal);
    torusDrawing_.drawPlain();

    glUseProgram(programs_->torusTexture.program());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _textureFinder);
    glUniform1i(uniforms[25], 0);
    setUniformMatrix4(uniforms[23], modelViewProjection);
    setUniformMatrix3(uniforms[24], normal);
    glUniform1f(uniforms[26], _nodeOpen_finderFaceExtraAlpha);
    torusDrawing_.drawFace();
}

void LumoraViewController::clearSelection() {
    _panningMode = 0;
    _iconSelected.fill(false);
    _dockItemSelected.fill(false);
    _someIconSelected = _someDockItemSelected = _bigAndPreviousNodesSelected = false;
}

void LumoraViewController::homeButtonPressed() {
    if (_tabExpanded && _menuMode == 0) {
        clearSelection();
    } else if (!_animating && _menuMode == 0 && _currentNode != "-") {
        clearSelection();
    }
}

void LumoraViewController::homeButtonDoublePressed() {
    if (_animating || _menuMode != 0 || _sleepingAppsOverlayFadingOut) return;
    clearSelection();
}

void LumoraViewController::touchesBegan(const std::vector<Touch>&) {}
void LumoraViewController::touchesEnded(const std::vector<Touch>&) {}
void LumoraViewController::handlePan(PanGestureRecognizer& pan) { pan.setTranslation({0, 0}); }

PlistValue LumoraViewController::stateDump() const {
    PlistDict state;
    state["_menuMode"] = _menuMode;
    state["_currentNode"] = _currentNode;
    state["_previousNode"] = _previousNode;
    state["_nextNode"] = _nextNode;
    state["iconOffset"] = iconOffset;
    state["_iconOrbitRotation"] = double(_iconOrbitRotation);
    state["_iconOrbitVelocity"] = double(_iconOrbitVelocity);
    state["_iconsAboveBelowRotationBit"] = _iconsAboveBelowRotationBit;
    state["_dockOrbitRotation"] = double(_dockOrbitRotation);
    state["_dockOrbitVelocity"] = double(_dockOrbitVelocity);
    state["_dockItemOffset"] = _dockItemOffset;
    state["_animating"] = _animating;
    state["_openingNode"] = _openingNode;
    state["_closingNode"] = _closingNode;
    state["_goingHome"] = _goingHome;
    state["_tabExpanded"] = _tabExpanded;
    state["_nodeOpen_dockHeight"] = double(_nodeOpen_dockHeight);
    state["_nodeOpen_finderFaceExtraAlpha"] = double(_nodeOpen_finderFaceExtraAlpha);
    state["_nodeOpen_numberOfOpeningNode"] = _nodeOpen_numberOfOpeningNode;
    state["_nodeOpen_iconExtraAngles"] = floatsToArray(_nodeOpen_iconExtraAngles.data(), 8);
    state["_nodesAndIconsLoweringHeight"] = double(_nodesAndIconsLoweringHeight);
    state["_panningMode"] = _panningMode;
    state["_someIconSelected"] = _someIconSelected;
    state["_someDockItemSelected"] = _someDockItemSelected;
    state["_bigAndPreviousNodesSelected"] = _bigAndPreviousNodesSelected;
    state["_menuPListTransparency"] = double(_menuPListTransparency);
    state["isTallScreen"] = isTallScreen();
    state["frontApplication"] =
        environment_.host ? environment_.host->frontApplication() : std::string();
    return state;
}

}  // namespace lumora
