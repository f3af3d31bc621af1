#include "overlaymodel/ClockFormat.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "base/Log.h"

namespace lumora {
namespace {

// The language in the United States region, with Latin digits so that the time reads back as
// numbers in every language.
icu::Locale clockLocale(const char* language) {
    const char* chosen = language && *language ? language : icu::Locale::getDefault().getLanguage();
    if (!chosen || !*chosen) chosen = "en";
    return icu::Locale(chosen, "US", nullptr, "numbers=latn");
}

// Two ASCII digits at `at`, or -1.
int twoDigitsAt(const std::string& text, size_t at) {
    // Written as a sum because `text.size() - 1` would wrap round for an empty text.
    if (at + 1 >= text.size()) return -1;
    const auto digit = [&](size_t i) { return std::isdigit(static_cast<unsigned char>(text[i])); };
    if (!digit(at) || !digit(at + 1)) return -1;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// In "10:42:07:AM" the numbers start at 0, 3 and 6 and the half-day letter is at 9. All three
// numbers are read before any is stored, so a bad time changes nothing.
bool readTime(const std::string& time, ClockReading& reading) {
    const int hours = twoDigitsAt(time, 0);
    const int minutes = twoDigitsAt(time, 3);
    const int seconds = twoDigitsAt(time, 6);
    if (hours < 0 || minutes < 0 || seconds < 0) return false;
    reading.hours = hours;
    reading.minutes = minutes;
    reading.seconds = seconds;
    if (time.size() > 9 && time[9] == 'A') reading.isAMnotPM = true;
    if (time.size() > 9 && time[9] == 'P') reading.isAMnotPM = false;
    return true;
}

}  // namespace

// The language's month abbreviations and weekday names, as a date format of the clock's pattern
// would show them; the digits and the 12-hour clock are plain arithmetic on the local time.
// (A whole ICU date format also loads its calendar, time zone and number formatting, pages at
// every start for the same text.)
struct ClockFormatter::Impl {
    std::array<std::string, 12> months;
    std::array<std::string, 7> weekdays;  // Sunday first
    bool ready = false;
};

ClockFormatter::ClockFormatter(const char* language) : impl_(namesFor(language)) {}

std::unique_ptr<ClockFormatter::Impl> ClockFormatter::namesFor(const char* language) {
    auto impl = std::make_unique<Impl>();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = clockLocale(language);
    const icu::DateFormatSymbols symbols(locale, status);
    int32_t monthCount = 0;
    int32_t weekdayCount = 0;
    const icu::UnicodeString* months = symbols.getMonths(monthCount, icu::DateFormatSymbols::FORMAT,
                                                         icu::DateFormatSymbols::ABBREVIATED);
    const icu::UnicodeString* weekdays = symbols.getWeekdays(
        weekdayCount, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    // Weekdays are indexed from UCAL_SUNDAY (1); the first entry is empty.
    if (U_FAILURE(status) || monthCount < 12 || weekdayCount < 8) {
        log("The clock has no date names for %s: %s", locale.getName(), u_errorName(status));
        return impl;
    }
    for (int i = 0; i < 12; ++i) months[i].toUTF8String(impl->months[i]);
    for (int i = 0; i < 7; ++i) weekdays[i + 1].toUTF8String(impl->weekdays[i]);
    impl->ready = true;
    return impl;
}

ClockFormatter::~ClockFormatter() = default;

std::string ClockFormatter::format(double secondsSinceEpoch) const {
    if (!impl_->ready) return {};
    const auto seconds = static_cast<std::time_t>(std::floor(secondsSinceEpoch));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char time[32];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d:%s_%02d ", hour12, local.tm_min, local.tm_sec,
                  local.tm_hour < 12 ? "AM" : "PM", local.tm_mday);
    char year[16];
    std::snprintf(year, sizeof year, " %04d_", local.tm_year + 1900);
    return time + impl_->months[local.tm_mon] + year + impl_->weekdays[local.tm_wday];
}

bool readClockText(const std::string& text, ClockReading& reading) {
    const size_t first = text.find('_');
    // A missing first separator makes the second npos too, so one test covers both.
    const size_t second = first == std::string::npos ? first : text.find('_', first + 1);
    if (second == std::string::npos) return false;
    // For "10:42:07:AM_05 Jan 2014_Sunday" the separators are at 11 and 23, giving 11 characters
    // from 12. The date and weekday are stored even if the time then fails to read.
    reading.date = text.substr(first + 1, second - first - 1);
    reading.weekday = text.substr(second + 1);
    return readTime(text.substr(0, first), reading);
}

}  // namespace lumora
