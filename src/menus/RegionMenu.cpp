/*
 * Runs the weather region menu's state: taps, the switch between the current place and the entry
 * field, and the lookup's effect on the texts. A tap start only sets flags and highlights; the tap
 * end acts on them, and a pan clears them. "Change" sets _mode to 1 and starts typing; return
 * hands the text to choice_, whose lookup runs through provider_, and sets _mode back to 0. Each
 * update advances the fade and choice_ and rewrites the WOEID caption, so an answer shows without
 * a further call.
 */
#include "menus/RegionMenu.h"

#include "text/TextLabel.h"
#include "weathermodel/RegionFile.h"
#include "weathermodel/WeatherProvider.h"

namespace lumora {
namespace {

const glm::vec4 kBlack(0, 0, 0, 1);
const glm::vec4 kWhite(1, 1, 1, 1);
const glm::vec4 kDarkBlue(0, 0, 0.5f, 1);
const glm::vec4 kDarkRed(0.7f, 0, 0, 1);
constexpr float kInputTextSize = 0.7f;
constexpr float kMaxInputLength = 0.9f;

// Inclusive touch rectangle in screen points.
struct TouchArea {
    float left, right, top, bottom;
    bool contains(float x, float y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

float top(float shortValue, float tallValue) {
    return Menu::byScreen(shortValue, tallValue);
}

// Touch areas are in screen points, the boxes in plate units, so moving a button means changing
// both. On the short screen "Change" is 137 points wide for 0.6 units, about 228 points a unit:
// its centre is 240 - 0.45 * 228, about 137, the middle of 69 ... 206.
TouchArea changeArea() {
    return {Menu::byScreen(69, 112), Menu::byScreen(206, 250), top(280, 279), 319};
}

TouchArea okArea() {
    return {Menu::byScreen(275, 319), Menu::byScreen(412, 456), top(280, 279), 319};
}

TouchArea fBoxArea() {
    return {Menu::byScreen(37, 48), Menu::byScreen(80, 90), top(220, 219), 262};
}

TouchArea cBoxArea() {
    return {Menu::byScreen(363, 439), Menu::byScreen(405, 481), top(220, 219), 262};
}

// ButtonBox indexes this list: 3, 4 and 5 are the last three entries, so a box inserted before
// them shifts the enum's meaning.
std::vector<MenuBox> regionBoxes() {
    return {
        {0, 0.59f, Menu::byScreen(1.052f, 1.245f), 0.11f, 2},  // header band
        {0, 0.35f, 0.97f, 0.005f, 0},                          // separator
        {0, 0.09f, 0.8f, 0.005f, 0},                           // separator
        {-0.45f, -0.605f, 0.3f, 0.09f, 1},                     // "Change"
        {0.45f, -0.605f, 0.3f, 0.09f, 1},                      // "OK"
        {0, 0.22f, 1.0f, 0.07f, 4},                            // entry field, while typing
    };
}

std::vector<MenuText> regionTexts() {
    return {
        MenuText{0, 0.2f, 0.9f, kBlack, 1, "Region"},
        MenuText{-0.205f, -0.297f, 0.8f, kWhite, 1, "Change"},
        MenuText{0.205f, -0.297f, 0.8f, kWhite, 1, "OK"},
        MenuText{0, -0.04f, 0.5f, kBlack, 1, "Current location used by the Weather tab:"},
        MenuText{0, -0.085f, 0.5f, kBlack, 1, ""},
        MenuText{-0.15f, -0.16f, 0.55f, kBlack, 0, "WOEID:"},
        MenuText{0.01f, -0.16f, 0.55f, kBlack, 0, "???"},
    };
}

}  // namespace

RegionMenu::RegionMenu(const PlistDict& region, std::unique_ptr<WeatherProvider> provider,
                       std::string regionPath)
    : provider_(std::move(provider)),
      choice_(
          region,
          [this](const std::string& text, RegionChoice::LookupDone done) {
              provider_->searchPlace(text, std::move(done));
          },
          provider_->unreachableMessage()),
      regionPath_(std::move(regionPath)) {
    setLists(regionBoxes(), regionTexts());
    // Box 5, the entry field, is left out here; displayLocationSelect() draws it with the typing
    // group.
    setDrawnWindows(0, 5, 0, 7);
    resetMenuTextsAfterInput();
}

// The provider goes first, so that no lookup answer reaches the rest of a menu being destroyed.
RegionMenu::~RegionMenu() {
    provider_.reset();
}

RegionChoice::PlaceText RegionMenu::foundLocationText() const {
    if (choice_.searching()) return {"Searching...", true};
    return choice_.foundLocation();
}

std::string RegionMenu::userInputText() const {
    return choice_.searching() ? pendingInput_ : choice_.userInput();
}

void RegionMenu::resetMenuTextsAfterInput() {
    const RegionChoice::PlaceText woeid =
        choice_.searching() ? RegionChoice::PlaceText{"...", true} : choice_.woeid();
    // Text and colour change under one lock, so drawing that takes the lock gets a matching pair.
    auto lock = lockMenu();
    menuTextArray[kWOEIDCaption].text = woeid.text;
    menuTextArray[kWOEIDCaption].color = woeid.known ? kDarkBlue : kDarkRed;
}

void RegionMenu::startCrossFade(Group fadeOut, Group fadeIn) {
    _fadeOut = fadeOut;
    _fadeIn = fadeIn;
    _currentFade = 0;
}

// ---- Frame update ----

void RegionMenu::updateSinceLastUpdate(float dt) {
    if (_mode == 1) typing_.update(dt);
    if (crossFading()) {
        _currentFade += dt;
        // _currentFade climbs from 0 by dt: with steps of 0.25 the fourth update reaches 1 and
        // clears both groups, which is what crossFading() tests.
        if (_currentFade >= 1) _fadeIn = _fadeOut = kNoGroup;
    }
    choice_.update(dt);
    // A lookup that answered changes the WOEID caption.
    resetMenuTextsAfterInput();
}

SceneDemand RegionMenu::motionDemand() const {
    if (crossFading() || choice_.message() || choice_.highMessage()) {
        return SceneDemand::animating();
    }
    // Asked after the fade: when typing has just begun, waiting for the next blink would hold up
    // the cross-fade.
    if (_mode == 1) return SceneDemand::after(typing_.secondsToBlink());
    return SceneDemand::still();
}

// ---- Touches ----

void RegionMenu::beganTapAtLocation(float x, float y) {
    if (_mode != 0 || crossFading()) return;
    // "Change" and "OK" wait for a lookup under way; the unit boxes do not.
    const bool searching = choice_.searching();
    if (!searching && changeArea().contains(x, y)) {
        _isTouchingChangeButton = true;
        highlightButton(kChangeBox);
    }
    if (!searching && okArea().contains(x, y) && finishedFadingIn()) {
        _isTouchingOKButton = true;
        highlightButton(kOKBox);
    }
    if (fBoxArea().contains(x, y)) _isTouchingFCheckBox = true;
    if (cBoxArea().contains(x, y)) _isTouchingCCheckBox = true;
}

// A failed write keeps the choice for the run; the menu says so before it closes.
bool RegionMenu::endedTap() {
    bool done = false;
    if (_isTouchingOKButton) {
        {
            auto lock = lockMenu();
            // Only Confirmed::Close makes this method return true; the lock is released before the
            // button's box is reset.
            done = choice_.confirm(regionPath_) == RegionChoice::Confirmed::Close;
        }
        _isTouchingOKButton = false;
        unhighlightButton(kOKBox);
    }
    if (_isTouchingChangeButton) {
        _mode = 1;
        prepareForInputLocation();
        _isTouchingChangeButton = false;
        unhighlightButton(kChangeBox);
    }
    if (_isTouchingFCheckBox) {
        choice_.setUnitsF(true);
        _isTouchingFCheckBox = false;
    }
    if (_isTouchingCCheckBox) {
        choice_.setUnitsF(false);
        _isTouchingCCheckBox = false;
    }
    return done;
}

void RegionMenu::panning() {
    if (_isTouchingChangeButton) {
        _isTouchingChangeButton = false;
        unhighlightButton(kChangeBox);
    }
    if (_isTouchingOKButton) {
        _isTouchingOKButton = false;
        unhighlightButton(kOKBox);
    }
    _isTouchingFCheckBox = _isTouchingCCheckBox = false;
}

// ---- Typing ----

void RegionMenu::prepareForInputLocation() {
    startCrossFade(kCurrentPlaceGroup, kTypingGroup);
    const std::string userInput = choice_.userInput();
    const bool startEmpty = !regionIsLocationValid(choice_.region()) || userInput == "???";
    const std::string start = startEmpty ? std::string() : userInput;
    typing_.start(kInputTextSize, kMaxInputLength, start, MenuTyping::FirstText::kShown);
    if (startEmpty) typing_.requestShift(true);  // the first letter is a capital
}

void RegionMenu::returnPressed() {
    const std::string typed = typing_.text();
    if (typed.empty()) {
        choice_.returnPressed(typed);  // asks for a name; the keyboard stays
        return;
    }
    // Stored before the lookup starts, because userInputText() shows it while choice_ is
    // searching.
    pendingInput_ = typed;
    completeInputLocation();
    _mode = 0;
}

void RegionMenu::completeInputLocation() {
    startCrossFade(kTypingGroup, kCurrentPlaceGroup);
    choice_.returnPressed(pendingInput_);
    // Has to follow choice_.returnPressed(): the caption turns to "..." only once choice_ is
    // searching.
    resetMenuTextsAfterInput();
    typing_.retire();
}

}  // namespace lumora
