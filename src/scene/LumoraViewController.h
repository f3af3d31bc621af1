#pragma once
// The home scene: owns the GL resources of the scene, the camera, the torus, the rings of
// items and the menus; runs the update and draw phases of every frame.
#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/GL.h"
#include "platform/Input.h"
#include "platform/PropertyList.h"
#include "render/ScenePrograms.h"
#include "scene/TorusDrawing.h"

namespace lumora {

class Host;
class Torus;

// The environment the controller is created in (the phone's screen and home-screen process).
struct SceneEnvironment {
    Host* host = nullptr;
    int viewWidth = 320;   // points
    int viewHeight = 568;  // points; 568 is a tall screen
    bool hasGLContext = true;
};

class LumoraViewController : public TouchReceiver {
public:
    explicit LumoraViewController(const SceneEnvironment& environment);
    ~LumoraViewController() override;
    LumoraViewController(const LumoraViewController&) = delete;
    LumoraViewController& operator=(const LumoraViewController&) = delete;

    static LumoraViewController* lastLumoraViewController();
    // Appends standard error to Lumora.log in the documents folder.
    static void redirectConsoleLogToBundleFolder();

    // Life cycle.
    void viewDidLoad();
    void viewDidUnload();
    bool shouldAutorotate() const { return false; }
    int supportedInterfaceOrientations() const { return 2; }  // portrait only

    // Frame loop.
    void update(double timeSinceLastUpdate);
    void drawInRect();

    // Home button.
    void homeButtonPressed();
    void homeButtonDoublePressed();

    // Touches (dispatch grows with the ring and menus).
    void touchesBegan(const std::vector<Touch>& touches) override;
    void touchesEnded(const std::vector<Touch>& touches) override;
    void handlePan(PanGestureRecognizer& pan) override;

    // GL.
    void setupGL();
    void tearDownGL();
    // Loads "<resource dir>/<name>.png" into a texture; 0 (logged) when it cannot be read.
    GLuint setupTexture(const std::string& name);
    const ScenePrograms* programs() const { return programs_.get(); }
    const Torus* torus() const { return torus_.get(); }

    // Camera.
    void setProjectionMatrices();
    const glm::mat4& projectionMatrix() const { return projectionMatrix_; }
    glm::mat4 torusModelViewMatrix() const;

    bool isTallScreen() const { return environment_.viewHeight == 568; }
    int menuMode() const { return _menuMode; }

    // The controller's public state for automation and bug reports.
    PlistValue stateDump() const;

private:
    void handProgramInfosToDrawingClasses();
    void drawTorus() const;
    bool opaqueMenuShown() const;
    void clearSelection();
    void advanceRingAndDockSpin();
    void wrapRingAndDock();
    void advanceMenuFades(float dt);

    SceneEnvironment environment_;
    std::mutex lock_;  // the controller's own lock (texture creation, tab contraction)

    // GL.
    std::unique_ptr<Torus> torus_;
    std::unique_ptr<ScenePrograms> programs_;  // drawing classes keep pointers to the records
    TorusDrawing torusDrawing_;
    GLuint _textureFinder = 0;

    // Camera.
    glm::mat4 projectionMatrix_{1.0f};
    glm::mat4 _turnHead90DegreesMatrix{1.0f};
    glm::mat4 _torusPositionMatrix{1.0f};
    glm::mat4 accelerometerRotationMatrix{1.0f};

    // Ring and dock rotation.
    float _iconOrbitRotation = 0;
    float _iconOrbitVelocity = 0;
    int iconOffset = 0;
    int _iconsAboveBelowRotationBit = 0;
    float _dockOrbitRotation = 0;
    float _dockOrbitVelocity = 0;
    int _dockItemOffset = 0;
    float _nextIconOrbitRotation = 0;
    int _nextIconOffset = 0;
    int _nextIconsAboveBelowRotationBit = 0;

    // Node navigation.
    std::string _currentNode = "-";
    std::string _previousNode;
    std::string _nextNode;
    size_t currentItemCount_ = 0;  // until the rings hold items
    size_t nextItemCount_ = 0;
    size_t dockItemCount_ = 0;
    bool _animating = false;
    bool _openingNode = false;
    bool _closingNode = false;
    bool _goingHome = false;
    bool _skipUpdateAfterNodeOpening = false;
    bool _loweringNodesAndIconsForTabExpand = false;
    bool _raisingNodesAndIconsAfterTabExpand = false;
    bool _tabExpanded = false;
    float _nodeOpen_dockHeight = 0;
    float _nodeOpen_finderFaceExtraAlpha = 0;
    int _nodeOpen_numberOfOpeningNode = -1;
    std::array<float, 8> _nodeOpen_iconExtraAngles{};
    std::array<float, 8> _nodeOpen_iconDestExtraAngles{};
    float _nodeOpen_timeElapsed = 0;
    float _nodeClose_timeElapsed = 0;
    double _goingHome_timeElapsed = 0;
    float _nodesAndIconsLoweringHeight = 0;

    // Selection.
    int _panningMode = 0;
    std::array<bool, 8> _iconSelected{};
    bool _someIconSelected = false;
    std::array<bool, 6> _dockItemSelected{};
    bool _someDockItemSelected = false;
    bool _bigAndPreviousNodesSelected = false;

    // Menus and overlays.
    int _menuMode = 0;
    float _menuPListTransparency = 0;
    bool _menuPListFading = false;
    float _menuAppsTransparency = 0, _menuDockTransparency = 0, _menuRegionTransparency = 0;
    float _menuSettingsTransparency = 0, _sleepingAppsOverlayTransparency = 0;
    bool _menuAppsFadingIn = false, _menuAppsFadingOut = false;
    bool _menuDockFadingIn = false, _menuDockFadingOut = false;
    bool _menuRegionFadingIn = false, _menuRegionFadingOut = false;
    bool _menuSettingsFadingIn = false, _menuSettingsFadingOut = false;
    bool _sleepingAppsOverlayFadingIn = false, _sleepingAppsOverlayFadingOut = false;
};

}  // namespace lumora
