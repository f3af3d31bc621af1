/*
 * Keeps one process-wide clock state behind a mutex and derives the time from it on demand. The
 * clock follows the system, runs on from a set base, or stands still until advance() is called.
 * Changing between running and stepped first fixes the current time as the new base, so the clock
 * does not jump. parseLocalTime() is separate and uses none of this state.
 */
#include "base/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace lumora {
namespace {

struct ClockState {
    std::mutex mutex;
    bool set = false;      // runs from `base` rather than with the system clock alone
    bool stepped = false;  // moves only by advance()
    double base = 0;       // the time at `systemAtBase`, or where stepping started
    double systemAtBase = 0;
    double steppedElapsed = 0;  // played since `base` (kept apart for precision)
};

// A local static is built on first use, so the clock works even when called during static
// initialisation.
ClockState& state() {
    static ClockState clock;
    return clock;
}

double systemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The caller must hold the mutex. Stepping is tested first because a stepped clock has `set` true
// as well. With base 1000, systemAtBase 5000 and the system now at 5003, a running clock gives
// 1003.
double nowLocked(const ClockState& clock) {
    if (clock.stepped) return clock.base + clock.steppedElapsed;
    if (!clock.set) return systemNow();
    return clock.base + (systemNow() - clock.systemAtBase);
}

// Does no bounds check: the text must hold at least from + count characters, which the length test
// in hasLocalTimeShape() ensures.
bool allDigits(const std::string& text, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// The pattern "YYYY-MM-DD HH:MM:SS", character by character.
bool hasLocalTimeShape(const std::string& text) {
    if (text.size() != 19) return false;
    return allDigits(text, 0, 4) && text[4] == '-' && allDigits(text, 5, 2) && text[7] == '-' &&
           allDigits(text, 8, 2) && text[10] == ' ' && allDigits(text, 11, 2) && text[13] == ':' &&
           allDigits(text, 14, 2) && text[16] == ':' && allDigits(text, 17, 2);
}

}  // namespace

double WallClock::now() {
    ClockState& clock = state();
    std::lock_guard<std::mutex> guard(clock.mutex);
    return nowLocked(clock);
}

std::tm WallClock::localTime() {
    // Rounds down rather than towards zero, so half a second before the epoch gives -1 and not 0.
    const auto seconds = static_cast<std::time_t>(std::floor(now()));
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// Leaves `stepped` as it is, so a stepped clock stays still at the new time.
void WallClock::set(double secondsSinceEpoch) {
    ClockState& clock = state();
    std::lock_guard<std::mutex> guard(clock.mutex);
    clock.set = true;
    clock.base = secondsSinceEpoch;
    clock.systemAtBase = systemNow();
    clock.steppedElapsed = 0;
}

void WallClock::setStepped(bool stepped) {
    ClockState& clock = state();
    std::lock_guard<std::mutex> guard(clock.mutex);
    if (stepped == clock.stepped) return;
    // The time must be read under the old mode, before the fields below change. A clock stepped
    // from 100 and advanced by 2.5 goes on running from 102.5.
    clock.base = nowLocked(clock);
    clock.systemAtBase = systemNow();
    clock.steppedElapsed = 0;
    clock.set = true;
    clock.stepped = stepped;
}

bool WallClock::stepped() {
    ClockState& clock = state();
    std::lock_guard<std::mutex> guard(clock.mutex);
    return clock.stepped;
}

void WallClock::advance(double seconds) {
    ClockState& clock = state();
    std::lock_guard<std::mutex> guard(clock.mutex);
    // Small steps are summed apart from the base: near 1.7 billion seconds a double resolves only
    // about 0.0000002, and adding each frame to it would pile up rounding errors.
    if (clock.stepped) clock.steppedElapsed += seconds;
}

void WallClock::reset() {
    ClockState& clock = state();
    std::lock_guard<std::mutex> guard(clock.mutex);
    clock.set = clock.stepped = false;
    clock.base = clock.systemAtBase = clock.steppedElapsed = 0;
}

std::optional<double> WallClock::parseLocalTime(const std::string& text) {
    if (!hasLocalTimeShape(text)) return std::nullopt;
    std::tm fields{};
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &fields.tm_year, &fields.tm_mon,
                    &fields.tm_mday, &fields.tm_hour, &fields.tm_min, &fields.tm_sec) != 6) {
        return std::nullopt;
    }
    // tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2. The -1 lets
    // mktime work out whether summer time applies.
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    fields.tm_isdst = -1;
    // mktime normalises its argument in place, so the copy keeps the fields as typed for the
    // comparison. 24:00:00 is caught by the changed day.
    const std::tm asWritten = fields;
    const std::time_t seconds = std::mktime(&fields);
    // mktime folds impossible fields into the next ones (30 February becomes 2 March): such a
    // text names no real time.
    if (seconds == std::time_t(-1) || fields.tm_year != asWritten.tm_year ||
        fields.tm_mon != asWritten.tm_mon || fields.tm_mday != asWritten.tm_mday ||
        fields.tm_min != asWritten.tm_min || fields.tm_sec != asWritten.tm_sec) {
        return std::nullopt;
    }
    return double(seconds);
}

}  // namespace lumora
