/*
 * Turns touches into settings changes: a press only arms a check box or the storage bar, a drag
 * disarms the boxes and may turn the dial, and the end of the touch or pan hands back the work
 * that is due. The touching flags carry a press from its start to its end, and every way of ending
 * clears them. The refresh cover outlives a released press and is faded by update, while
 * secondsUntilChange reads the same flags to tell when update is next needed.
 */
#include "tabmodel/SettingsTabModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/FramePacer.h"

namespace lumora {
namespace {

constexpr float kCoverAlpha = 0.8f;
constexpr float kCoverFadePerSecond = 0.16f;  // the cover fades out in 5 seconds
constexpr float kPeriodSeconds = 0.7f;
// At the rim, 31 units from the centre, a one-unit drag along the circle turns the dial one step:
// dx = 31, dy = 0 and offsetY = 1 give -31 / -31 = 1.
constexpr float kDialDivisor = -31;
constexpr float kDialCentreX = 87, kDialCentreY = 217;

// A touch region in scene points, bounds inclusive.
struct Box {
    float x0, x1, y0, y1;
    bool contains(float x, float y, SettingsTabModel::Offset o) const {
        return x0 + o.x <= x && x <= x1 + o.x && y0 + o.y <= y && y <= y1 + o.y;
    }
};

constexpr Box kAirplaneBox{119, 168, 188, 223};
constexpr Box kLocationBox{119, 168, 223, 258};
constexpr Box kStorageBar{172, 347, 204, 252};
constexpr Box kDial{56, 118, 186, 248};

}  // namespace

void SettingsTabModel::setDialFromBrightness(float brightness) {
    const float steps = float(kDialSteps);
    // A NaN would pass through clamp and make the cast to int undefined, so a value that is not
    // finite becomes 0. A brightness of 0.5 gives level 32.
    brightnessDialLevelFloat =
        std::isfinite(brightness) ? std::clamp(brightness * steps, 0.0f, steps) : 0;
    brightnessDialLevel = std::clamp(int(brightnessDialLevelFloat), 0, kDialSteps);
}

void SettingsTabModel::startedTouchingAtLocation(float x, float y, Offset offset, bool expanded,
                                                 bool measuring) {
    if (kAirplaneBox.contains(x, y, offset)) _isTouchingAirplaneModeCheckbox = true;
    if (kLocationBox.contains(x, y, offset)) _isTouchingLocationServicesCheckbox = true;
    if (expanded && !measuring && kStorageBar.contains(x, y, offset)) {
        _isTouchingStorageBarRegion = true;
        _isDisplayingStorageRefreshCover = true;
        _storageRefreshCoverAlpha = kCoverAlpha;
    }
}

// The turn is the cross product of the drag with the radius from the dial's centre, so
// circling one way raises the level and the other way lowers it.
bool SettingsTabModel::pannedWithOffset(float offsetX, float offsetY, float x, float y,
                                        Offset offset) {
    bool turned = false;
    if (kDial.contains(x, y, offset)) {
        const float dx = std::trunc(x - (kDialCentreX + offset.x));
        const float dy = std::trunc(y - (kDialCentreY + offset.y));
        brightnessDialLevelFloat += (offsetX * dy - offsetY * dx) / kDialDivisor;
        // The float level keeps the fraction between calls, so small drags add up: 10.4 plus 0.7
        // gives 11.1, and the whole step goes from 10 to 11.
        if (brightnessDialLevelFloat > 0) {
            brightnessDialLevelFloat = std::min(brightnessDialLevelFloat, float(kDialSteps));
            brightnessDialLevel = std::clamp(int(brightnessDialLevelFloat), 0, kDialSteps);
        } else {
            brightnessDialLevelFloat = 0;
            brightnessDialLevel = 0;
        }
        brightnessChanged = true;
        turned = true;
    }
    _isTouchingAirplaneModeCheckbox = false;  // a drag is no tap
    _isTouchingLocationServicesCheckbox = false;
    // Leaving the bar drops the press for good: sliding back in does not arm it again, since only
    // the start of a touch sets the flag.
    if (_isTouchingStorageBarRegion && !kStorageBar.contains(x, y, offset)) {
        _isTouchingStorageBarRegion = false;
        _isDisplayingStorageRefreshCover = false;
        _storageRefreshCoverAlpha = 0;
    }
    return turned;
}

// The cover stays up after a release; with the touching flag cleared, update begins to fade it.
SettingsTabModel::TouchEnd SettingsTabModel::takeStorageRelease(TouchEnd end) {
    if (_isTouchingStorageBarRegion) {
        _isTouchingStorageBarRegion = false;
        end.refreshStorage = true;
    }
    return end;
}

SettingsTabModel::TouchEnd SettingsTabModel::endedTouch() {
    TouchEnd end;
    end.saveBrightness = brightnessChanged;
    brightnessChanged = false;
    if (_isTouchingAirplaneModeCheckbox) {
        airplaneModeOn = !airplaneModeOn;
        end.toggleAirplane = true;
    }
    if (_isTouchingLocationServicesCheckbox) {
        locationServicesOn = !locationServicesOn;
        end.toggleLocation = true;
    }
    _isTouchingAirplaneModeCheckbox = _isTouchingLocationServicesCheckbox = false;
    return takeStorageRelease(end);
}

// No box toggles here, even if no pannedWithOffset call came first to clear its flag.
SettingsTabModel::TouchEnd SettingsTabModel::endedPan() {
    TouchEnd end;
    end.saveBrightness = brightnessChanged;
    brightnessChanged = false;
    _isTouchingAirplaneModeCheckbox = _isTouchingLocationServicesCheckbox = false;
    return takeStorageRelease(end);
}

// Unlike a release, a cancelled press hides the cover at once and asks for no refresh.
void SettingsTabModel::cancelTouch() {
    _isTouchingAirplaneModeCheckbox = _isTouchingLocationServicesCheckbox = false;
    if (_isTouchingStorageBarRegion) {
        _isTouchingStorageBarRegion = false;
        _isDisplayingStorageRefreshCover = false;
        _storageRefreshCoverAlpha = 0;
    }
}

void SettingsTabModel::update(float dt, bool measuring) {
    if (measuring) {
        timeSinceLastPeriodAdd += dt;
        // A long frame can span several periods, and the remainder is kept so the rhythm does not
        // drift: a dt of 1.5 from 0 adds two steps and leaves about 0.1.
        while (timeSinceLastPeriodAdd >= kPeriodSeconds) {
            timeSinceLastPeriodAdd -= kPeriodSeconds;
            numCalculatingPeriodsMinusOne = (numCalculatingPeriodsMinusOne + 1) % 3;
        }
    }
    if (_isDisplayingStorageRefreshCover && !_isTouchingStorageBarRegion) {
        _storageRefreshCoverAlpha -= kCoverFadePerSecond * dt;
        if (_storageRefreshCoverAlpha < 0) {
            _storageRefreshCoverAlpha = 0;
            _isDisplayingStorageRefreshCover = false;
        }
    }
}

double SettingsTabModel::secondsUntilChange(bool measuring) const {
    // The fade is tested first because it changes with every update, sooner than the next dot.
    if (_isDisplayingStorageRefreshCover && !_isTouchingStorageBarRegion) return 0;
    if (measuring) return std::max(0.0f, kPeriodSeconds - timeSinceLastPeriodAdd);
    return SceneDemand::kNever;
}

std::string SettingsTabModel::calculatingText() const {
    return "Calculating" + std::string(size_t(numCalculatingPeriodsMinusOne + 1), '.');
}

}  // namespace lumora
