#pragma once
// The clock's texts: one text per moment in the form "hh:mm:ss:a_dd MMM yyyy_EEEE"
// (10:42:07:AM_05 Jan 2014_Sunday), with the month and weekday names of the user's language
// (ICU's, for the United States region), Latin digits, "AM" and "PM", the Gregorian calendar
// and the local time zone; and that text read back into the numbers and texts the clock draws.
#include <memory>
#include <string>

namespace lumora {

struct ClockReading {
    int hours = 12;  // on the 12-hour clock, 1 to 12
    int minutes = 0;
    int seconds = 0;
    bool isAMnotPM = true;
    std::string date;     // day, abbreviated month and year: "05 Jan 2014"
    std::string weekday;  // "Sunday"
};

class ClockFormatter {
public:
    // nullptr or "": the current language.
    explicit ClockFormatter(const char* language = nullptr);
    ~ClockFormatter();
    ClockFormatter(const ClockFormatter&) = delete;
    ClockFormatter& operator=(const ClockFormatter&) = delete;

    // The text of a moment (seconds since the epoch); empty when ICU has no formatter.
    std::string format(double secondsSinceEpoch) const;

private:
    struct Impl;
    static std::unique_ptr<Impl> namesFor(const char* language);

    std::unique_ptr<Impl> impl_;
};

// Reads a formatter's text into `reading`. The date and the weekday are cut at the separators,
// so month names of any length stay whole. A time part that does not read as "hh:mm:ss:X"
// leaves the time as it was (and answers false); the a.m./p.m. flag changes only on "A" or "P".
bool readClockText(const std::string& text, ClockReading& reading);

}  // namespace lumora
