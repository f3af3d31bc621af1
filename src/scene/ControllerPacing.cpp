// What the frame loop asks the scene between frames: whether anything moves by itself, and
// when a timer next changes what is shown. Every state that update() moves on with time is
// named here, the menus' own motion included.
#include "base/WallClock.h"
#include "items/IconOrNode.h"
#include "menus/AppsMenu.h"
#include "menus/IndexingPListMenu.h"
#include "menus/RegionMenu.h"
#include "menus/SleepingAppsOverlay.h"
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
        _animating || !navigator_.idle() || _skipUpdateAfterNodeOpening || ringsPlacedNextUpdate_;
    const bool tabLowering =
        _loweringNodesAndIconsForTabExpand || _raisingNodesAndIconsAfterTabExpand;
    const bool spinning = _iconOrbitVelocity != 0 || _dockOrbitVelocity != 0;
    return transition || tabLowering || spinning || keyTurnsAnimate();
}

// Fades, the app zoom, the status bar cover, the running-apps row, changes held for the end
// of an animation, and downloading icons, whose progress is read from the host as they draw.
bool LumoraViewController::overlaysAnimate() const {
    bool fading = false;
    for (const MenuFade& fade : menuFades_) fading = fading || fade.fading();
    const bool rowMoves = sleepingAppsOverlay() && sleepingAppsOverlay()->moves();
    const bool coverMoves = StatusBarCover::sharedStatusBarCover().isExpandingOrContracting();
    const bool heldChangesDue =
        (appsChangedWhileBusy_ || rootReloadPending_) && catalogue_ && !sceneBusy();
    const bool downloading = !IconOrNode::arrayOfSBDownloadingIcons().empty();
    return fading || rowMoves || appZoom_.active() || coverMoves || heldChangesDue || downloading;
}

// The indexer wakes the loop with each report; the menu is drawn again when it changed.
SceneDemand LumoraViewController::indexingDemand() const {
    if (indexingMenu() && indexingMenu()->revision() != drawnIndexingRevision_) {
        return SceneDemand::animating();
    }
    return SceneDemand::still();
}

// The organizer's and the region menu's own motion and blinking cursors.
SceneDemand LumoraViewController::menusDemand() const {
    SceneDemand demand;
    if (const AppsMenu* organizer = appsMenu()) demand.include(organizer->motionDemand());
    if (const RegionMenu* region = regionMenu()) demand.include(region->motionDemand());
    return demand;
}

SceneDemand LumoraViewController::frameDemand() const {
    if (navigationAnimates() || overlaysAnimate()) return SceneDemand::animating();
    SceneDemand demand = indexingDemand();
    demand.include(menusDemand());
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
