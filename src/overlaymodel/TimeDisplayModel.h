#pragma once
// The clock's state, free of GL: the time as last read from the wall clock, the date and the
// weekday with their values before the last update (none before the first), which tell the
// drawing when a text image must be made again; and where each text of the clock stands.
#include <optional>
#include <string>
#include <vector>

#include "overlaymodel/ClockFormat.h"

namespace lumora {

class TimeDisplayModel {
public:
    // Reads the wall clock once; the last date and weekday are none.
    explicit TimeDisplayModel(const char* language = nullptr);

    // Reads the wall clock again; the date and weekday read before become the last ones.
    void update();
    // The same for a given moment (seconds since the epoch).
    void updateAt(double secondsSinceEpoch);

    const ClockReading& reading() const { return reading_; }
    const std::string& curDateString() const { return curDateString_; }
    const std::optional<std::string>& lastDate() const { return lastDate_; }
    const std::optional<std::string>& lastWeekday() const { return lastWeekday_; }
    bool dateChanged() const { return lastDate_ != reading_.date; }
    bool weekdayChanged() const { return lastWeekday_ != reading_.weekday; }

private:
    void read(double secondsSinceEpoch);

    ClockFormatter formatter_;
    ClockReading reading_;
    std::string curDateString_;
    std::optional<std::string> lastDate_;
    std::optional<std::string> lastWeekday_;
};

// Seconds from a moment (since the epoch) until the clock shows the next second, a little
// past it so that the reading then is the new second.
double secondsUntilNextClockSecond(double secondsSinceEpoch);

// One text of the clock's time, drawn from the glyph sheet at the clock's height.
struct ClockText {
    std::string text;
    float centerX;
    float size;
    int justification;  // 1 centred on centerX, 0 starting there
};

// The clock's x: further left on a tall screen.
float timeDisplayPositionX(bool tallScreen);
// The shift left of a time with a one-digit hour: its digit takes the second digit's place.
float oneDigitHourShift(const ClockReading& reading);
// The digits, colons and "a.m."/"p.m." of the reading for a clock at x.
std::vector<ClockText> clockTexts(const ClockReading& reading, float positionX);
// Where the date and weekday images start for a clock at x.
float clockLabelsX(const ClockReading& reading, float positionX);

}  // namespace lumora
