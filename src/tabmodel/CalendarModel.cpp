/*
 * Models two month sheets, the second one month after the first, that scroll by weeks, and the
 * buttons that step or reset both months. A touch marks the sheet or button it hits, panning moves
 * a marked sheet, and letting go starts a coast or a snap, which update then carries on frame by
 * frame. Scroll runs from 0 down to the negative lowestScroll(). The touched flag belongs to the
 * file, so all models share it.
 */
#include "tabmodel/CalendarModel.h"

#include <algorithm>
#include <cmath>

#include "base/FramePacer.h"
#include "tabmodel/CalendarFormat.h"
#include "tabmodel/MonthArithmetic.h"

namespace lumora {
namespace {

constexpr int kFirstYear = 1900;
constexpr float kPanVelocityScale = -0.3f;

bool calendarTouched = false;

// A touch rectangle with its edges included. offsetY moves it vertically: with an offset of 10 the
// up button takes y from 202 to 232.
struct Region {
    float left, right, top, bottom;
    bool contains(float x, float y, float offsetY) const {
        return left <= x && x <= right && top + offsetY <= y && y <= bottom + offsetY;
    }
};

constexpr Region kPrimaryCalendar{57, 163, 190, 254};
constexpr Region kSecondaryCalendar{243, 350, 190, 254};
constexpr Region kUpButton{169, 199, 192, 222};
constexpr Region kDownButton{207, 236, 192, 222};
constexpr Region kCurrentButton{173, 233, 228, 252};

std::string labelText(const CalendarModel::Sheet& sheet) {
    return monthStringFromMonth(sheet.month) + " " + std::to_string(sheet.year);
}

}  // namespace

float CalendarModel::Sheet::lowestScroll() const {
    // A month of five weeks can scroll four rows, so its limit is -4 * kWeekRow.
    return float(numberOfWeeksInCalendarForMonth(month, year) - 1) * -kWeekRow;
}

bool CalendarModel::calendarIsTouchedToScroll() {
    return calendarTouched;
}

void CalendarModel::initStatics() {
    calendarTouched = false;
}

CalendarModel::CalendarModel() {
    setMonthToCurrent();
}

std::string CalendarModel::primaryLabelText() const {
    return labelText(primary_);
}

std::string CalendarModel::secondaryLabelText() const {
    return labelText(secondary_);
}

void CalendarModel::setMonthToCurrent() {
    const MonthAndYear now = currentMonthAndYear();
    setMonths(now.month, now.year);
}

void CalendarModel::setMonths(int month, int year) {
    primary_.month = month;
    primary_.year = year;
    followPrimary();
}

void CalendarModel::followPrimary() {
    // December (11) wraps to 0, and the line below moves the year on with it.
    secondary_.month = (primary_.month + 1) % 12;
    secondary_.year = primary_.month == 11 ? primary_.year + 1 : primary_.year;
}

void CalendarModel::incrementBothMonths() {
    if (primary_.month == 11) {
        primary_.month = 0;
        ++primary_.year;
    } else {
        ++primary_.month;
    }
    followPrimary();
}

// Nothing comes before January 1900.
void CalendarModel::decrementBothMonths() {
    // A year below the first can be set through setMonths; it is left as it is too.
    if (primary_.year < kFirstYear || (primary_.year == kFirstYear && primary_.month == 0)) return;
    if (primary_.month == 0) {
        primary_.month = 11;
        --primary_.year;
    } else {
        --primary_.month;
    }
    followPrimary();
}

// Halts a running coast or snap so that the sheet stays under the finger. The flag set here is
// what the pan and end methods look for.
void CalendarModel::startTouch(Sheet& sheet) {
    sheet.touchStartedInside = true;
    sheet.velocity = 0;
    sheet.scrolling = false;
    sheet.snapping = false;
    calendarTouched = true;
}

void CalendarModel::startedTouchingAtLocation(float x, float y, bool expanded, float offsetY) {
    if (kPrimaryCalendar.contains(x, y, offsetY)) startTouch(primary_);
    // While collapsed, only the primary sheet reacts. The regions do not overlap, so one touch
    // hits at most one of them.
    if (!expanded) return;
    if (kSecondaryCalendar.contains(x, y, offsetY)) startTouch(secondary_);
    if (kUpButton.contains(x, y, offsetY)) {
        upButtonPressed_ = true;
        // The first step happens on the press itself and counts as the first increment;
        // repeatHeldButton makes the later ones.
        incrementBothMonths();
        numButtonIncrements_ = 1;
        buttonNextIncrementTimer_ = kFirstRepeat;
    }
    if (kDownButton.contains(x, y, offsetY)) {
        downButtonPressed_ = true;
        decrementBothMonths();
        numButtonIncrements_ = 1;
        buttonNextIncrementTimer_ = kFirstRepeat;
    }
    // This button acts on release, in releaseButtons, so a pan before then can still cancel it.
    if (kCurrentButton.contains(x, y, offsetY)) currentButtonPressed_ = true;
}

void CalendarModel::pannedWithOffset(float offsetY) {
    for (Sheet* sheet : {&primary_, &secondary_}) {
        if (!sheet->touchStartedInside) continue;
        // Clamping to both ends means a drag beyond them has no effect on the rows.
        sheet->scroll = std::max(std::min(sheet->scroll + offsetY, 0.0f), sheet->lowestScroll());
    }
    // A pan cancels the presses and stops the repeat, but months already stepped stay changed.
    upButtonPressed_ = downButtonPressed_ = currentButtonPressed_ = false;
    numButtonIncrements_ = 0;
}

void CalendarModel::releaseButtons() {
    // The press must be read before the flags are cleared below.
    if (currentButtonPressed_) setMonthToCurrent();
    upButtonPressed_ = downButtonPressed_ = currentButtonPressed_ = false;
    numButtonIncrements_ = 0;
}

void CalendarModel::endedPanWithVel(float velocityY) {
    for (Sheet* sheet : {&primary_, &secondary_}) {
        if (!sheet->touchStartedInside) continue;
        // The factor reverses the direction and keeps 30 percent of the speed: 100 becomes -30. A
        // speed of 0 still starts a coast, which the next update turns into a snap.
        sheet->velocity = kPanVelocityScale * velocityY;
        sheet->scrolling = true;
        calendarTouched = false;
    }
    primary_.touchStartedInside = secondary_.touchStartedInside = false;
    releaseButtons();
}

void CalendarModel::endedTouch() {
    for (Sheet* sheet : {&primary_, &secondary_}) {
        // The touch may have stopped the sheet between two weeks, so it has to snap even without a
        // pan.
        if (sheet->touchStartedInside) startSnapping(*sheet);
    }
    primary_.touchStartedInside = secondary_.touchStartedInside = false;
    calendarTouched = false;
    releaseButtons();
}

// The nearest whole week, halves away from zero.
void CalendarModel::startSnapping(Sheet& sheet) {
    sheet.snapping = true;
    // The scroll is zero or negative, so taking off half a row before truncating towards zero
    // rounds it: -1.4 rows become -1.9 and then -1, while -1.6 become -2.1 and then -2.
    sheet.snapTo = kWeekRow * std::trunc((sheet.scroll - kWeekRow / 2) / kWeekRow);
}

// A coast stops at either end of the rows or when friction has used up its speed; then the
// rows snap to a whole week.
void CalendarModel::coast(Sheet& sheet, float dt) {
    if (!sheet.scrolling) return;
    sheet.scroll += dt * sheet.velocity;
    if (sheet.scroll >= 0) {
        // With the speed at 0, the friction step below ends the coast in this same call.
        sheet.scroll = 0;
        sheet.velocity = 0;
    }
    const float lowest = sheet.lowestScroll();
    if (sheet.scroll <= lowest) {
        sheet.scroll = lowest;
        sheet.velocity = 0;
    }
    // The direction is taken before friction is applied, because a change of sign is how the end
    // of the coast shows.
    const bool forward = sheet.velocity >= 0;
    sheet.velocity += forward ? -kFriction * dt : kFriction * dt;
    if (forward ? sheet.velocity <= 0 : sheet.velocity >= 0) {
        sheet.velocity = 0;
        sheet.scrolling = false;
        startSnapping(sheet);
    }
}

void CalendarModel::snap(Sheet& sheet, float dt) {
    if (!sheet.snapping) return;
    // The rows move at one row per second. A sheet already on its target enters this branch and
    // finishes at once.
    if (sheet.snapTo <= sheet.scroll) {
        sheet.scroll -= kWeekRow * dt;
        // Stopping at the target keeps a long frame from carrying the rows past it.
        if (sheet.scroll <= sheet.snapTo) {
            sheet.scroll = sheet.snapTo;
            sheet.snapping = false;
        }
    } else {
        sheet.scroll += kWeekRow * dt;
        if (sheet.scroll >= sheet.snapTo) {
            sheet.scroll = sheet.snapTo;
            sheet.snapping = false;
        }
    }
}

void CalendarModel::repeatHeldButton(float dt) {
    if (!upButtonPressed_ && !downButtonPressed_) return;
    buttonNextIncrementTimer_ -= dt;
    if (buttonNextIncrementTimer_ > 0) return;
    // Up wins if both buttons are held.
    if (upButtonPressed_) {
        incrementBothMonths();
    } else {
        decrementBothMonths();
    }
    ++numButtonIncrements_;
    // The press counts as one, so the first five waits are kFirstRepeat and later ones
    // kFastRepeat. The timer is set afresh, not carried over, so a long frame makes only one step.
    buttonNextIncrementTimer_ = numButtonIncrements_ <= 5 ? kFirstRepeat : kFastRepeat;
}

void CalendarModel::update(float dt) {
    // Coasting comes first, so a coast that ends here begins its snap in the same update.
    for (Sheet* sheet : {&primary_, &secondary_}) coast(*sheet, dt);
    for (Sheet* sheet : {&primary_, &secondary_}) snap(*sheet, dt);
    repeatHeldButton(dt);
}

double CalendarModel::secondsUntilChange() const {
    const bool sheetMoves =
        primary_.scrolling || primary_.snapping || secondary_.scrolling || secondary_.snapping;
    // Zero asks for a frame right away. A held button does so for as long as it is down, since its
    // timer only runs in update; the current-month button needs none because it waits for release.
    if (sheetMoves || upButtonPressed_ || downButtonPressed_) return 0;
    return SceneDemand::kNever;
}

void CalendarModel::writeState(PlistDict& entry) const {
    entry["primaryMonth"] = primary_.month;
    entry["primaryYear"] = primary_.year;
    entry["secondaryMonth"] = secondary_.month;
    entry["secondaryYear"] = secondary_.year;
    entry["primaryCalendarScroll"] = double(primary_.scroll);
    entry["secondaryCalendarScroll"] = double(secondary_.scroll);
    entry["primaryMonthLabel"] = primaryLabelText();
    // The day and week figures are worked out afresh from the primary month, so they match the
    // month written above.
    entry["primaryFirstDay"] = determineFirstDayFromMonth(primary_.month, primary_.year);
    entry["primaryNumberOfDays"] = numberOfDaysInMonth(primary_.month, primary_.year);
    entry["primaryNumberOfWeeks"] = numberOfWeeksInCalendarForMonth(primary_.month, primary_.year);
    entry["upButtonPressed"] = upButtonPressed_;
    entry["downButtonPressed"] = downButtonPressed_;
    entry["currentButtonPressed"] = currentButtonPressed_;
}

}  // namespace lumora
