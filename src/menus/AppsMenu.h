#pragma once
// The apps organizer's screen: the scrolling entry list, the open node, the clipboard, the
// node-shape picker and the name field, their cross-fades, touches and scrolling. The
// organizer's state and every edit live in catalogue/AppsOrganizer; this class draws it and
// turns touches into its operations.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/FramePacer.h"
#include "catalogue/AppsOrganizer.h"
#include "menus/Menu.h"
#include "menus/MenuTyping.h"
#include "platform/GLObjects.h"
#include "render/MeshTable.h"

namespace lumora {

class Host;
class ProgramInfo;
class TextInput;
class TextLabel;

class AppsMenu : public Menu {
public:
    // Display groups of the cross-fades.
    enum Group {
        kNoGroup = 0,
        kListGroup = 1,
        kPreviousGroup = 3,
        kPickerGroup = 4,
        kNameGroup = 5
    };

    struct ClassState {
        const ProgramInfo* menuProgram = nullptr;
        const ProgramInfo* boxSubTextureProgram = nullptr;
        const ProgramInfo* textProgram = nullptr;
        GLMesh nodeQuad;                  // a centred unit quad for shape pictures
        GLMesh appTile;                   // object 0 of the apps-menu table, for app pictures
        std::array<GLTexture, 3> sheets;  // decoded on first use (shapeSheet)
        std::array<bool, 3> sheetLoadTried{};
        AppsMenu* activeAppsMenu = nullptr;
        GLuint defaultIconTexture = 0;  // the ring's picture for an app without one (not owned)
        void reset() { *this = ClassState{}; }
    };
    static ClassState& classState();
    static void setProgramInfosWithMenuProgramInfo(const ProgramInfo* menuProgram,
                                                   const ProgramInfo* boxSubTextureProgram,
                                                   const ProgramInfo* textProgram);
    // The two meshes; need a current context and programs.
    static void initBoxSubTextureVertices();
    static void initAppsMenuIconVertices();
    // One of the three shape-picture sheets, decoded on the first call (0 if it cannot be).
    static GLuint shapeSheet(int sheet);
    static void cleanup();
    static void setDefaultIconTexture(GLuint texture) { classState().defaultIconTexture = texture; }
    // The most recently created organizer still open; none before the first.
    static AppsMenu* activeAppsMenu() { return classState().activeAppsMenu; }
    // iOS 6 build only (AppsMenuScreenLock6.cpp): whether the screen must not dim while the
    // keyboard loads.
    static bool lockingScreenForOrientedKBLoad();

    AppsMenu(const PlistDict& catalogue, Host& host);
    ~AppsMenu() override;

    void display() override;
    void updateSinceLastUpdate(float dt) override;
    // How soon the next update changes what the organizer shows by itself: every frame while a
    // list or the picker flings or settles, a paste or delete runs, a cross-fade or a message
    // shows; at the cursor's next blink while a name is typed; otherwise never.
    SceneDemand motionDemand() const;
    // Points in landscape screen points (x 0 ... 480 or 568, y 0 at the top ... 320).
    void startedTouchingAtLocation(float x, float y);
    // Answers of endedTouch(): kDone when "OK" was released and icons.plist written (a failed
    // write keeps the organizer open with its edits and a message).
    enum Answer { kNothing = 0, kDone = 1 };
    Answer endedTouch();
    void pannedWithOffsetX(float dx, float dy);
    void endedPanWithVelX(float vx, float vy);
    // The wheel's: the list scrolls by whole entries (positive: towards its end), coasting
    // like a fling and settling on the entry.
    void scrollList(int entries);
    void beginDeleteNode(bool confirmed, const std::string& bundleIdentifier);

    // The keyboard while a name is typed (none otherwise).
    TextInput* textInput() const { return typing_.input(); }
    const AppsOrganizer& organizer() const { return organizer_; }
    float currentSelectionOffset() const { return _currentSelectionOffset; }
    bool crossFading() const { return _fadeIn != kNoGroup || _fadeOut != kNoGroup; }

    // The keyboard's return and an overlong name.
    void returnPressed();
    void maxTextLengthExceeded() { organizer_.nameTooLong(); }

private:
    struct Picture {
        GLuint texture = 0;
        glm::vec2 offset{0, 0};
        glm::vec2 scale{1, 1};
        bool isNode = false;
        int labelType = -1;  // -1: no label
        std::string labelKey;
    };
    enum Touch {
        kTouchOK,
        kTouchSwap,
        kTouchEdit,
        kTouchCut,
        kTouchCopy,
        kTouchPaste,
        kTouchDelete,
        kTouchNew,
        kTouchBack,
        kTouchChange,
        kTouchTop,
        kTouchAll,
        kButtonTouches,
        kTouchList = kButtonTouches,
        kTouchPicker,
        kTouchSelected,
        kTouchPicked,
        kTouchOpenNode,
        kTouchCount
    };
    struct Button;
    static const std::array<Button, kButtonTouches>& buttons();

    // Touches (AppsMenuTouch.cpp).
    bool buttonAccepted(int touch) const;
    void act(int touch);
    void actOnList(int touch);
    void changeLevel(const std::function<bool()>& change);
    void startCrossFade(Group fadeOut, Group fadeIn);
    void openNameEntry();
    void closeNameEntry();
    void showPicker(int shape);
    void refreshButtonLooks();
    void releaseButtons();
    bool isTouchingSelectedIcon(float x, float y) const;
    bool isTouchingSelectedNewNode(float x, float y) const;

    // Scrolling (AppsMenuTouch.cpp).
    int listLimit() const;
    void settle(float& offset, int target, float dt) const;
    void fling(float& offset, float& velocity, float limit, float dt) const;
    void updateList(float dt);
    void updatePicker(float dt);
    // Whether updateList and updatePicker would move their offsets.
    bool listMoves() const;
    bool pickerMoves() const;
    bool naming() const;
    void updateTimers(float dt);
    void updateFade(float dt);

    // Drawing (AppsMenuDraw.cpp).
    Picture pictureOf(const OrganizerEntry& entry);
    Picture nodePicture(const std::string& nodeName);
    Picture shapePicture(int shape);
    TextLabel* labelOf(const Picture& picture);
    std::string nameOf(const Picture& picture) const;
    void displayIcon(const Picture& picture, float x, float y, float scale, float alpha,
                     bool pressed);
    void displayIconWithTextColor(const Picture& picture, float x, float y, float scale,
                                  float alpha, bool pressed, const glm::vec4& textColor);
    void displayGroup(Group group, float t, bool fadingIn);
    void displayList(float t);
    void displayEntries(const std::vector<OrganizerEntry>& entries, float offset, int first,
                        int last, float t, float shiftFrom, float shift, float labelFactor);
    void displayPrevious(float t);
    void displaySwap(float t);
    void displayPaste(float t);
    void displayDelete(float t);
    void displayOpenNode(float t);
    void displayEditButtons(float t);
    void displayClipboard(float t);
    void displayPicker(float t, bool withMarks);
    void displayNameEntry(float t, bool whole);
    void displayMessages();
    void displayByMode(float t);

    AppsOrganizer organizer_;
    Host& host_;
    Group _fadeIn = kNoGroup;
    Group _fadeOut = kNoGroup;
    float _currentFade = 0;
    // The level being left while the cross-fade runs.
    std::vector<OrganizerEntry> _previousSubNodesAndIcons;
    std::string _previousNode;
    float _previousSelectionOffset = 0;
    float _currentSelectionOffset = 0;
    float listVelocity_ = 0;
    float _pasteTime = 0;
    float _deleteTime = 0;
    int _selectedNodeNumX = 0;
    int _selectedNodeNumY = 0;
    float _newNodeSelectionOffsetX = 0;
    float _newNodeSelectionOffsetY = 0;
    float pickerVelocityX_ = 0;
    float pickerVelocityY_ = 0;
    // The name field; an entry that ended is released at the next update.
    MenuTyping typing_{[this] { returnPressed(); }, [this] { maxTextLengthExceeded(); }};
    std::array<bool, kTouchCount> touching_{};
    std::map<std::string, GLTexture> appTextures_;
    std::map<std::pair<int, std::string>, std::unique_ptr<TextLabel>> labels_;
};

}  // namespace lumora
