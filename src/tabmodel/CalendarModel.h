#pragma once
// The calendar tab without drawing: the shown months (the primary one and the month after it),
// the scroll of each month's week rows (a drag, a coasting flick that slows and snaps to a
// whole week), and the up, down and "Current" buttons, which repeat while held.
#include <string>

#include "base/PropertyList.h"

namespace lumora {

class CalendarModel {
public:
    static constexpr float kWeekRow = 35.0f;  // scroll units per week row
    static constexpr float kFriction = 20.0f;
    static constexpr float kFirstRepeat = 0.7f;
    static constexpr float kFastRepeat = 0.1f;

    // One shown month with its scroll.
    struct Sheet {
        int month = 0;
        int year = 1900;
        float scroll = 0;  // 0 or below; -35 k shows rows k and k + 1
        float velocity = 0;
        float snapTo = 0;
        bool touchStartedInside = false;
        bool scrolling = false;
        bool snapping = false;
        // Touched, coasting or snapping: the whole grid is drawn, clipped.
        bool moving() const { return touchStartedInside || scrolling || snapping; }
        // The lowest scroll: the last two week rows shown.
        float lowestScroll() const;
    };

    // A calendar is being dragged: the strip's hit test ignores touches meanwhile.
    static bool calendarIsTouchedToScroll();
    static void initStatics();

    CalendarModel();  // at the current month

    const Sheet& primary() const { return primary_; }
    const Sheet& secondary() const { return secondary_; }
    bool upButtonPressed() const { return upButtonPressed_; }
    bool downButtonPressed() const { return downButtonPressed_; }
    bool currentButtonPressed() const { return currentButtonPressed_; }
    int numButtonIncrements() const { return numButtonIncrements_; }
    // "May 2014": the labels of both months; changes whenever the months change.
    std::string primaryLabelText() const;
    std::string secondaryLabelText() const;

    void setMonthToCurrent();
    void setMonths(int month, int year);  // the primary month; the secondary follows
    void incrementBothMonths();
    void decrementBothMonths();

    // Touches in scene points; `expanded` opens the second month and the buttons, `offsetY` is
    // the tall screen's touch offset added to every bound.
    void startedTouchingAtLocation(float x, float y, bool expanded, float offsetY);
    void pannedWithOffset(float offsetY);
    void endedPanWithVel(float velocityY);
    void endedTouch();

    void update(float dt);
    // 0 while a sheet coasts or snaps or a month button repeats; otherwise never by itself.
    double secondsUntilChange() const;

    void writeState(PlistDict& entry) const;

private:
    static void startSnapping(Sheet& sheet);
    static void startTouch(Sheet& sheet);
    static void coast(Sheet& sheet, float dt);
    static void snap(Sheet& sheet, float dt);
    void followPrimary();
    void releaseButtons();
    void repeatHeldButton(float dt);

    Sheet primary_;
    Sheet secondary_;
    bool upButtonPressed_ = false;
    bool downButtonPressed_ = false;
    bool currentButtonPressed_ = false;
    int numButtonIncrements_ = 0;
    float buttonNextIncrementTimer_ = 0;
};

}  // namespace lumora
