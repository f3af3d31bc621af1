#pragma once
// The one clock behind every reading of "now" (the calendar, the clock display, the running
// apps' times, the weather's time to live). It runs with the system clock unless it is set:
// set to a local time it runs on from there, and when stepped (runs with a fixed frame time)
// it moves only by the time the frame loop plays, so scripted runs see the same dates and
// times every time.
#include <ctime>
#include <optional>
#include <string>

namespace lumora {

class WallClock {
public:
    // Seconds since the epoch (UTC).
    static double now();
    // now() as local broken-down time.
    static std::tm localTime();

    // Starts the clock at the given time; it runs on from there (with the system clock, or by
    // advance() when stepped).
    static void set(double secondsSinceEpoch);
    // Stepped: the clock moves only by advance(), from where it stands now.
    static void setStepped(bool stepped);
    static bool stepped();
    // Moves a stepped clock on; a running clock ignores it.
    static void advance(double seconds);
    // Back to the system clock, not stepped.
    static void reset();

    // "YYYY-MM-DD HH:MM:SS" in local time, to seconds since the epoch; nothing when the text is
    // not of that form or names no real date and time (month 13, 30 February, 24:00:00).
    static std::optional<double> parseLocalTime(const std::string& text);
};

}  // namespace lumora
