// The organizer's touches, drags, flings and settling, and the cross-fades between its
// display groups.
#include <cmath>
#include <functional>

#include "layout/OrganizerLayout.h"
#include "menus/AppsMenu.h"
#include "menus/MenuState.h"

namespace lumora {

using O = AppsOrganizer;

namespace {

// Both ends count: {290, 319} takes a touch at exactly 290 and one at exactly 319.
struct Range {
    float low, high;
    bool contains(float v) const { return v >= low && v <= high; }
};

// An inclusive touch rectangle, the 480-point screen's then the tall screen's.
struct Area {
    Range x480, x568, y480, y568;
    bool contains(float x, float y) const {
        const bool tall = Menu::isTallScreen();
        return (tall ? x568 : x480).contains(x) && (tall ? y568 : y480).contains(y);
    }
};

constexpr Range kBottomRow480{290, 319};
constexpr Range kBottomRow568{288, 319};
constexpr Range kUpperRow480{100, 131};
constexpr Range kUpperRow568{99, 131};
constexpr Range kLeftColumn480{5, 119};
constexpr Range kLeftColumn568{14, 143};
const Area kListBand{{148, 479}, {173, 523}, {145, 275}, {145, 275}};
// This overlaps the left column's Copy, Paste and Delete areas. The modes keep them apart: the
// open node is taken only in kBrowse, those three buttons only in kEdit.
const Area kOpenNodeArea{{29, 129}, {44, 144}, {177, 260}, {175, 258}};
constexpr int kLastPickerColumn = OrganizerLayout::kPickerColumns - 1;
constexpr int kLastPickerRow = OrganizerLayout::kPickerRows - 1;

}  // namespace

// Ties one of the organizer's buttons, whose look it decides, to its box in menuBoxArray and to
// the area that presses it.
struct AppsMenu::Button {
    O::Button button;
    int box;
    Area area;
};

// The rows stand in the order of the kTouch values, because the same index picks a row here, a
// case in buttonAccepted and a flag in touching_. A row put in or moved without its kTouch value
// would make one button's area trigger another's action. Areas may overlap, as those of "Back" and
// "All" do, as long as buttonAccepted never takes both in the same mode.
const std::array<AppsMenu::Button, AppsMenu::kButtonTouches>& AppsMenu::buttons() {
    static const std::array<Button, kButtonTouches> kButtons = {{
        {O::kOKButton, 4, {{362, 476}, {426, 554}, kBottomRow480, kBottomRow568}},
        {O::kSwapButton, 2, {{124, 238}, {152, 280}, kBottomRow480, kBottomRow568}},
        {O::kEditButton, 1, {kLeftColumn480, kLeftColumn568, kBottomRow480, kBottomRow568}},
        {O::kCutButton, 18, {kLeftColumn480, kLeftColumn568, {131, 162}, {130, 162}}},
        {O::kCopyButton, 17, {kLeftColumn480, kLeftColumn568, {168, 199}, {166, 199}}},
        {O::kPasteButton, 16, {kLeftColumn480, kLeftColumn568, {206, 236}, {203, 235}}},
        {O::kDeleteButton, 15, {kLeftColumn480, kLeftColumn568, {241, 273}, {240, 272}}},
        {O::kNewButton, 3, {{243, 357}, {289, 417}, kBottomRow480, kBottomRow568}},
        {O::kBackButton, 27, {{363, 468}, {406, 511}, kUpperRow480, kUpperRow568}},
        {O::kChangeButton, 10, {{252, 357}, {291, 406}, kUpperRow480, kUpperRow568}},
        {O::kTopButton, 9, {{142, 247}, {167, 282}, kUpperRow480, kUpperRow568}},
        {O::kAllButton, 11, {{363, 468}, {415, 530}, kUpperRow480, kUpperRow568}},
    }};
    return kButtons;
}

// ---- Touch start ----

bool AppsMenu::buttonAccepted(int touch) const {
    // Buttons that open a mode of their own are accepted in that mode as well as in kBrowse, so
    // that a second press can leave it again. The rest belong to a single mode.
    const O& o = organizer_;
    const int mode = o.mode();
    const bool hasEntries = !o.entries().empty();
    switch (touch) {
        case kTouchOK:
            return mode == O::kBrowse && finishedFadingIn();
        case kTouchSwap:
            // Starting a swap takes two entries, but once in kSwap a single one is enough for the
            // press to count.
            return !o.showsAll() && ((mode == O::kBrowse && o.entries().size() >= 2) ||
                                     (mode == O::kSwap && hasEntries));
        case kTouchEdit:
            return (mode == O::kBrowse || mode == O::kEdit) && !o.showsAll();
        case kTouchCut:
        case kTouchCopy:
        case kTouchDelete:
            return mode == O::kEdit && hasEntries;
        case kTouchPaste:
            // Paste asks for a filled clipboard and not for entries, so it also works in an empty
            // level.
            return mode == O::kEdit && o.clipboard().has_value();
        case kTouchNew:
            return (mode == O::kBrowse || mode == O::kPickNewShape) && !o.showsAll();
        case kTouchBack:
            return mode == O::kNameNewNode || mode == O::kRenameNode;
        case kTouchChange:
            return (mode == O::kBrowse || mode == O::kPickChangedShape) && hasEntries;
        default:  // "Top" and "All"
            return mode == O::kBrowse;
    }
}

void AppsMenu::startedTouchingAtLocation(float x, float y) {
    // The organizer changes mode before a cross-fade starts, so while one runs the old group is
    // still on view though the mode is already the new one. A touch begun then is dropped.
    if (crossFading()) return;
    const int mode = organizer_.mode();
    for (int touch = 0; touch < kButtonTouches; ++touch) {
        // A press is only noted here. endedTouch acts on it, and a drag in between takes it back
        // through releaseButtons.
        if (buttons()[size_t(touch)].area.contains(x, y) && buttonAccepted(touch)) {
            touching_[size_t(touch)] = true;
        }
    }
    const bool picking = mode == O::kPickNewShape || mode == O::kPickChangedShape;
    if (kListBand.contains(x, y) && (mode == O::kBrowse || mode == O::kSwap)) {
        // Laying a finger on a coasting list stops it. The same touch may also mark the selected
        // icon below: lifting the finger then opens the entry, while dragging clears that mark and
        // scrolls.
        touching_[kTouchList] = true;
        listVelocity_ = 0;
    }
    if (kListBand.contains(x, y) && picking) {
        touching_[kTouchPicker] = true;
        pickerVelocityX_ = pickerVelocityY_ = 0;
    }
    if (mode == O::kBrowse && isTouchingSelectedIcon(x, y)) touching_[kTouchSelected] = true;
    if (picking && isTouchingSelectedNewNode(x, y)) touching_[kTouchPicked] = true;
    // At the root and in the view of all entries there is no node to close, so the area is dead
    // there.
    if (mode == O::kBrowse && !organizer_.isRoot() && !organizer_.showsAll() &&
        kOpenNodeArea.contains(x, y)) {
        touching_[kTouchOpenNode] = true;
    }
    refreshButtonLooks();
}

// ---- Hit tests of the projected pictures ----

namespace {

// The pictures' squares as drawn, projected with the menu camera (at the fixed picture depth
// no corner reaches the camera's plane).
std::optional<OrganizerLayout> screenLayout() {
    // Until the projection is set there is no layout, and both hit tests below answer false.
    if (!Menu::classState().projection) return std::nullopt;
    return OrganizerLayout(*Menu::classState().projection, Menu::isTallScreen());
}

}  // namespace

bool AppsMenu::isTouchingSelectedIcon(float x, float y) const {
    const std::optional<OrganizerLayout> layout = screenLayout();
    // The scroll offset goes in along with the index, so the test follows the picture where it
    // stands now, even part-way between two places.
    return layout && layout->hitsEntry(organizer_.selectedIndex(), _currentSelectionOffset, x, y);
}

bool AppsMenu::isTouchingSelectedNewNode(float x, float y) const {
    const std::optional<OrganizerLayout> layout = screenLayout();
    return layout &&
           layout->hitsPickerCell(_selectedNodeNumX, _selectedNodeNumY,
                                  {_newNodeSelectionOffsetX, _newNodeSelectionOffsetY}, x, y);
}

// ---- Touch end ----

AppsMenu::Answer AppsMenu::endedTouch() {
    // Several flags can be set by one touch, and they are worked off in index order. kTouchList
    // and kTouchPicker fall through to the empty default of actOnList. Only a successful commit
    // gives kDone; if it fails, or another button was pressed, the answer is kNothing.
    Answer answer = kNothing;
    for (int touch = 0; touch < kTouchCount; ++touch) {
        if (!touching_[size_t(touch)]) continue;
        touching_[size_t(touch)] = false;
        if (touch == kTouchOK) {
            answer = organizer_.commit() ? kDone : kNothing;
        } else {
            act(touch);
        }
    }
    // Comes after the loop, when the flags are cleared and the mode may have changed, so the boxes
    // take the looks of the new mode.
    refreshButtonLooks();
    return answer;
}

void AppsMenu::act(int touch) {
    switch (touch) {
        case kTouchSwap:
            organizer_.toggleSwap();
            // The offset jumps to the selected entry instead of sliding. In kSwap it may stand one
            // place further than the other modes allow (see listLimit), so it must not simply be
            // carried over.
            _currentSelectionOffset = float(organizer_.selectedIndex());
            break;
        case kTouchEdit:
            organizer_.toggleEdit();
            // updateList lets a fling coast in whatever mode, so one left running would go on
            // changing the selected entry while the user edits.
            listVelocity_ = 0;
            break;
        case kTouchCut:
            organizer_.cut();
            break;
        case kTouchCopy:
            organizer_.copy();
            break;
        case kTouchPaste:
            _pasteTime = 0;
            organizer_.beginPaste();
            break;
        case kTouchDelete:
            beginDeleteNode(false, {});
            break;
        default:
            actOnList(touch);
    }
}

void AppsMenu::actOnList(int touch) {
    // The mode from before the press. The toggles below change the organizer's mode, so comparing
    // this value with a fresh organizer_.mode() tells entering the picker from leaving it.
    const int mode = organizer_.mode();
    switch (touch) {
        case kTouchNew:
            organizer_.toggleNew();
            if (organizer_.mode() == O::kPickNewShape) showPicker(0);
            if (mode == O::kPickNewShape) startCrossFade(kPickerGroup, kListGroup);
            break;
        case kTouchChange:
            organizer_.toggleChange();
            // Opens the picker on the shape the organizer names, where "New" starts at the first
            // cell.
            if (organizer_.mode() == O::kPickChangedShape) showPicker(organizer_.pickedShape());
            if (mode == O::kPickChangedShape) startCrossFade(kPickerGroup, kListGroup);
            break;
        case kTouchBack:
            organizer_.back();
            closeNameEntry();
            // The picker comes back through the fade alone, without showPicker, so the cell chosen
            // before naming is still selected.
            startCrossFade(kNameGroup, kPickerGroup);
            break;
        case kTouchPicked:
            // Must come before openNameEntry, which reads the organizer's mode to tell renaming
            // from naming a new node.
            organizer_.pickShape(_selectedNodeNumX, _selectedNodeNumY);
            openNameEntry();
            startCrossFade(kPickerGroup, kNameGroup);
            break;
        case kTouchTop:
            // top() and all() give no verdict, so the change counts as made and the fade runs.
            // openSelected() and closeNode() below can answer false, and then nothing fades.
            changeLevel([this] {
                organizer_.top();
                return true;
            });
            break;
        case kTouchAll:
            changeLevel([this] {
                organizer_.all();
                return true;
            });
            break;
        case kTouchSelected:
            changeLevel([this] { return organizer_.openSelected(); });
            break;
        case kTouchOpenNode:
            changeLevel([this] { return organizer_.closeNode(); });
            break;
        default:  // the end of a drag
            break;
    }
}

// The level on view is kept for the cross-fade while the new one fades in.
void AppsMenu::changeLevel(const std::function<bool()>& change) {
    // Copied before the change runs, since afterwards the organizer lists the new level. When the
    // change is refused the copies are dropped, and stopping the fling is the only effect.
    std::vector<OrganizerEntry> previous = organizer_.entries();
    const std::string previousNode = organizer_.currentNode();
    const float previousOffset = _currentSelectionOffset;
    listVelocity_ = 0;
    if (!change()) return;
    _previousSubNodesAndIcons = std::move(previous);
    _previousNode = previousNode;
    _previousSelectionOffset = previousOffset;
    // The new level appears with its selected entry already in place, while the old one goes on
    // being drawn at its own saved offset.
    _currentSelectionOffset = float(organizer_.selectedIndex());
    startCrossFade(kPreviousGroup, kListGroup);
}

// Starts the fade from 0, and updateFade counts it up to 1. A fade still under way is replaced,
// not queued.
void AppsMenu::startCrossFade(Group fadeOut, Group fadeIn) {
    _fadeOut = fadeOut;
    _fadeIn = fadeIn;
    _currentFade = 0;
}

void AppsMenu::showPicker(int shape) {
    listVelocity_ = 0;
    // Shapes are numbered row by row. With 5 columns, for example, shape 7 would be column 7 % 5 =
    // 2 in row 7 / 5 = 1. A number beyond the last row falls back to the first cell.
    _selectedNodeNumX = shape % OrganizerLayout::kPickerColumns;
    _selectedNodeNumY = shape / OrganizerLayout::kPickerColumns;
    if (_selectedNodeNumY > kLastPickerRow) _selectedNodeNumX = _selectedNodeNumY = 0;
    _newNodeSelectionOffsetX = float(_selectedNodeNumX);
    _newNodeSelectionOffsetY = float(_selectedNodeNumY);
    pickerVelocityX_ = pickerVelocityY_ = 0;
    startCrossFade(kListGroup, kPickerGroup);
}

void AppsMenu::openNameEntry() {
    const bool renaming = organizer_.mode() == O::kRenameNode;
    const std::string start = renaming ? organizer_.nodeBeingChanged() : std::string();
    // The label mirrors letters as they are inserted, so the current name is typed into it.
    typing_.start(1.3f, 0.81f, start, MenuTyping::FirstText::kTyped);
    // Shift is asked for only when the name starts empty, not when an existing name is being
    // changed.
    typing_.requestShift(start.empty());
}

void AppsMenu::closeNameEntry() {
    typing_.retire();
}

// ---- Button looks ----

void AppsMenu::refreshButtonLooks() {
    const int mode = organizer_.mode();
    // Held to the end of the method, so that the box kinds and the choice of drawn windows change
    // together.
    auto lock = lockMenu();
    for (int touch = 0; touch < kButtonTouches; ++touch) {
        const Button& button = buttons()[size_t(touch)];
        // Indexed by the look the organizer gives, 0 to 2, so a look of 2 becomes kind 4. A button
        // under the finger takes kind 0 whatever its look.
        static constexpr int kKinds[] = {1, 0, 4};  // normal, pressed, unavailable
        const int kind = touching_[size_t(touch)] ? 0 : kKinds[organizer_.look(button.button)];
        menuBoxArray[size_t(button.box)].kind = kind;
    }
    const bool picking = mode == O::kPickNewShape || mode == O::kPickChangedShape;
    const bool naming = mode == O::kNameNewNode || mode == O::kRenameNode;
    if (picking) {
        setDrawnWindowsLocked(0, 12, 0, 8);
    } else if (naming) {
        setDrawnWindowsLocked(0, 9, 0, 5);
    } else {
        setDrawnWindowsLocked(0, 15, 0, 8);
    }
}

// A press ends without acting when the touch turns into a drag; a mode's own lit button
// stays lit (its look comes from the mode).
void AppsMenu::releaseButtons() {
    for (int touch = 0; touch < kButtonTouches; ++touch) touching_[size_t(touch)] = false;
    // kTouchList and kTouchPicker stay set, because they are what the drag goes on moving.
    touching_[kTouchSelected] = touching_[kTouchPicked] = touching_[kTouchOpenNode] = false;
    refreshButtonLooks();
}

// ---- Dragging and flinging ----

int AppsMenu::listLimit() const {
    // The highest offset the list may reach. Swapping has one more place, behind the last entry:
    // five entries give 4 in kBrowse and 5 in kSwap. An empty list gives 0, which keeps the
    // clamps' bounds in order.
    const int count = int(organizer_.entries().size());
    return organizer_.mode() == O::kSwap ? count : std::max(count - 1, 0);
}

void AppsMenu::pannedWithOffsetX(float dx, float dy) {
    releaseButtons();
    if (touching_[kTouchList]) {
        // A hundred points of drag make one entry, and dragging left moves forward. From offset 2,
        // a dx of -80 gives 2.8, which selects entry 3. Each call adds to the offset, so dx is the
        // movement since the last call.
        _currentSelectionOffset =
            std::clamp(_currentSelectionOffset - 0.01f * dx, 0.0f, float(listLimit()));
        organizer_.select(int(std::lround(_currentSelectionOffset)));
    }
    if (touching_[kTouchPicker]) {
        _newNodeSelectionOffsetX =
            std::clamp(_newNodeSelectionOffsetX - 0.01f * dx, 0.0f, float(kLastPickerColumn));
        _newNodeSelectionOffsetY =
            std::clamp(_newNodeSelectionOffsetY - 0.01f * dy, 0.0f, float(kLastPickerRow));
        _selectedNodeNumX = int(std::lround(_newNodeSelectionOffsetX));
        _selectedNodeNumY = int(std::lround(_newNodeSelectionOffsetY));
    }
}

void AppsMenu::endedPanWithVelX(float vx, float vy) {
    releaseButtons();
    const int mode = organizer_.mode();
    if (touching_[kTouchList] && (mode == O::kBrowse || mode == O::kSwap)) {
        // The same scale as dragging: a vx of -300 gives 3 entries per unit of time, which coasts
        // about 9 / 5 = 1.8 entries. The cap of 5 limits a fling to about 5 entries.
        listVelocity_ = std::clamp(-0.01f * vx, -5.0f, 5.0f);
    }
    if (touching_[kTouchPicker] && (mode == O::kPickNewShape || mode == O::kPickChangedShape)) {
        pickerVelocityX_ = std::clamp(-0.01f * vx, -5.0f, 5.0f);
        pickerVelocityY_ = std::clamp(0.01f * vy, -5.0f, 5.0f);
    }
    // Cleared even when no fling starts, since updateList and updatePicker do not settle while
    // these are set.
    touching_[kTouchList] = touching_[kTouchPicker] = false;
}

// A fling just long enough to coast to the entry (the distance of a fling is v^2 / 2 x 2.5).
void AppsMenu::scrollList(int entries) {
    const int mode = organizer_.mode();
    if (crossFading() || touching_[kTouchList] || (mode != O::kBrowse && mode != O::kSwap)) return;
    // The fling under way is counted in, so quick repeated calls add up. At rest on entry 2, a
    // step of 1 aims at 3 with a velocity of sqrt(5), about 2.24. A second step right after finds
    // 2 + 1 = 3 as the heading and aims at 4 with sqrt(10), about 3.16.
    const float coasting = listVelocity_ * std::fabs(listVelocity_) / 5.0f;
    const int heading = int(std::lround(_currentSelectionOffset + coasting));
    const int target = std::clamp(heading + entries, 0, listLimit());
    const float distance = float(target) - _currentSelectionOffset;
    listVelocity_ =
        std::clamp(std::copysign(std::sqrt(5.0f * std::fabs(distance)), distance), -5.0f, 5.0f);
}

// ---- Update ----

void AppsMenu::settle(float& offset, int target, float dt) const {
    // Moves at a steady 0.4 entries per unit of time and lands exactly on the target once the gap
    // is within one step. listMoves and pickerMoves compare the offset for equality, so stopping
    // merely close by would keep them true for ever.
    const float step = 0.4f * dt;
    const float gap = float(target) - offset;
    offset = std::fabs(gap) <= step ? float(target) : offset + (gap > 0 ? step : -step);
}

void AppsMenu::fling(float& offset, float& velocity, float limit, float dt) const {
    const float friction = 2.5f * dt;
    // Friction brings the velocity to 0 but never past it, so a fling cannot turn back. A velocity
    // of 0 stays 0, which lets updatePicker pass both axes while only one is moving.
    velocity =
        velocity > 0 ? std::max(0.0f, velocity - friction) : std::min(0.0f, velocity + friction);
    offset += velocity * dt;
    // The ends of the list stop a fling dead, with no bounce.
    if (offset < 0 || offset > limit) {
        offset = std::clamp(offset, 0.0f, limit);
        velocity = 0;
    }
}

void AppsMenu::updateList(float dt) {
    const int mode = organizer_.mode();
    // While coasting, the selection follows the nearest entry. When the velocity reaches 0, later
    // calls settle the offset on the entry last selected, which closes the fraction left over.
    if (listVelocity_ != 0) {
        fling(_currentSelectionOffset, listVelocity_, float(listLimit()), dt);
        organizer_.select(int(std::lround(_currentSelectionOffset)));
        return;
    }
    if (touching_[kTouchList]) return;
    const bool inList = organizer_.selectedIndex() < int(organizer_.entries().size());
    // Relies on the order of the mode values: those up to kPaste settle. During a delete the
    // offset moves only if the selected index still names an entry.
    if (mode <= O::kPaste || (mode == O::kDelete && inList)) {
        settle(_currentSelectionOffset, organizer_.selectedIndex(), dt);
    }
}

void AppsMenu::updatePicker(float dt) {
    const int mode = organizer_.mode();
    if (mode != O::kPickNewShape && mode != O::kPickChangedShape) return;
    // One axis may come to rest before the other. Settling waits until both have stopped.
    if (pickerVelocityX_ != 0 || pickerVelocityY_ != 0) {
        fling(_newNodeSelectionOffsetX, pickerVelocityX_, kLastPickerColumn, dt);
        fling(_newNodeSelectionOffsetY, pickerVelocityY_, kLastPickerRow, dt);
        _selectedNodeNumX = int(std::lround(_newNodeSelectionOffsetX));
        _selectedNodeNumY = int(std::lround(_newNodeSelectionOffsetY));
        return;
    }
    if (touching_[kTouchPicker]) return;
    settle(_newNodeSelectionOffsetX, _selectedNodeNumX, dt);
    settle(_newNodeSelectionOffsetY, _selectedNodeNumY, dt);
}

bool AppsMenu::listMoves() const {
    // Repeats the conditions of updateList without moving anything. A change to when the list
    // moves has to be made in both.
    if (listVelocity_ != 0) return true;
    if (touching_[kTouchList]) return false;
    const int mode = organizer_.mode();
    const bool inList = organizer_.selectedIndex() < int(organizer_.entries().size());
    const bool settles = mode <= O::kPaste || (mode == O::kDelete && inList);
    return settles && _currentSelectionOffset != float(organizer_.selectedIndex());
}

bool AppsMenu::pickerMoves() const {
    const int mode = organizer_.mode();
    // The counterpart of updatePicker, and to be kept in step with it in the same way.
    if (mode != O::kPickNewShape && mode != O::kPickChangedShape) return false;
    if (pickerVelocityX_ != 0 || pickerVelocityY_ != 0) return true;
    if (touching_[kTouchPicker]) return false;
    return _newNodeSelectionOffsetX != float(_selectedNodeNumX) ||
           _newNodeSelectionOffsetY != float(_selectedNodeNumY);
}

void AppsMenu::updateFade(float dt) {
    if (!crossFading()) return;
    // A fade lasts one unit of time. At its end both groups are reset and the entries kept by
    // changeLevel are dropped, as the old level is no longer drawn.
    _currentFade += dt;
    if (_currentFade < 1) return;
    _currentFade = 0;
    _fadeIn = _fadeOut = kNoGroup;
    _previousSubNodesAndIcons.clear();
}

}  // namespace lumora
