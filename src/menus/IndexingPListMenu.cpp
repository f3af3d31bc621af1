/*
 * Shows the three indexing screens from one box list and one caption list that hold all screens
 * back to back; changing screen only moves the drawn windows over them. A tap released on the
 * lower band leads from welcome to indexing. From then on the indexer's calls rewrite the bar and
 * captions in place, and finishing moves on to the last screen. The hard-coded indices and windows
 * depend on the order in which the lists are built.
 */
#include "menus/IndexingPListMenu.h"

#include <initializer_list>

#include "host/HostTexts.h"

namespace lumora {
namespace {

const glm::vec4 kBlack(0, 0, 0, 1);
const glm::vec4 kWhite(1, 1, 1, 1);
constexpr float kBandTop = 253;  // taps at or below this y (screen points) hit the lower band

// The lists of the three screens one after another.
template <typename T>
std::vector<T> joined(std::initializer_list<std::vector<T>> screens) {
    std::vector<T> all;
    for (const std::vector<T>& screen : screens)
        all.insert(all.end(), screen.begin(), screen.end());
    return all;
}

// The three screens' boxes, in order: welcome 0-1, indexing 2-5, complete 6-10.
std::vector<MenuBox> indexingBoxes() {
    // A half width, about that of the default plate, so header and band run from edge to edge.
    const float w = Menu::byScreen(1.052f, 1.245f);
    const MenuBox header{0, 0.59f, w, 0.11f, 2};
    const MenuBox band{0, -0.55f, w, 0.15f, 1};
    const MenuBox frameTop{0, -0.045f, 0.8f, 0.01f, 0};
    const MenuBox frameBottom{0, -0.155f, 0.8f, 0.01f, 0};
    // Zero half width centred on the frame's left end: nothing shows until indexApp() widens it
    // towards the size of fullBar.
    const MenuBox emptyBar{-0.8f, -0.1f, 0, 0.05f, 1};
    const MenuBox fullBar{0, -0.1f, 0.8f, 0.05f, 1};
    // Adding or moving a box shifts the indices after it: kProgressBarBox (3), bandBoxOf() (1 and
    // 7) and kWindows must follow.
    return joined<MenuBox>({
        {header, band},                                 // welcome; the band says "ACCEPT"
        {header, emptyBar, frameTop, frameBottom},      // indexing
        {header, band, fullBar, frameTop, frameBottom}  // complete; the band says "OK"
    });
}

std::vector<MenuText> indexingTexts() {
    auto centred = [](float y, float size, glm::vec4 color, const std::string& text) {
        return MenuText{0, y, size, color, 1, text};
    };
    auto left = [](const char* text) { return MenuText{-0.365f, -0.115f, 0.4f, kBlack, 0, text}; };
    const MenuText title = centred(0.2f, 0.9f, kBlack, "Lumora");
    const MenuText rule = centred(0.18f, 0.9f, kBlack, "________________");
    const MenuText ask1 = centred(0.095f, 0.5f, kBlack, hostTexts().indexingAsk);
    const MenuText ask2 =
        centred(0.055f, 0.5f, kBlack, "index your apps.  This may take a few minutes.");
    // Captions 0-4, 5-9 and 10-15. kProgressCaption (9) is the last of the second screen,
    // kCompletionNote (13) the fourth of the third.
    return joined<MenuText>({
        {title, rule, ask1, ask2, centred(-0.273f, 1.0f, kWhite, "ACCEPT")},
        {title, rule, ask1, ask2, left("Indexing...")},
        {title, rule, centred(0.095f, 0.5f, kBlack, hostTexts().indexingDone),
         centred(0.055f, 0.5f, kBlack, "Thank you for your patience."),
         centred(-0.273f, 1.0f, kWhite, "OK"), left("Complete.")},
    });
}

struct ScreenWindow {
    size_t firstBox, boxCount, firstText, textCount;
};
// Each start is the sum of the counts before it: the last screen begins at box 2 + 4 = 6 and
// caption 5 + 5 = 10.
constexpr ScreenWindow kWindows[3] = {{0, 2, 0, 5}, {2, 4, 5, 5}, {6, 5, 10, 6}};

}  // namespace

IndexingPListMenu::IndexingPListMenu(int numberOfApps) : numberOfApps_(numberOfApps) {
    setLists(indexingBoxes(), indexingTexts());
    // Must follow setLists(), which shows the whole lists; with empty lists the window would be
    // refused.
    changeScreen(kWelcome);
}

int IndexingPListMenu::bandBoxOf(int screen) {
    if (screen == kWelcome) return 1;
    if (screen == kComplete) return 7;
    return -1;
}

void IndexingPListMenu::beganTapAtLocation(float /*x*/, float y) {
    if (y < kBandTop) return;
    int band = bandBoxOf(currentScreen());
    // Kind 0, solid black, is the pressed look; the band rests at kind 1.
    if (band >= 0) setBoxKind(band, 0);
}

IndexingPListMenu::Answer IndexingPListMenu::endedTapAtLocation(float /*x*/, float y) {
    if (y < kBandTop) return kNothing;
    int screen = currentScreen();
    int band = bandBoxOf(screen);
    if (band < 0) return kNothing;
    setBoxKind(band, 1);
    if (screen == kWelcome) {
        // The indexing screen has no band, so a second tap gets kNothing and cannot start the
        // indexer again.
        changeScreen(kIndexing);
        return kStartIndexing;
    }
    return kDone;
}

std::pair<float, float> IndexingPListMenu::bandCentre() {
    // The middle of 480 or 568 points across, and (253 + 320) / 2 = 286.5 down.
    return {Menu::byScreen(240.0f, 284.0f), (kBandTop + 320) / 2};
}

// Movement only removes the pressed look. A release on the band still counts, because
// endedTapAtLocation() looks at the final y alone.
void IndexingPListMenu::panning() {
    int band = bandBoxOf(currentScreen());
    if (band >= 0) setBoxKind(band, 1);
}

void IndexingPListMenu::indexApp(const std::string& bundleIdentifier) {
    // One lock covers caption, count and bar, so the arrays are written directly: setBoxKind()
    // would lock the same non-recursive mutex again.
    auto lock = lockMenu();
    ++revision_;
    menuTextArray[kProgressCaption].text = "Indexing " + bundleIdentifier + "...";
    ++currentApp_;
    // Without an expected count there is nothing to divide by; the caption and count still
    // advance.
    if (numberOfApps_ > 0) {
        // The bar's left end stays at -0.8; its right end reaches -0.8 + 1.6 x the fraction.
        float f = static_cast<float>(currentApp_) * 0.8f / static_cast<float>(numberOfApps_);
        // With 4 of 10 apps reported f is 0.32: centre -0.48, half width 0.32, so the bar runs
        // from -0.8 to -0.16.
        menuBoxArray[kProgressBarBox] = {f - 0.8f, -0.1f, f, 0.05f, 1};
    }
}

void IndexingPListMenu::indexNotSaved(const std::string& reason) {
    auto lock = lockMenu();
    ++revision_;
    // The caption exists whichever screen is drawn, so this may come before finishedIndexing().
    menuTextArray[kCompletionNote].text = "It could not be saved: " + reason + ".";
}

void IndexingPListMenu::changeScreen(int screen) {
    if (screen < kWelcome || screen > kComplete) return;
    auto lock = lockMenu();
    const ScreenWindow& window = kWindows[screen];
    // The window and currentScreen_ change under one lock, so a tap never reads a screen number
    // that differs from the drawn window.
    setDrawnWindowsLocked(window.firstBox, window.boxCount, window.firstText, window.textCount);
    currentScreen_ = screen;
    ++revision_;
}

int IndexingPListMenu::currentScreen() const {
    auto lock = lockMenu();
    return currentScreen_;
}

unsigned long IndexingPListMenu::revision() const {
    auto lock = lockMenu();
    return revision_;
}

int IndexingPListMenu::currentApp() const {
    auto lock = lockMenu();
    return currentApp_;
}

}  // namespace lumora
