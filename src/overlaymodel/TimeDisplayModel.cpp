/*
 * Turns a wall-clock moment into the clock's reading and lays that reading out as separately
 * placed texts. Each read formats the moment into one string, which is then parsed into the
 * digits, date and weekday, so the string and the fields agree.
 */
#include "overlaymodel/TimeDisplayModel.h"

#include <cmath>

#include "base/WallClock.h"

namespace lumora {
namespace {

constexpr float kLargeText = 3.4f;
constexpr float kSmallText = 2.4f;

}  // namespace

TimeDisplayModel::TimeDisplayModel(const char* language) : formatter_(language) {
    read(WallClock::now());
}

void TimeDisplayModel::update() {
    updateAt(WallClock::now());
}

void TimeDisplayModel::updateAt(double secondsSinceEpoch) {
    // These copies come before read(), which overwrites reading_; taken after it, dateChanged()
    // and weekdayChanged() would compare the new values with themselves.
    lastDate_ = reading_.date;
    lastWeekday_ = reading_.weekday;
    read(secondsSinceEpoch);
}

void TimeDisplayModel::read(double secondsSinceEpoch) {
    curDateString_ = formatter_.format(secondsSinceEpoch);
    readClockText(curDateString_, reading_);
}

float timeDisplayPositionX(bool tallScreen) {
    return tallScreen ? -1.69f : -1.2f;
}

// With the shift, the single digit of 9 stands at positionX - 1.358, just where the tens digit of
// 10 would stand.
float oneDigitHourShift(const ClockReading& reading) {
    return reading.hours >= 10 ? 0.0f : 0.16f;
}

std::vector<ClockText> clockTexts(const ClockReading& reading, float positionX) {
    const float x = positionX - oneDigitHourShift(reading);
    std::vector<ClockText> texts;
    if (reading.hours >= 10)
        texts.push_back({std::to_string(reading.hours / 10), x - 1.358f, kLargeText, 1});
    texts.push_back({std::to_string(reading.hours % 10), x - 1.198f, kLargeText, 1});
    texts.push_back({":", x - 1.1f, kLargeText, 1});
    texts.push_back({std::to_string(reading.minutes / 10), x - 0.996f, kLargeText, 1});
    texts.push_back({std::to_string(reading.minutes % 10), x - 0.836f, kLargeText, 1});
    texts.push_back({":", x - 0.743f, kSmallText, 1});
    texts.push_back({std::to_string(reading.seconds / 10), x - 0.67f, kSmallText, 1});
    texts.push_back({std::to_string(reading.seconds % 10), x - 0.557f, kSmallText, 1});
    texts.push_back({reading.isAMnotPM ? "a.m." : "p.m.", x - 0.45f, kSmallText, 0});
    return texts;
}

// At 12.25 the answer is 0.752. On a whole second it is 1.002, so the wait is never zero.
double secondsUntilNextClockSecond(double secondsSinceEpoch) {
    constexpr double kPast = 0.002;
    return 1.0 - (secondsSinceEpoch - std::floor(secondsSinceEpoch)) + kPast;
}

float clockLabelsX(const ClockReading& reading, float positionX) {
    return positionX - 1.248f - oneDigitHourShift(reading);
}

}  // namespace lumora
