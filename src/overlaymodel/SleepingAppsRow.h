#pragma once
// The running-apps overlay's row without its drawing: the records, where each stands, the
// scroll with its fling and snap, the hit tests of icons and close badges, the touch answers and
// the ending animation. The overlay (overlays/SleepingAppsOverlay) draws what this describes and
// talks to the host.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/PropertyList.h"

namespace lumora {

// One running app as the row shows it; missing times hold the placeholders.
struct SleepingAppInfo {
    std::string iconIdentifier;
    std::string displayName;
    std::string startedRunningDate;
    std::string startedRunningTime;
    std::string lastMinimizedDate;
    std::string lastMinimizedTime;
};

// Where a record stands: across from the row's centre, and its size.
struct RowPlacement {
    float x = 0;
    float scale = 0;
};

// The camera the hit tests project with, and the portrait view's size in points.
struct RowCamera {
    glm::mat4 projection{1.0f};
    float viewWidth = 0;
    float viewHeight = 0;
};

class SleepingAppsRow {
public:
    enum class Mode { Browsing = 0, Ending = 1, Launching = 2 };

    // What a lifted finger asks for: nothing, to switch to an app, or to end one.
    struct TouchAnswer {
        enum class Kind { Nothing, Launch, End } kind = Kind::Nothing;
        std::string iconIdentifier;
    };

    // A record to draw, in drawing order.
    struct DrawnRecord {
        int index = 0;  // into apps(), or -1 for the record being ended
        RowPlacement place;
        bool pressed = false;
        bool badgePressed = false;
        float opacity = 1;  // times the overlay's transparency
    };

    explicit SleepingAppsRow(std::vector<SleepingAppInfo> apps);

    static float fGaussian(float v);
    // The placement at signed distance d (records) from the scroll position.
    static RowPlacement placementAt(float d);
    // The record's model matrix: translation (x, 0.04, -0.5) times its scale.
    static glm::mat4 modelMatrix(const RowPlacement& place);

    void startedTouchingAtLocation(float x, float y, const RowCamera& camera,
                                   bool finishedFadingIn);
    void pannedWithOffsetX(float dx);
    void endedPanWithVelX(float vx);
    TouchAnswer endedTouch();
    // The keyboard's and the wheel's, while browsing and not touched: the record beside the
    // centre one (direction -1 or +1) becomes the centre and the row snaps onto it; the centre
    // app is switched to or ended as a tap on its icon or badge does.
    bool centreNeighbour(int direction);
    TouchAnswer switchToCentre();
    TouchAnswer endCentre();
    // Advances scrolling and the ending animation; answers the ended record once it is gone.
    std::optional<SleepingAppInfo> updateSinceLastUpdate(float dt);
    // Whether that update would move anything: a fling, the snap onto a record, an ending.
    bool moves() const;

    // The record whose icon (or close badge) the scene point lies on, or -1.
    int numSelectedIconAt(float x, float y, const RowCamera& camera) const;
    int numSelectedXAt(float x, float y, const RowCamera& camera) const;

    // The records to draw now; while an app is ended, the ended record comes last (drawn after
    // a depth clear, over the others).
    std::vector<DrawnRecord> drawnRecords() const;

    const std::vector<SleepingAppInfo>& apps() const { return apps_; }
    const std::optional<SleepingAppInfo>& deletedApp() const { return deleted_; }
    Mode mode() const { return mode_; }
    float selectionOffset() const { return selectionOffset_; }
    int centerIconNum() const { return centerIconNum_; }
    bool isTouchingScrollRegion() const { return touching_; }
    float scrollVelocity() const { return scrollVelocity_; }
    int selectedIconNum() const { return selectedIconNum_; }
    int selectedXNum() const { return selectedXNum_; }
    float deleteTime() const { return deleteTime_; }
    float deletedAppSep() const { return deletedAppSep_; }

private:
    int count() const { return int(apps_.size()); }
    int selectedAt(float x, float y, const RowCamera& camera, glm::vec3 lower,
                   glm::vec3 upper) const;
    void snapAndFling(float dt);
    void slideIntoGap(float dt);
    void startKillSelectedApp();
    void setCenterFromOffset();

    std::vector<SleepingAppInfo> apps_;
    Mode mode_ = Mode::Browsing;
    float selectionOffset_ = 0;
    int centerIconNum_ = 0;
    bool touching_ = false;
    float scrollVelocity_ = 0;
    int selectedIconNum_ = -1;
    int selectedXNum_ = -1;
    std::optional<SleepingAppInfo> deleted_;
    float deleteTime_ = 0;
    float deletedAppSep_ = 0;
    int deletedIndex_ = -1;     // where the ended record stood
    bool slidingBack_ = false;  // the ended record was the row's last
};

// A running app the host knows: its bundle identifier and display name.
struct RunningApp {
    std::string iconIdentifier;
    std::string displayName;
};

// The records of the running apps (most recent first), their times from sleepingApps.plist's
// entry for each (any value that is missing or not a string shows the placeholder).
std::vector<SleepingAppInfo> sleepingAppsWithTimes(const std::vector<RunningApp>& running,
                                                   const PlistValue& times);

}  // namespace lumora
