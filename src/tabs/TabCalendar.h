#pragma once
// The calendar tab: a month with its name and year, the weekday letters and two week rows that
// a flick scrolls; expanded, the next month beside it and the up, down and "Current" buttons.
// The months, the scroll and the buttons are the GL-free CalendarModel's.
#include <glm/glm.hpp>
#include <memory>
#include <mutex>
#include <string>

#include "render/MeshTable.h"
#include "tabmodel/CalendarModel.h"
#include "tabs/Tab.h"

namespace lumora {

class ProgramInfo;
class TextLabel;

class TabCalendar : public Tab {
public:
    struct ClassState {
        const ProgramInfo* tabExtrasProgram = nullptr;
        glm::mat4 projectionMatrix{1.0f};
        GLMesh calendarMesh;  // the whole tab_calendar table

        void reset() { *this = ClassState{}; }
    };
    static ClassState& classState();

    static void setProgramInfosWithTabExtrasProgramInfo(const ProgramInfo* tabExtrasProgram);
    static void setProjectionMatrix(const glm::mat4& projectionMatrix);
    static void initCalendarVertices();
    static void cleanupCalendarVertices();
    static void initStatics() { CalendarModel::initStatics(); }
    static bool calendarIsTouchedToScroll() { return CalendarModel::calendarIsTouchedToScroll(); }

    TabCalendar(float x, float y, float z);
    ~TabCalendar() override;

    CalendarModel& calendar() { return calendar_; }
    const CalendarModel& calendar() const { return calendar_; }

    // The strip's calls.
    void updateContents(float dt) override { calendar_.update(dt); }
    double secondsUntilContentsChange() const override { return calendar_.secondsUntilChange(); }
    bool takesTouches() const override { return true; }
    void startedTouchingAtLocation(float x, float y) override;
    void pannedWithOffset(float offsetX, float offsetY, float x, float y) override;
    void endedPanWithVel(float velocityX, float velocityY) override;
    void endedTouch() override { calendar_.endedTouch(); }
    void cancelTouch() override { calendar_.endedTouch(); }
    void describeContents(PlistDict& entry) const override { calendar_.writeState(entry); }

    void displayTabContents(float transparency) const override;

private:
    // Object k of the calendar table as a button; `shiftX` moves it on the screen, `shiftY` in
    // the scene.
    void displayButton(int object, float alpha, float shiftX, float shiftY) const;
    void displayButtons(float alpha) const;
    void displayCalendar(float alpha, const CalendarModel::Sheet& sheet, float offsetX) const;
    void displayDaysAndDates(float alpha, const CalendarModel::Sheet& sheet, float offsetX,
                             float offsetY) const;
    void displayDates(float alpha, const CalendarModel::Sheet& sheet, float offsetX,
                      float offsetY) const;
    void displayMonthLabel(float alpha, const CalendarModel::Sheet& sheet, float offsetX) const;
    // Narrows the scissor box to the two visible week rows of the calendar at `offsetX`.
    void refineScissorRegion(float offsetX) const;
    void drawObject(int object, const glm::mat4& offset, const glm::mat4& translation, float alpha,
                    bool pressed) const;
    glm::vec3 calendarOrigin(float offsetX) const;
    // Makes the month labels again when the months have changed (on the GL thread).
    void refreshLabels() const;

    CalendarModel calendar_;
    mutable std::mutex labelLock_;
    mutable std::string primaryLabelText_;
    mutable std::string secondaryLabelText_;
    mutable std::unique_ptr<TextLabel> staticPrimaryMonthTextLabel_;
    mutable std::unique_ptr<TextLabel> staticSecondaryMonthTextLabel_;
};

}  // namespace lumora
