/*
 * Turns a moment into one text with ICU and cuts such a text back into numbers, date and weekday.
 * The formatter is built once and kept by ClockFormatter. The reader relies on the pattern's
 * underscores and on the fixed places of the time's digits, so the pattern and the reader must
 * change together.
 */
#include "overlaymodel/ClockFormat.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <cctype>

#include "base/Log.h"

namespace lumora {
namespace {

constexpr char kPattern[] = "hh:mm:ss:a_dd MMM yyyy_EEEE";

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

struct ClockFormatter::Impl {
    // Stays null when ICU fails, and format() then answers an empty text.
    std::unique_ptr<icu::SimpleDateFormat> format;
};

ClockFormatter::ClockFormatter(const char* language) : impl_(std::make_unique<Impl>()) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = clockLocale(language);
    auto format =
        std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(kPattern), locale, status);
    if (U_FAILURE(status)) {
        log("The clock has no date formatter for %s: %s", locale.getName(), u_errorName(status));
        return;
    }
    // The formatter lends its symbols as const, so a copy is changed and handed back; otherwise
    // the language's own half-day words would appear and readTime() would not find its "A" or "P".
    icu::DateFormatSymbols symbols(*format->getDateFormatSymbols());
    const icu::UnicodeString amPm[2] = {icu::UnicodeString("AM"), icu::UnicodeString("PM")};
    symbols.setAmPmStrings(amPm, 2);
    format->setDateFormatSymbols(symbols);
    impl_->format = std::move(format);
}

ClockFormatter::~ClockFormatter() = default;

std::string ClockFormatter::format(double secondsSinceEpoch) const {
    if (!impl_->format) return {};
    icu::UnicodeString text;
    // ICU counts in milliseconds: 1.5 seconds becomes 1500.
    impl_->format->format(secondsSinceEpoch * 1000.0, text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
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
