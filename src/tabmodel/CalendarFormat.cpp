#include "tabmodel/CalendarFormat.h"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <ctime>
#include <memory>

#include "base/WallClock.h"

namespace lumora {
namespace {

// A language in the United States region, as the month names are wanted.
icu::Locale usLocaleOf(const char* language) {
    // A null or empty language falls back to English.
    return icu::Locale(language && *language ? language : "en", "US");
}

}  // namespace

std::string monthStringFromMonth(int month) {
    return monthStringFromMonth(month, icu::Locale::getDefault().getLanguage());
}

std::string monthStringFromMonth(int month, const char* language) {
    if (month < 0 || month > 11) return "???";
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = usLocaleOf(language);
    icu::SimpleDateFormat format(icu::UnicodeString("MMM"), locale, status);
    auto calendar =
        std::make_unique<icu::GregorianCalendar>(*icu::TimeZone::getGMT(), locale, status);
    // One check covers the calls above, since ICU calls do nothing once the status holds a
    // failure.
    if (U_FAILURE(status)) return "???";
    // A date of the month alone: its first day in the first year of the era.
    calendar->clear();
    calendar->set(1, month, 1);
    const UDate date = calendar->getTime(status);
    // The calendar is in GMT too; another zone here could move midnight on the first into the
    // month before.
    format.setTimeZone(*icu::TimeZone::getGMT());
    icu::UnicodeString name;
    format.format(date, name);
    if (U_FAILURE(status) || name.isEmpty()) return "???";
    std::string text;
    // moveIndex32 counts code points, so the cut never splits a surrogate pair.
    name.tempSubString(0, name.moveIndex32(0, 3)).toUTF8String(text);
    return text;
}

// The Gregorian month and year in the local time zone are the C library's local time; an ICU
// calendar for them cost every start its calendar and time zone code and data.
MonthAndYear currentMonthAndYear() {
    const std::tm local = WallClock::localTime();
    return {local.tm_mon, local.tm_year + 1900};
}

}  // namespace lumora
