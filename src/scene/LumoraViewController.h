#pragma once
// The home scene: owns the GL resources of the scene, the camera, the torus, the rings of
// items and the menus; runs the update and draw phases of every frame.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/FramePacer.h"
#include "base/Input.h"
#include "base/PropertyList.h"
#include "hooks/SceneEvents.h"
#include "items/DockItem.h"
#include "layout/AppZoom.h"
#include "layout/RingNavigator.h"
#include "layout/RingPlacement.h"
#include "layout/SceneFraming.h"
#include "platform/GL.h"
#include "platform/GLObjects.h"
#include "render/ScenePrograms.h"
#include "render/TorusDrawing.h"
#include "scene/KeyboardFocus.h"
#include "scene/MenuFade.h"
#include "scene/MenuMode.h"
#include "scene/SceneStartup.h"
#include "scene/SearchSession.h"
#include "tabmodel/TabStripModel.h"

namespace lumora {

class AppsMenu;
class DockMenu;
class SleepingAppsOverlay;
class Host;
class IconCatalogue;
class IndexingObserver;
class IconOrNode;
class IndexingPListMenu;
class MenuLayer;
class QuestionMenu;
class RegionMenu;
class SettingsMenu;
class TimeDisplay;
class Torus;

using ItemArray = std::vector<std::shared_ptr<IconOrNode>>;

// The environment the controller is created in (the phone's screen and home-screen process).
struct SceneEnvironment {
    Host* host = nullptr;
    int viewWidth = 320;   // points
    int viewHeight = 568;  // points; 568 is a tall screen
    bool hasGLContext = true;
};

class LumoraViewController : public TouchReceiver,
                             public SceneEvents,
                             public TabStripScene,
                             public TextReceiver,
                             public KeyReceiver {
public:
    explicit LumoraViewController(const SceneEnvironment& environment);
    ~LumoraViewController() override;
    LumoraViewController(const LumoraViewController&) = delete;
    LumoraViewController& operator=(const LumoraViewController&) = delete;

    // The resource picture on the torus's face.
    static constexpr const char* kTorusFaceImage = "finder-logo";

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
    // How soon the scene next changes what it shows without input or host events
    // (ControllerPacing.cpp): now while anything animates, else at its next timer.
    SceneDemand frameDemand() const;
    // Whether everything that changed since the last drawn frame lies in the region the last
    // demand announced (the clock's seconds): then only that region is drawn again.
    bool changeStaysIn(const NdcRect& region) const;

    // Home button.
    void homeButtonPressed() override;
    void homeButtonDoublePressed() override;

    // Touches.
    void touchesBegan(const std::vector<Touch>& touches) override;
    void touchesEnded(const std::vector<Touch>& touches) override;
    void touchesCancelled(const std::vector<Touch>& touches) override;
    void handlePan(PanGestureRecognizer& pan) override;
    void checkForSelectedIcon(float x, float y);
    // Whether front slot j takes the point: on its touch square, or on what it draws.
    bool frontSlotContains(int j, bool drawn, float x, float y) const;
    void checkForSelectedDockItem(float x, float y);
    void checkForSelectionOfPreviousNodes(float x, float y);
    bool expandedNodeDrawnContains(float x, float y) const;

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
    // The camera with the world's frame in front: torus, rings and dock are drawn with it.
    const glm::mat4& worldProjectionMatrix() const { return worldProjectionMatrix_; }
    // The items of the level on the ring, by ring slot (slot j shows item (j + offset) mod count).
    const ItemArray& currentItems() const { return _arrayOfCurrentNodesAndIcons; }
    SceneFraming framing() const { return SceneFraming::forScreenHeight(environment_.viewHeight); }
    glm::mat4 torusModelViewMatrix() const;

    bool isTallScreen() const { return environment_.viewHeight == 568; }
    // A ring has two rows of eight slots at the root, or with at least 5 items on a tall screen.
    bool isDoubleRow(const std::string& node, size_t itemCount) const;
    MenuMode menuMode() const { return _menuMode; }

    // Whether work started on another thread (the first indexing) is still running.
    bool backgroundWorkPending() const;

    // The controller's public state for automation and bug reports.
    PlistValue stateDump() const;

    // The catalogue and the host's app events.
    void loadIconInformation();
    void reloadIconInformation();
    void createUnsortedNodeIfNecessary();
    bool unupdatedVersionOfAppAlreadyExists(const std::string& bundleIdentifier) const;
    void downloadStarted(const std::string& bundleIdentifier) override;
    void processFinishedDownloadingIcon(const std::string& bundleIdentifier) override;
    void downloadRemoved(const std::string& bundleIdentifier) override;
    void shouldUpdateIconsWithIdentifier(const std::string& bundleIdentifier) override;
    // The host's device state changed: the info bar reads it again.
    void deviceStateChanged() override;
    void brightnessChanged(float level) override;
    // iOS 6 build only (defined in ControllerGeneration.cpp).
    void ensureNoDownloadingIconsHaveDownload(const std::string& bundleIdentifier);
    // A download's downloading icon went away (ControllerGeneration.cpp).
    void downloadingIconGone(const std::string& bundleIdentifier);
    void installedAppsChanged() override;
    void wifiRegained() override;
    void appOpened(const std::string& bundleIdentifier) override;
    void returnedFromApp() override;
    // The front app's card zooming in or out; the scene draws under it meanwhile.
    const AppZoom& appZoom() const { return appZoom_; }
    void wifiBarCountDetermined(int bars) override;
    void ipAddressMayHaveChanged() override;
    void loadDockItems();
    // From dock.plist, or from the chooser's choice that could not be saved.
    void reloadDockItems(const PlistDict* unsaved = nullptr);

    // Menus.
    void showIndexingMenu();
    void openSettingsMenu();
    void openAppsMenu();
    void openDockMenu();
    void openRegionMenu();
    IndexingPListMenu* indexingMenu() const { return menu<MenuMode::IndexingMenu>(); }
    SettingsMenu* settingsMenu() const { return menu<MenuMode::SettingsMenu>(); }
    AppsMenu* appsMenu() const { return menu<MenuMode::AppsOrganizer>(); }
    DockMenu* dockMenu() const { return menu<MenuMode::DockChooser>(); }
    RegionMenu* regionMenu() const { return menu<MenuMode::RegionMenu>(); }
    SleepingAppsOverlay* sleepingAppsOverlay() const {
        return menu<MenuMode::SleepingAppsOverlay>();
    }

    // The keyboard, for the organizer's name field while it is typed.
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool shiftRequested() const override;
    // Arrows, Tab, Return and the wheel on the home scene and in the menus (ControllerKeys.cpp).
    bool keyPressed(Key key) override;
    void wheelTurned(Point viewPoint, float notches) override;
    // The app search (ControllerSearch.cpp); the info bar's glass starts it too.
    bool searching() const { return search_.active; }
    void startSearch(const std::string& typed);
    void endSearch();

    // Navigation (node opening, closing, going home, launching).
    void startNodeOpeningOrLaunchAppAfterTouch();
    void launchDockItemApp();
    void expandStatusBarCoverForLaunch();
    // The app has come in, or the home button sent it away: the cover leaves the status bar.
    void contractStatusBarCover();
    void startNodeOpening(int slot);
    void completeNodeOpening();
    void startNodeClosing();
    void completeNodeClosing();
    void startGoingHome();
    void completeGoingHome();
    void lowerNodesAndIconsForTabExpand() override;
    void raiseNodesAndIconsAfterTabExpand() override;

private:
    // One pan event in scene points.
    struct PanMove {
        Point offset;  // since the last event
        Point location;
        float distance;
    };
    // Touch helpers.
    Point scenePoint(Point view) const;
    bool appInFront() const;
    float tallExtra() const;
    bool fadeTestPasses() const;
    void decidePanningZone(Point p, bool atRoot, bool doubleRow, bool ringAllowed);
    bool scenePanAllowed() const;
    void sceneTouchBegan(Point p);
    void sceneTouchEnded(Point p);
    void closeNodeFromWayBack(bool tabExpanded);
    void scenePanned(const PanMove& move);
    void scenePanEnded(Point velocity);
    void panSelectedZone(float turn);
    void clearIconSelection();
    void clearDockItemSelection();
    void indexingMenuTouchBegan(Point p);
    void indexingMenuTouchEnded(Point p);
    void indexingMenuPanned(const PanMove& move);
    void settingsMenuTouchBegan(Point p);
    void settingsMenuTouchEnded(Point p);
    void settingsMenuPanned(const PanMove& move);
    void appsMenuTouchBegan(Point p);
    void appsMenuTouchEnded(Point p);
    void appsMenuPanned(const PanMove& move);
    void appsMenuPanEnded(Point velocity);
    void dockMenuTouchBegan(Point p);
    void dockMenuTouchEnded(Point p);
    void dockMenuPanned(const PanMove& move);
    void regionMenuTouchBegan(Point p);
    void regionMenuTouchEnded(Point p);
    void regionMenuPanned(const PanMove& move);
    // Closing the organizer or the dock chooser; what could not be saved stays for the run.
    void closeAppsMenu();
    void closeDockMenu();
    bool closeUnsavedMenuOnHome();
    // The organizer's and the dock chooser's share of the state dump (ControllerMenuState.cpp).
    void dumpOrganizerAndDockChooser(PlistDict& s) const;
    // The host's open question (ControllerQuestion.cpp); the answer functions are false when
    // no question shows.
    void followHostQuestion();
    bool questionTakesTouches(const std::vector<Touch>& touches, bool began);
    bool answerHostQuestion(bool yes);
    void drawHostQuestion() const;
    std::string hostQuestionSubject() const;
    // The running-apps overlay (ControllerOverlay.cpp).
    void openSleepingAppsOverlay();
    void overlayTouchBegan(Point p);
    void overlayTouchEnded(Point p);
    void overlayPanned(const PanMove& move);
    void overlayPanEnded(Point velocity);
    void dumpSleepingAppsOverlay(PlistDict& s) const;

    // Menus by mode (ControllerMenuTable.cpp).
    MenuFade& menuFade(MenuMode mode) { return menuFades_[indexOf(mode)]; }
    const MenuFade& menuFade(MenuMode mode) const { return menuFades_[indexOf(mode)]; }
    MenuLayer* shownMenu(MenuMode mode) const;
    void closeMenu(MenuMode mode);
    // The mode's new object fades in from fully transparent and takes the touches.
    void fadeInMenu(MenuMode mode);
    void advanceMenuMotion(float dt);
    void drawRings() const;
    void drawCurrentRing() const;
    void drawWayBack() const;
    void drawNextRing() const;
    void drawOpeningAndOpenNode() const;
    RingDraw expandedNodeDraw() const;  // where and how the open node is drawn
    void drawMenus() const;
    void startIndexing();
    void finishIndexingThread();
    void drawDock() const;

    enum class ListPurpose { OpeningOrClosing, Root };
    ItemArray buildItemList(const std::string& node, ListPurpose purpose) const;
    void addDownloadingIcons(const std::string& node, ItemArray& items) const;
    void restAfterTransition();
    void resetNavigationToRoot();
    void resetRingToRest();
    void advanceNavigation(float dt, double preciseDt);
    void advanceTabLowering(double dt);
    void drawTorus() const;
    bool opaqueMenuShown() const;
    // An app in front covers the scene, unless its card zooms or the status bar cover moves.
    bool sceneHiddenByApp() const;
    bool navigationAnimates() const;
    bool overlaysAnimate() const;
    SceneDemand indexingDemand() const;
    SceneDemand menusDemand() const;
    void clearSelection();
    void advanceRingAndDockSpin();
    void wrapRingAndDock();
    void advanceMenuFades(float dt);
    void dropSettingsMenuUnderOpenedMenu();
    // Host events the scene cannot take while a node animates or a menu is open, nor before the
    // catalogue is loaded.
    bool sceneBusy() const;
    void applyChangesHeldWhileBusy();
    void applyFinishedDownloadsHeldBeforeCatalogue();

    // The keyboard's focus and the one-slot turns (ControllerKeys.cpp).
    bool homeSceneKeyPressed(Key key);
    void markFrontTab();
    void keepFocusOnScreen();
    int focusedRingSlot() const;  // -1 when the focus is elsewhere
    int focusedDockSlot() const;
    bool ringSlotMarked(int slot) const;
    bool dockSlotMarked(int slot) const;
    bool ringSlotInUpperRow(int slot) const;
    void moveFocusSideways(int direction);
    void moveFocusVertically(bool up);
    void cycleFocusArea();
    void useFocusedItem();
    void bringNextTabToFront(int direction);
    void toggleFrontTab();
    void turnRingBySlots(int slots);
    void turnDockBySlots(int slots);
    void advanceKeyTurns(float dt);
    bool keyTurnsAnimate() const;
    bool menuKeyPressed(Key key);  // ControllerMenuKeys.cpp
    bool overlayKeyPressed(Key key);
    bool buttonKeyPressed(Key key, const std::vector<std::pair<float, float>>& centres,
                          bool lastIsBack);
    void menuWheelTurned(int notches);
    void dumpKeyboardFocus(PlistDict& s) const;
    KeyboardState keys_;
    // The app search (ControllerSearch.cpp).
    bool searchMayStart() const;
    void typeIntoSearch(const std::string& text);
    void eraseFromSearch();
    void showSearchResults();
    void showSearchLabel(const std::string& text);
    void drawSearchLabel() const;
    void recordLaunchForSearch(const std::string& bundleIdentifier);
    void dumpSearch(PlistDict& s) const;
    SearchSession search_;

    SceneEnvironment environment_;
    std::mutex lock_;  // the controller's own lock (texture creation, tab contraction)

    // GL.
    std::unique_ptr<Torus> torus_;
    std::unique_ptr<ScenePrograms> programs_;  // drawing classes keep pointers to the records
    TorusDrawing torusDrawing_;
    GLTexture _textureFinder;
    SceneStartup startup_;  // the drawing classes' state this controller set up

    // Camera.
    glm::mat4 projectionMatrix_{1.0f};
    glm::mat4 worldProjectionMatrix_{1.0f};
    glm::mat4 _turnHead90DegreesMatrix{1.0f};
    glm::mat4 _torusPositionMatrix{1.0f};
    glm::mat4 accelerometerRotationMatrix{1.0f};

    // Ring and dock rotation (the ring's position is the navigator's).
    float _iconOrbitVelocity = 0;
    float _dockOrbitRotation = 0;
    float _dockOrbitVelocity = 0;
    int _dockItemOffset = 0;

    // Node navigation.
    std::string _currentNode = "-";
    std::string _previousNode;
    std::string _nextNode;
    ItemArray _arrayOfCurrentNodesAndIcons;
    ItemArray _arrayOfPreviousNodesAndIcons;
    ItemArray _arrayOfNextNodesAndIcons;
    std::shared_ptr<IconOrNode> _expandingNode;
    std::shared_ptr<IconOrNode> _expandedNode;
    std::vector<std::string> _nodeStack{"-"};
    RingNavigator navigator_;  // the rings' positions, a level per _nodeStack entry but the root
    std::unique_ptr<IconCatalogue> catalogue_;  // holds _subNodeDictionary
    std::vector<std::string> finishedDownloadsBeforeCatalogue_;
    bool appsChangedWhileBusy_ = false;  // installs or removals to reconcile when idle
    bool rootReloadPending_ = false;     // the root changed: the rings reload when idle
    // Reloaded rings are placed by the next update, so that frame changes the picture too.
    bool ringsPlacedNextUpdate_ = false;
    PlistDict _dockDictionary;
    std::vector<DockItem> _arrayOfDockItems;
    bool _animating = false;
    bool _skipUpdateAfterNodeOpening = false;
    bool _loweringNodesAndIconsForTabExpand = false;
    bool _raisingNodesAndIconsAfterTabExpand = false;
    bool _tabExpanded = false;
    float _nodesAndIconsLoweringHeight = 0;

    // Selection.
    enum class PanningMode : int { None = 0, Dock = 1, Ring = 2 };  // the dump writes the number
    PanningMode _panningMode = PanningMode::None;
    std::array<bool, 8> _iconSelected{};
    bool _someIconSelected = false;
    std::array<bool, 6> _dockItemSelected{};
    bool _someDockItemSelected = false;
    bool _bigAndPreviousNodesSelected = false;

    // Menus and overlays: one row per menu mode (ControllerMenuTable.cpp).
    // How one menu mode takes touches and pans; a null handler ignores them.
    struct TouchSlot {
        void (LumoraViewController::*began)(Point);
        void (LumoraViewController::*ended)(Point);
        void (LumoraViewController::*panned)(const PanMove&);
        void (LumoraViewController::*panEnded)(Point velocity);
    };
    struct MenuRow {
        MenuMode mode;
        MenuLayer* (LumoraViewController::*menu)() const;  // the mode's object, null when closed
        void (LumoraViewController::*close)();
        TouchSlot touch;
        bool coversScene;  // hides the scene once faded in; its fading out holds the info bar back
        FadeInEnd fadeInEnd;
    };
    template <MenuMode M>
    static constexpr MenuRow menuRow(TouchSlot touch, bool coversScene, FadeInEnd fadeInEnd);
    static const std::array<MenuRow, kMenuModeCount> kMenuRows;  // by menu mode
    const TouchSlot& touchSlot() const { return kMenuRows[indexOf(_menuMode)].touch; }
    MenuMode _menuMode = MenuMode::None;
    // Each mode's object (modes 1 to 6 in order), from its opening to the end of its fade-out.
    using MenuObjects =
        std::tuple<std::unique_ptr<IndexingPListMenu>, std::unique_ptr<SettingsMenu>,
                   std::unique_ptr<AppsMenu>, std::unique_ptr<DockMenu>,
                   std::unique_ptr<RegionMenu>, std::unique_ptr<SleepingAppsOverlay>>;
    template <MenuMode M>
    using MenuOwner = std::tuple_element_t<indexOf(M) - 1, MenuObjects>;
    MenuObjects menus_;
    template <MenuMode M>
    MenuOwner<M>& menuSlot() {
        return std::get<indexOf(M) - 1>(menus_);
    }
    template <MenuMode M>
    typename MenuOwner<M>::element_type* menu() const {
        return std::get<indexOf(M) - 1>(menus_).get();
    }
    template <MenuMode M>
    MenuLayer* menuLayer() const;
    template <MenuMode M>
    void dropMenu();
    AppZoom appZoom_;
    std::unique_ptr<QuestionMenu> question_;   // while the host waits for an answer
    std::unique_ptr<TimeDisplay> timeDisplay;  // the clock, made at start-up
    std::thread indexingThread_;               // the first indexing, while the indexing menu shows
    std::unique_ptr<IndexingObserver> indexingReporter_;
    unsigned long drawnIndexingRevision_ = 0;  // the indexing menu's revision last drawn
    // By menu mode (the None entry is unused); the indexing menu only ever fades out.
    std::array<MenuFade, kMenuModeCount> menuFades_ = initialMenuFades();
    static std::array<MenuFade, kMenuModeCount> initialMenuFades();
};

}  // namespace lumora
