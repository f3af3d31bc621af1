#include "scene/LumoraViewController.h"

#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "catalogue/DockStore.h"
#include "catalogue/IconCatalogue.h"
#include "catalogue/IndexingObserver.h"
#include "host/Host.h"
#include "items/DockItem.h"
#include "items/IconOrNode.h"
#include "layout/RingSpin.h"
#include "layout/SceneCamera.h"
#include "layout/Torus.h"
#include "layout/Turns.h"
#include "menus/AppsMenu.h"
#include "menus/DockMenu.h"
#include "menus/IndexingPListMenu.h"
#include "menus/Menu.h"
#include "menus/QuestionMenu.h"
#include "menus/RegionMenu.h"
#include "menus/SettingsMenu.h"
#include "menus/SleepingAppsOverlay.h"
#include "overlays/InfoBar.h"
#include "overlays/StatusBarCover.h"
#include "overlays/TimeDisplay.h"
#include "platform/GLStateScope.h"
#include "render/MeshTable.h"
#include "render/ShaderLoader.h"
#include "render/Texture.h"
#include "tabs/Tab.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

LumoraViewController* gLastController = nullptr;

}  // namespace

LumoraViewController::LumoraViewController(const SceneEnvironment& environment)
    : environment_(environment) {
    gLastController = this;
    SceneStartupContext& startup = startup_.context();
    startup.host = environment_.host;
    startup.viewHeight = environment_.viewHeight;
    startup.projection = &projectionMatrix_;
    startup_.load({StartupStep::Host});
    InfoBar::sharedInfoBar().setSearchReveal([this] { startSearch(""); });
}

LumoraViewController::~LumoraViewController() {
    finishIndexingThread();
    startup_.unload();  // no class keeps a pointer into this controller
    if (gLastController == this) {
        gLastController = nullptr;
        InfoBar::sharedInfoBar().setSearchReveal(nullptr);
    }
}

LumoraViewController* LumoraViewController::lastLumoraViewController() {
    return gLastController;
}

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
    } else if (!fileExists(data) && !createDirectories(data)) {
        log("Could not create the data directory %s", data.c_str());
    }

    // 6-10: text, the menu plate for the screen, class meshes, the glyph sheet (rasterised
    // once into the data directory), icon vertices and the default icon.
    startup_.context().glyphSheetPath = Paths::dataPath("FreeSansGlyphSheet.ktx");
    startup_.load({StartupStep::Host, StartupStep::Text, StartupStep::Menus, StartupStep::Dock,
                   StartupStep::GlyphSheet, StartupStep::Icons});
    // 11: the catalogue, or the indexing menu on the first run.
    if (fileExists(Paths::dataPath("icons.plist"))) {
        loadIconInformation();
        _menuMode = MenuMode::None;
        menuFade(MenuMode::IndexingMenu).transparency = 0;
    } else {
        showIndexingMenu();
    }
    // 12: fades cleared; the dock.
    menuFade(MenuMode::IndexingMenu).fadingOut = false;
    menuFade(MenuMode::SettingsMenu).fadingIn = menuFade(MenuMode::SettingsMenu).fadingOut = false;
    _dockItemOffset = 0;
    loadDockItems();
    // 13: tabs and overlays.
    startup_.load({StartupStep::Tabs, StartupStep::Overlays});
    Tab::readTabInfoFromPList(Paths::dataPath("tabs.plist"));
    Tab::setLumoraViewController(this);
    timeDisplay = std::make_unique<TimeDisplay>(isTallScreen());
    InfoBar::sharedInfoBar();

    // 14: navigation state; the ring starts turned past one slot (the first update folds it).
    resetRingToRest();
    _loweringNodesAndIconsForTabExpand = _raisingNodesAndIconsAfterTabExpand = _tabExpanded = false;
    _nodesAndIconsLoweringHeight = 0;
    clearSelection();

    // The mesh tables are in GL buffers now; their pages go back to the page cache.
    MeshTable::releaseAllPages();

    // 15: the pan recogniser is the platform's, delivered through handlePan.
    // 16-17: torus placement; the dock starts turned past one slot, as the ring.
    accelerometerRotationMatrix = glm::mat4(1.0f);
    _torusPositionMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(0.85f, 0.0f, -1.3f));
    _dockOrbitRotation = 2.199113f;  // 0.7 pi
    _dockOrbitVelocity = 0;
    _panningMode = PanningMode::None;

    // 18-21: menu camera pointers, camera, first update.
    startup_.load({StartupStep::Camera});
    startup_.load({StartupStep::OrganizerAndDockChooser});
    setProjectionMatrices();
    update(0);
}

void LumoraViewController::viewDidUnload() {
    finishIndexingThread();
    _arrayOfCurrentNodesAndIcons.clear();
    _arrayOfPreviousNodesAndIcons.clear();
    _arrayOfNextNodesAndIcons.clear();
    _expandingNode.reset();
    _expandedNode.reset();
    _arrayOfDockItems.clear();
    menus_ = {};
    timeDisplay.reset();
    tearDownGL();
    torus_.reset();
}

void LumoraViewController::setupGL() {
    programs_ = std::make_unique<ScenePrograms>(createScenePrograms());
    // Each program links when first drawn: the root ring draws with eight of the fourteen.
    const std::string resources = Paths::resourceDirectory();
    for (ProgramInfo* info : programs_->inLoadOrder()) loadShadersOnFirstUse(*info, resources);
    // The one place where the drawing classes receive their program records.
    startup_.context().programs = programs_.get();
    startup_.load({StartupStep::Programs});
    _textureFinder = GLTexture(setupTexture(kTorusFaceImage));
    torusDrawing_.upload(*torus_);
}

// Unloads the drawing classes' state in reverse start-up order (clearing the host and camera
// pointers handed out), then the controller's own GL objects.
void LumoraViewController::tearDownGL() {
    // The classes let go of their program records before deleteScenePrograms() deletes the
    // programs. programs_ is null if setupGL() never ran.
    startup_.unload();
    torusDrawing_.release();
    if (programs_) deleteScenePrograms(*programs_);
    _textureFinder.reset();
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
    return createTexture(std::move(*image), sampling);
}

void LumoraViewController::setProjectionMatrices() {
    _turnHead90DegreesMatrix = cameraRollMatrix();
    projectionMatrix_ = cameraProjectionMatrix(float(environment_.viewWidth),
                                               float(environment_.viewHeight), isTallScreen());
    // The product applies right to left: projection first, then the framing in clip space. Ring
    // and dock items get this combined matrix, while the time display, tabs and info bar get the
    // plain projection.
    worldProjectionMatrix_ =
        framing().clipMatrix(float(environment_.viewWidth), float(environment_.viewHeight)) *
        projectionMatrix_;
    IconOrNode::setProjectionMatrix(worldProjectionMatrix_);
    DockItem::setProjectionMatrix(worldProjectionMatrix_);
    TimeDisplay::setProjectionMatrix(projectionMatrix_);
    Tab::setProjectionMatrix(projectionMatrix_);
    InfoBar::setProjectionMatrix(projectionMatrix_);
}

glm::mat4 LumoraViewController::torusModelViewMatrix() const {
    glm::mat4 shift(1.0f);
    if (isTallScreen()) shift = glm::translate(shift, glm::vec3(0.0f, -0.155f, 0.0f));
    // Read right to left: the torus is put in place, turned by the accelerometer matrix, then
    // lowered. Being outermost, the tall-screen shift stays along the view's y axis however the
    // torus is turned.
    return shift * accelerometerRotationMatrix * _torusPositionMatrix;
}

void LumoraViewController::update(double timeSinceLastUpdate) {
    const float dt = float(timeSinceLastUpdate);
    ringsPlacedNextUpdate_ = false;
    if (_skipUpdateAfterNodeOpening) {
        _skipUpdateAfterNodeOpening = false;
        glFlush();
        glFinish();
    } else {
        setProjectionMatrices();
        advanceRingAndDockSpin();
        advanceKeyTurns(dt);
        wrapRingAndDock();
        advanceNavigation(dt, timeSinceLastUpdate);
        advanceTabLowering(timeSinceLastUpdate);
    }
    advanceMenuFades(dt);
    // 11: the overlays and the tabs.
    StatusBarCover::sharedStatusBarCover().update(dt);
    if (timeDisplay) timeDisplay->update();
    Tab::updateAllTabsSinceLastUpdate(dt);
    InfoBar::sharedInfoBar().updateSinceLastUpdate(dt);
    advanceMenuMotion(dt);
    const bool appComingIn = appZoom_.direction == AppZoom::Direction::Opening;
    appZoom_.advance(dt);
    if (appComingIn && !appZoom_.active()) contractStatusBarCover();
    followHostQuestion();
    applyChangesHeldWhileBusy();
}

void LumoraViewController::advanceRingAndDockSpin() {
    navigator_.turn(_iconOrbitVelocity);
    applySpinFriction(_iconOrbitVelocity);
    _dockOrbitRotation += _dockOrbitVelocity;
    applySpinFriction(_dockOrbitVelocity);
}

void LumoraViewController::wrapRingAndDock() {
    const bool doubleRow = isDoubleRow(_currentNode, _arrayOfCurrentNodesAndIcons.size());
    navigator_.fold(int(_arrayOfCurrentNodesAndIcons.size()), doubleRow);
    wrapDock(_dockOrbitRotation, _dockItemOffset, int(_arrayOfDockItems.size()));
}

bool LumoraViewController::isDoubleRow(const std::string& node, size_t itemCount) const {
    // The home node "-" has two rows whatever its size. Others need a tall screen and at least
    // five items: there, four items give one row and five give two.
    return node == "-" || (itemCount >= 5 && isTallScreen());
}

bool LumoraViewController::sceneHiddenByApp() const {
    // True only when the card covers everything at rest. A zooming card or a moving status bar
    // cover can leave part of the scene visible, so drawing goes on; without a host nothing counts
    // as hiding it.
    return environment_.host && !environment_.host->frontApplication().empty() &&
           !appZoom_.active() &&
           !(StatusBarCover::isDrivenInThisGeneration() &&
             StatusBarCover::sharedStatusBarCover().isExpandingOrContracting());
}

void LumoraViewController::drawInRect() {
    GLState::applyFrameBaseline();  // the drawing classes change it in scopes of their own
    // Read before drawing: a report that comes during the draw makes another frame.
    if (indexingMenu()) drawnIndexingRevision_ = indexingMenu()->revision();
    // 1: nothing is drawn while an app is in front, unless its card zooms or the status bar
    // cover moves.
    if (sceneHiddenByApp()) return;
    // 2: clear to white. The torus paints every pixel (the camera stands inside its tube), so
    // where it is drawn only the depth needs clearing.
    const bool sceneShown = !opaqueMenuShown();  // 3: a fully shown opaque menu hides it
    const bool torusCovers = sceneShown && programs_ && torusDrawing_.uploaded();
    glClearColor(1, 1, 1, 1);
    glClear(torusCovers ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (sceneShown) {
        // The torus and the rings are most of a frame's work. A software renderer shades
        // nothing before a flush, so each is flushed as it is done: its rasteriser threads
        // shade it while this thread prepares the rest of the frame.
        drawTorus();  // 4, 5
        glFlush();
        {
            // 6, 7: the rings blend over each other and the torus without depth writes.
            const GLStateScope ringsBlend({.depthMask = false});
            drawRings();
            glFlush();
        }
        drawDock();                               // 8, 9: depth writes again; the dock
        if (timeDisplay) timeDisplay->display();  // 10
        Tab::displayAllTabs();
        InfoBar::sharedInfoBar().display();
    }
    // 11: menus, and last the status bar cover where it is driven.
    drawMenus();
    drawHostQuestion();
    if (StatusBarCover::isDrivenInThisGeneration())
        StatusBarCover::sharedStatusBarCover().display();
}

void LumoraViewController::drawTorus() const {
    if (!programs_) return;
    torusDrawing_.draw({.plainProgram = &programs_->torus,
                        .faceProgram = &programs_->torusTexture,
                        .projection = worldProjectionMatrix_,
                        .modelView = torusModelViewMatrix(),
                        .faceTexture = _textureFinder.get(),
                        .faceExtraAlpha = navigator_.faceExtraAlpha()});
}

void LumoraViewController::clearSelection() {
    _panningMode = PanningMode::None;
    _iconSelected.fill(false);
    _dockItemSelected.fill(false);
    _someIconSelected = _someDockItemSelected = _bigAndPreviousNodesSelected = false;
    IconOrNode::setRedForPurple(0.2f);
}

void LumoraViewController::homeButtonPressed() {
    if (answerHostQuestion(false) || closeUnsavedMenuOnHome()) return;
    if (search_.active && _menuMode == MenuMode::None) {
        endSearch();
        return;
    }
    // A tall screen expands the tab without lowering the rings, so _tabExpanded stays clear
    // there: the strip itself says whether its front tab is open.
    if ((_tabExpanded || Tab::strip().frontTabExpanded()) && _menuMode == MenuMode::None) {
        clearSelection();
        InfoBar::sharedInfoBar().cancelTouch();
        Tab::stripCancelTouch();
        Tab::contractFrontTab();
    } else if (!_animating && _menuMode == MenuMode::None && _currentNode != "-") {
        clearSelection();
        InfoBar::sharedInfoBar().cancelTouch();
        startGoingHome();
    }
    if (_menuMode == MenuMode::SleepingAppsOverlay && sleepingAppsOverlay() &&
        sleepingAppsOverlay()->finishedFadingIn()) {
        menuFade(MenuMode::SleepingAppsOverlay).startFadingOut();
        _menuMode = MenuMode::None;
    }
}

void LumoraViewController::deviceStateChanged() {
    InfoBar::sharedInfoBar().lumoraReturnUpdate();
}

void LumoraViewController::brightnessChanged(float level) {
    if (!InfoBar::hearsBrightnessFromOutside()) return;
    Tab::adjustBrightnessTo(level);
    InfoBar::sharedInfoBar().adjustBrightnessTo(level);
}

void LumoraViewController::homeButtonDoublePressed() {
    if (_animating || _menuMode != MenuMode::None ||
        menuFade(MenuMode::SleepingAppsOverlay).fadingOut) {
        return;
    }
    clearSelection();
    InfoBar::sharedInfoBar().cancelTouch();
    openSleepingAppsOverlay();
}

}  // namespace lumora
