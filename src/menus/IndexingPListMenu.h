#pragma once
// The first-run screen: asks the user to accept the indexing of the installed apps, shows its
// progress and announces completion. The indexer reports from its background thread while the
// main thread draws and taps; every change happens under the menu's lock.
#include <string>
#include <utility>

#include "menus/Menu.h"

namespace lumora {

class IndexingPListMenu : public Menu {
public:
    enum Screen { kWelcome = 0, kIndexing = 1, kComplete = 2 };
    // Answers of endedTapAtLocation().
    enum Answer { kStartIndexing = 0, kDone = 1, kNothing = 2 };
    static constexpr int kProgressBarBox = 3;
    static constexpr int kProgressCaption = 9;
    static constexpr int kCompletionNote = 13;  // "Thank you for your patience."

    // numberOfApps: how many apps the indexer is expected to report (the host's count); the
    // progress bar is full when that many have been reported.
    explicit IndexingPListMenu(int numberOfApps);

    // Points in landscape screen points (y 0 at the top ... 320).
    void beganTapAtLocation(float x, float y);
    Answer endedTapAtLocation(float x, float y);
    void panning();
    // A point on the lower band, where the keyboard's Return presses it.
    static std::pair<float, float> bandCentre();

    // Called by the indexer, from any thread.
    void indexApp(const std::string& bundleIdentifier);
    void finishedIndexing() { changeScreen(kComplete); }
    // The completion screen says that the catalogue was not saved, and why.
    void indexNotSaved(const std::string& reason);

    // Shows screen 0, 1 or 2; other values are ignored.
    void changeScreen(int screen);

    int currentScreen() const;
    int currentApp() const;
    // Counts the changes the indexer and the screen changes make, so that the frame loop
    // draws the menu again only when it changed.
    unsigned long revision() const;
    int numberOfApps() const { return numberOfApps_; }

private:
    // The pressable band of a screen (box 1 or 7), or -1 on the progress screen.
    static int bandBoxOf(int screen);

    int currentScreen_ = kWelcome;
    int currentApp_ = 0;
    unsigned long revision_ = 0;
    const int numberOfApps_;
};

}  // namespace lumora
