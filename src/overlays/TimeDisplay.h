#pragma once
// The clock of the home scene: a purple plate with the time as digits (hours and minutes large,
// seconds and "a.m."/"p.m." small) and below them the date and the weekday as cached text
// images, made again only when their text changes. The time comes from the wall clock through
// the GL-free TimeDisplayModel.
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "base/FramePacer.h"
#include "base/PropertyList.h"
#include "overlaymodel/TimeDisplayModel.h"
#include "render/MeshTable.h"

namespace lumora {

class ProgramInfo;
class TextLabel;

class TimeDisplay {
public:
    struct ClassState {
        const ProgramInfo* timeDisplayProgram = nullptr;
        glm::mat4 projectionMatrix{1.0f};

        void reset() { *this = ClassState{}; }
    };
    static ClassState& classState();
    static void setProgramInfosWithTimeDisplayProgramInfo(const ProgramInfo* timeDisplayProgram);
    static void setProjectionMatrix(const glm::mat4& projectionMatrix);

    // Uploads the plate, reads the clock and makes both labels; needs a current context.
    explicit TimeDisplay(bool tallScreen);
    ~TimeDisplay();
    TimeDisplay(const TimeDisplay&) = delete;
    TimeDisplay& operator=(const TimeDisplay&) = delete;

    // Reads the clock again; called every frame.
    void update();
    void display() const;
    // Where the seconds are drawn, with room around them, while the next second leaves the
    // rest of the clock as it is; none when it also changes the minute.
    std::optional<NdcRect> secondsRegion() const;
    // Whether the reading differs from the one last displayed in its seconds at most.
    bool onlySecondsChangedSinceDisplay() const;

    const TimeDisplayModel& model() const { return model_; }
    float positionX() const { return positionX_; }
    // hours, minutes, seconds, isAMnotPM, date, weekday, timeDisplayPositionX.
    void writeState(PlistDict& state) const;

private:
    // Makes the weekday and date images again where their texts changed.
    void checkForTextLabelsCreate();
    void displayTime() const;
    void displayLabel(const TextLabel* label, float x, float y) const;

    GLMesh plate_;
    TimeDisplayModel model_;
    float positionX_;
    std::unique_ptr<TextLabel> weekdayTextLabel_;
    std::unique_ptr<TextLabel> dateTextLabel_;
    mutable std::optional<ClockReading> displayedReading_;
};

}  // namespace lumora
