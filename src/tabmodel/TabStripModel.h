#pragma once
// The tab strip as a whole, without drawing: the tabs in front-to-back order, the touch state
// machine with its hit test, the resort (a touched tab slides to the front in one second) and
// the expansion and contraction of the front tab, which lower and raise the rings through the
// scene.
#include <functional>
#include <memory>
#include <vector>

#include "base/PropertyList.h"
#include "tabmodel/StripTab.h"
#include "tabmodel/TabsFile.h"

namespace lumora {

// What the strip asks of the scene while the front tab widens and narrows.
class TabStripScene {
public:
    virtual ~TabStripScene() = default;
    virtual void lowerNodesAndIconsForTabExpand() = 0;
    virtual void raiseNodesAndIconsAfterTabExpand() = 0;
};

// Makes the tab of a kind at an offset.
using TabFactory =
    std::function<std::unique_ptr<StripTab>(TabKind kind, float x, float y, float z)>;

class TabStripModel {
public:
    static constexpr float kPlaceStep = 0.5f;  // strip units between neighbouring places

    // The screen decides the strip's offset and the touch thresholds.
    void setTallScreen(bool tallScreen);
    bool tallScreen() const { return tallScreen_; }
    void setScene(TabStripScene* scene) { scene_ = scene; }
    TabStripScene* scene() const { return scene_; }

    // Places the tabs of `order` (an empty entry keeps its place free) and resets the strip.
    void build(const TabOrder& order, const TabFactory& factory);
    void clear() { allTabs_.clear(); }

    void updateAllTabsSinceLastUpdate(float dt);
    // Seconds until the strip's next update changes what it shows: 0 while a tab moves,
    // expands, contracts or the strip resorts; otherwise the soonest of the tabs' contents.
    double secondsUntilChange() const;

    // Touches, in scene points.
    void startedTouchingAtLocation(float x, float y);
    void pannedWithOffset(float offsetX, float offsetY, float x, float y);
    void endedPanWithVel(float velocityX, float velocityY);
    void endedTouch();
    void cancelTouch();
    void checkTouchingTab(float x, float y);
    // Narrows the front tab again; the caller knows that it is expanded.
    void contractFrontTab();
    // The keyboard's moves, refused (false) while the strip moves: the front tab widens or
    // narrows as its arrow makes it, and the tab at `index` comes to the front as when its
    // label strip is touched (never while the front tab is wide).
    bool toggleFrontTabExpansion();
    bool bringTabToFront(int index);
    size_t tabCount() const { return allTabs_.size(); }

    const std::vector<std::unique_ptr<StripTab>>& allTabs() const { return allTabs_; }
    StripTab* frontTab() const { return allTabs_.empty() ? nullptr : allTabs_.front().get(); }
    bool animating() const { return animating_; }
    bool resortingTabs() const { return resortingTabs_; }
    bool selectingArrow() const { return selectingArrow_; }
    bool frontTabExpanded() const { return frontTabExpanded_; }
    bool isTouchingTabRegion() const { return isTouchingTabRegion_; }
    int numberOfTabsMoving() const { return numberOfTabsMoving_; }
    int touchedTabIndex() const { return touchedTabIndex_; }
    float resortTransparency() const { return resortTransparency_; }
    float frontTabPosX() const { return frontTabPosX_; }
    float frontTabPosY() const { return frontTabPosY_; }
    float longScreenTouchOffsetX() const { return 0.0f; }
    float longScreenTouchOffsetY() const { return longScreenTouchOffsetY_; }
    // The strip's fields for the state dump.
    void writeState(PlistDict& state) const;

private:
    void endTouchOrPan();
    void startResort();
    void finishResort();
    void expandTab(StripTab& tab);
    void contractTab(StripTab& tab);
    void hitTestTab(StripTab& tab, int index, float x, float y);
    float tabRegionEdge() const { return tallScreen_ ? 368.0f : 280.0f; }
    StripTab* frontTabTakingTouches() const;

    std::vector<std::unique_ptr<StripTab>> allTabs_;
    TabStripScene* scene_ = nullptr;
    bool tallScreen_ = true;
    bool animating_ = false;
    bool resortingTabs_ = false;
    bool selectingArrow_ = false;
    bool frontTabExpanded_ = false;
    bool isTouchingTabRegion_ = false;
    int numberOfTabsMoving_ = 0;
    int touchedTabIndex_ = -1;
    float resortTransparency_ = 1.0f;
    float frontTabPosX_ = -0.831f;
    float frontTabPosY_ = -0.12f;
    float longScreenTouchOffsetY_ = -2.0f;
};

}  // namespace lumora
