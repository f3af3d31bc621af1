#pragma once
// One tab as the strip drives it: its kind, its motion and the contents' answers to the frame
// update and to touches. The strip forwards touches only to the front tab, and only to tabs
// that take them (the calendar and the settings tab).
#include "base/FramePacer.h"
#include "base/PropertyList.h"
#include "tabmodel/TabKind.h"
#include "tabmodel/TabMotion.h"

namespace lumora {

class StripTab {
public:
    StripTab(TabKind kind, float x, float y, float z) : kind_(kind) {
        motion_.x = x;
        motion_.y = y;
        motion_.z = z;
    }
    virtual ~StripTab() = default;
    StripTab(const StripTab&) = delete;
    StripTab& operator=(const StripTab&) = delete;

    TabKind kind() const { return kind_; }
    const char* label() const { return tabLook(kind_).label; }
    TabMotion& motion() { return motion_; }
    const TabMotion& motion() const { return motion_; }

    // The contents' own frame update, after the strip has moved the tab.
    virtual void updateContents(float /*dt*/) {}
    // Seconds until updateContents next changes what the tab shows by itself (0 while it
    // animates); a tab whose contents change with its updates must say when.
    virtual double secondsUntilContentsChange() const { return SceneDemand::kNever; }
    // Called when the tab starts expanding (after the rings were told to sink).
    virtual void expansionStarted() {}

    virtual bool takesTouches() const { return false; }
    virtual void startedTouchingAtLocation(float /*x*/, float /*y*/) {}
    virtual void pannedWithOffset(float /*offsetX*/, float /*offsetY*/, float /*x*/, float /*y*/) {}
    virtual void endedPanWithVel(float /*velocityX*/, float /*velocityY*/) {}
    virtual void endedTouch() {}
    // The strip's touch was cancelled (the home button).
    virtual void cancelTouch() {}

    // The contents' own fields for the state dump.
    virtual void describeContents(PlistDict& /*entry*/) const {}

private:
    TabKind kind_;
    TabMotion motion_;
};

}  // namespace lumora
