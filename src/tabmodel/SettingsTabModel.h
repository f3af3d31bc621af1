#pragma once
// The settings tab's state, free of GL: the brightness dial (64 steps, turned by a circular
// drag), the Airplane and Location check boxes, the press on the storage bar that measures
// again (with its fading "Release to Refresh" cover) and the "Calculating" dots. Touch points
// are scene points; `offset` is the strip's touch offset on a tall screen, added to every
// bound.
#include <string>

namespace lumora {

class SettingsTabModel {
public:
    static constexpr int kDialSteps = 64;

    struct Offset {
        float x = 0, y = 0;
    };
    // What the tab must do when a touch or pan ends.
    struct TouchEnd {
        bool saveBrightness = false;
        bool toggleAirplane = false;
        bool toggleLocation = false;
        bool refreshStorage = false;
    };

    // The dial from a brightness of 0 to 1.
    void setDialFromBrightness(float brightness);
    float dialBrightness() const { return brightnessDialLevelFloat / kDialSteps; }

    void startedTouchingAtLocation(float x, float y, Offset offset, bool expanded, bool measuring);
    // Answers true when the drag turned the dial (the brightness follows at once).
    bool pannedWithOffset(float offsetX, float offsetY, float x, float y, Offset offset);
    TouchEnd endedTouch();
    TouchEnd endedPan();
    void cancelTouch();

    void update(float dt, bool measuring);
    // Seconds until update next changes what is shown: 0 while the refresh cover fades, the
    // next "Calculating" dot while measuring, otherwise never.
    double secondsUntilChange(bool measuring) const;
    // "Calculating." to "Calculating...".
    std::string calculatingText() const;

    float brightnessDialLevelFloat = 0;
    int brightnessDialLevel = 0;
    bool brightnessChanged = false;
    bool airplaneModeOn = false;
    bool locationServicesOn = false;
    bool _isTouchingAirplaneModeCheckbox = false;
    bool _isTouchingLocationServicesCheckbox = false;
    bool _isTouchingStorageBarRegion = false;
    bool _isDisplayingStorageRefreshCover = false;
    float _storageRefreshCoverAlpha = 0;
    int numCalculatingPeriodsMinusOne = 0;
    float timeSinceLastPeriodAdd = 0;

private:
    TouchEnd takeStorageRelease(TouchEnd end);
};

}  // namespace lumora
