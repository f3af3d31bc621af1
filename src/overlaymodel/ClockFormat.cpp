#include "overlaymodel/ClockFormat.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/uvernum.h>

#include <array>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>

#include "base/FileUtil.h"
#include "base/ForkSafeTask.h"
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
    if (at + 1 >= text.size()) return -1;
    const auto digit = [&](size_t i) { return std::isdigit(static_cast<unsigned char>(text[i])); };
    if (!digit(at) || !digit(at + 1)) return -1;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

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
// (A whole ICU date format also loads its calendar, time zone and number formatting: 2 MiB of
// pages at every start for the same text.)
struct ClockFormatter::Impl {
    std::array<std::string, 12> months;
    std::array<std::string, 7> weekdays;  // Sunday first
    bool ready = false;
};

namespace {

std::string& keptNamesDirectory() {
    static std::string directory;
    return directory;
}

// What ICU's default locale is made of (the messages locale, or else these variables) and the
// ICU release that names it: kept names serve only a process where all of it is the same.
std::string currentLanguageKey() {
    std::string key = "ICU " U_ICU_VERSION "\n";
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    key += std::string("setlocale=") + (messages ? messages : "") + "\n";
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "ICU_DATA"}) {
        const char* value = std::getenv(variable);
        key += std::string(variable) + (value ? "=" + std::string(value) : " unset") + "\n";
    }
    return key;
}

std::string keptNamesPath() {
    return joinPath(keptNamesDirectory(), "clock-names.txt");
}

// The file: the key, then the twelve months and the seven weekdays, a line each.
std::string keptNamesText(const std::string& key, const std::array<std::string, 12>& months,
                          const std::array<std::string, 7>& weekdays) {
    std::string text = key;
    for (const std::string& month : months) text += month + "\n";
    for (const std::string& weekday : weekdays) text += weekday + "\n";
    return text;
}

}  // namespace

void ClockFormatter::keepNamesIn(const std::string& directory) {
    keptNamesDirectory() = directory;
}

// The current language's names as an earlier process kept them; nothing for another key or a
// file that does not hold the nineteen names whole.
std::unique_ptr<ClockFormatter::Impl> ClockFormatter::keptNames(const std::string& key) {
    const std::optional<std::string> file = readFile(keptNamesPath(), 64 << 10);
    if (!file || !file->starts_with(key) || !file->ends_with('\n')) return nullptr;
    auto impl = std::make_unique<Impl>();
    std::istringstream lines(file->substr(key.size()));
    const auto readName = [&lines](std::string& name) {
        return std::getline(lines, name) && !name.empty();
    };
    for (std::string& month : impl->months) {
        if (!readName(month)) return nullptr;
    }
    for (std::string& weekday : impl->weekdays) {
        if (!readName(weekday)) return nullptr;
    }
    if (lines.peek() != std::char_traits<char>::eof()) return nullptr;
    impl->ready = true;
    return impl;
}

std::unique_ptr<ClockFormatter::Impl> ClockFormatter::namesFor(const char* language) {
    const bool kept = (!language || !*language) && !keptNamesDirectory().empty();
    const std::string key = kept ? currentLanguageKey() : std::string();
    if (kept) {
        if (std::unique_ptr<Impl> names = keptNames(key)) return names;
    }
    std::unique_ptr<Impl> names = icuNamesFor(language);
    if (!kept || !names->ready) return names;
    const bool written =
        createDirectories(keptNamesDirectory()) &&
        writeFileAtomically(keptNamesPath(), keptNamesText(key, names->months, names->weekdays),
                            Durability::Replaceable);
    if (!written) log("Cannot keep the clock's names in %s", keptNamesPath().c_str());
    return names;
}

// The current language's names, while not taken.
forksafe::Ahead<std::unique_ptr<ClockFormatter::Impl>>& ClockFormatter::preparedNames() {
    static forksafe::Ahead<std::unique_ptr<Impl>> names;
    return names;
}

void ClockFormatter::prepareNames() {
    preparedNames().start([] { return namesFor(nullptr); });
}

ClockFormatter::ClockFormatter(const char* language) {
    if (!language || !*language) impl_ = preparedNames().take().value_or(nullptr);
    if (!impl_) impl_ = namesFor(language);
}

std::unique_ptr<ClockFormatter::Impl> ClockFormatter::icuNamesFor(const char* language) {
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
    const size_t second = first == std::string::npos ? first : text.find('_', first + 1);
    if (second == std::string::npos) return false;
    reading.date = text.substr(first + 1, second - first - 1);
    reading.weekday = text.substr(second + 1);
    return readTime(text.substr(0, first), reading);
}

}  // namespace lumora
