// What the frame loop asks the scene between frames: whether anything moves by itself, and
// when a timer next changes what is shown. Every state that update() moves on with time is
// named here; menus and overlays with their own motion count as moving while they are open.
#include "base/WallClock.h"
#include "items/IconOrNode.h"
#include "menus/IndexingPListMenu.h"
#include "overlaymodel/TimeDisplayModel.h"
#include "overlays/InfoBar.h"
#include "overlays/StatusBarCover.h"
#include "overlays/TimeDisplay.h"
#include "scene/LumoraViewController.h"
#include "tabs/Tab.h"

namespace lumora {

// Node opening, closing and going home, the rings sinking for a tab, and the spin.
bool LumoraViewController::navigationAnimates() const {
    const bool transition =
        _animating || _openingNode || _closingNode || _goingHome || _skipUpdateAfterNodeOpening;
    const bool tabLowering =
        _loweringNodesAndIconsForTabExpand || _raisingNodesAndIconsAfterTabExpand;
    const bool spinning = _iconOrbitVelocity != 0 || _dockOrbitVelocity != 0;
    return transition || tabLowering || spinning;
}

// Fades, the app zoom, the status bar cover, the organizer's, region menu's and running-apps
// overlay's own motion (not told apart: they count while open), changes held for the end of an
// animation, and downloading icons, whose progress is read from the host as they draw.
bool LumoraViewController::overlaysAnimate() const {
    bool fading = false;
    for (const MenuFade& fade : menuFades_) fading = fading || fade.fading();
    const bool menuMotion = _appsMenu || _regionMenu || _sleepingAppsOverlay;
    const bool coverMoves = StatusBarCover::sharedStatusBarCover().isExpandingOrContracting();
    const bool heldChangesDue =
        (appsChangedWhileBusy_ || rootReloadPending_) && catalogue_ && !sceneBusy();
    const bool downloading = !IconOrNode::arrayOfSBDownloadingIcons().empty();
    return fading || menuMotion || appZoom_.active() || coverMoves || heldChangesDue || downloading;
}

// The indexer wakes the loop with each report; the menu is drawn again when it changed.
SceneDemand LumoraViewController::indexingDemand() const {
    if (_initPListMenu && _initPListMenu->revision() != drawnIndexingRevision_) {
        return SceneDemand::animating();
    }
    return SceneDemand::still();
}

SceneDemand LumoraViewController::frameDemand() const {
    if (navigationAnimates() || overlaysAnimate()) return SceneDemand::animating();
    SceneDemand demand = indexingDemand();
    demand.include(SceneDemand::after(Tab::strip().secondsUntilChange()));
    demand.include(
        SceneDemand::after(InfoBar::sharedInfoBar().model().secondsUntilBatteryReread()));
    // The clock shows seconds wherever the scene is drawn; most seconds change only themselves.
    if (timeDisplay && !sceneHiddenByApp() && !opaqueMenuShown()) {
        const double next = secondsUntilNextClockSecond(WallClock::now());
        const std::optional<NdcRect> seconds = timeDisplay->secondsRegion();
        demand.include(seconds ? SceneDemand::afterIn(next, *seconds) : SceneDemand::after(next));
    }
    return demand;
}

bool LumoraViewController::changeStaysIn(const NdcRect&) const {
    return timeDisplay && timeDisplay->onlySecondsChangedSinceDisplay();
}

}  // namespace lumora
