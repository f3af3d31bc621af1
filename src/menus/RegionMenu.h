#pragma once
// The weather region menu: the current place (the text last typed, the place the lookup found
// and its WOEID), the °F/°C boxes, "Change" and "OK". "Change" cross-fades to the entry field
// and takes the keyboard; return starts the place lookup on the network worker, and the menu
// shows that it is searching until the answer comes back on the main queue. "OK" writes
// region.plist (atomically) and answers true; the controller then fades the menu out and the
// weather tabs reload. The choice itself (lookup, messages, texts) is weathermodel/RegionChoice.
#include <memory>
#include <string>

#include "base/FramePacer.h"
#include "menus/Menu.h"
#include "menus/MenuTyping.h"
#include "weathermodel/RegionChoice.h"

namespace lumora {

class TextInput;
class TextLabel;
class WeatherProvider;

class RegionMenu : public Menu {
public:
    // Display groups of the cross-fade.
    enum Group { kNoGroup = 0, kCurrentPlaceGroup = 1, kTypingGroup = 2 };
    enum ButtonBox { kChangeBox = 3, kOKBox = 4, kEntryBox = 5 };
    enum Caption { kWOEIDCaption = 6 };

    // `region` is the weather tabs' region.plist dictionary; lookups go to `provider` and
    // "OK" writes `regionPath`.
    RegionMenu(const PlistDict& region, std::unique_ptr<WeatherProvider> provider,
               std::string regionPath);
    ~RegionMenu() override;

    void display() override;
    void updateSinceLastUpdate(float dt) override;
    // How soon the next update changes what the menu shows by itself: every frame while a
    // cross-fade or a message shows, at the cursor's next blink while a place is typed,
    // otherwise never (a lookup's answer arrives as a task of the main queue).
    SceneDemand motionDemand() const;
    // Points in landscape screen points (x 0 ... 480 or 568, y 0 at the top ... 320).
    void beganTapAtLocation(float x, float y);
    // True when "OK" was tapped (region.plist written, or its failure logged).
    bool endedTap();
    void panning();
    void highlightButton(int box) { setBoxKind(size_t(box), 0); }
    void unhighlightButton(int box) { setBoxKind(size_t(box), 1); }

    // The keyboard's return and an overlong place.
    void returnPressed();
    void maxTextLengthExceeded() { choice_.maxTextLengthExceeded(); }

    // The keyboard while a place is typed (none otherwise).
    TextInput* textInput() const { return typing_.input(); }
    const RegionChoice& choice() const { return choice_; }
    int mode() const { return _mode; }
    Group fadeIn() const { return _fadeIn; }
    Group fadeOut() const { return _fadeOut; }
    float currentFade() const { return _currentFade; }
    bool crossFading() const { return _fadeIn != kNoGroup || _fadeOut != kNoGroup; }
    bool displayCursor() const { return typing_.cursorShown(); }
    // The place line under the title: the found place, or "Searching..." while a lookup runs.
    RegionChoice::PlaceText foundLocationText() const;
    // The text shown as the last entered place (the typed text as soon as it is sent).
    std::string userInputText() const;

private:
    void prepareForInputLocation();
    void completeInputLocation();
    // The WOEID caption follows the choice (under the menu's lock).
    void resetMenuTextsAfterInput();
    void startCrossFade(Group fadeOut, Group fadeIn);
    // Drawing (RegionMenuDraw.cpp).
    void refreshLabels();
    void displayFoundLocationTextLabel(float t) const;
    void displayExistingLocationText(float a) const;
    void displayLocationSelect(float a) const;
    void displayMessages(float t) const;
    void displayTemperatureUnitsOptions(float a) const;
    void displayGroup(Group group, float a) const;

    std::unique_ptr<WeatherProvider> provider_;
    RegionChoice choice_;
    std::string regionPath_;
    std::string pendingInput_;  // the text being looked up
    int _mode = 0;
    Group _fadeIn = kNoGroup;
    Group _fadeOut = kNoGroup;
    float _currentFade = 0;
    bool _isTouchingChangeButton = false;
    bool _isTouchingOKButton = false;
    bool _isTouchingFCheckBox = false;
    bool _isTouchingCCheckBox = false;
    // The entry field; a finished entry's input and label live until the next one finishes:
    // the keyboard may still be inside the input's return handling when it closes.
    MenuTyping typing_{[this] { returnPressed(); }, [this] { maxTextLengthExceeded(); }};
    // Labels of the current-place group, rebuilt on the drawing thread when their text changes.
    std::unique_ptr<TextLabel> userInputTextLabel;
    std::unique_ptr<TextLabel> foundLocationTextLabel;
    std::string userInputLabelText_;
    std::string foundLocationLabelText_;
};

}  // namespace lumora
