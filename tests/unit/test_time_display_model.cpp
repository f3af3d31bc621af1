/*
 * Follows a point in time through the clock: ClockFormatter writes it as a text of three fields
 * joined by "_" (time with AM or PM, date, weekday), and readClockText cuts that text into a
 * ClockReading. TimeDisplayModel keeps the present and the previous texts to report changes, and
 * clockTexts places the digits of a reading. The expected texts are fixed strings for English and
 * German, and the output of an ICU date format for a wider set of languages.
 */
#include <gtest/gtest.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <string>

#include "base/WallClock.h"
#include "overlaymodel/ClockFormat.h"
#include "overlaymodel/TimeDisplayModel.h"

namespace lumora {
namespace {

// A text that does not parse records a test failure but still returns 0, so the caller goes on and
// the message names the text.
double localTime(const char* text) {
    const auto seconds = WallClock::parseLocalTime(text);
    EXPECT_TRUE(seconds.has_value()) << text;
    return seconds.value_or(0);
}

// Local time; formatted text; hours, minutes, seconds, a.m.
struct TimeCase {
    const char* at;
    const char* text;
    int hours, minutes, seconds;
    bool am;
};

// On the twelve-hour clock the hours 0 and 12 both read 12 and differ only in the flag, while 13
// reads 1 and 23 reads 11.
const TimeCase kTimes[] = {
    {"2014-05-14 00:00:00", "12:00:00:AM_14 May 2014_Wednesday", 12, 0, 0, true},    // midnight
    {"2014-05-14 00:59:59", "12:59:59:AM_14 May 2014_Wednesday", 12, 59, 59, true},  // first hour
    {"2014-05-14 01:00:00", "01:00:00:AM_14 May 2014_Wednesday", 1, 0, 0, true},
    {"2014-05-14 09:41:07", "09:41:07:AM_14 May 2014_Wednesday", 9, 41, 7, true},
    {"2014-05-14 11:59:59", "11:59:59:AM_14 May 2014_Wednesday", 11, 59, 59, true},  // before noon
    {"2014-05-14 12:00:00", "12:00:00:PM_14 May 2014_Wednesday", 12, 0, 0, false},   // noon
    {"2014-05-14 13:00:00", "01:00:00:PM_14 May 2014_Wednesday", 1, 0, 0, false},
    {"2014-05-14 23:59:59", "11:59:59:PM_14 May 2014_Wednesday", 11, 59, 59, false},
    {"2014-01-05 10:42:07", "10:42:07:AM_05 Jan 2014_Sunday", 10, 42, 7, true},
    {"2016-02-29 21:05:59", "09:05:59:PM_29 Feb 2016_Monday", 9, 5, 59, false},  // leap day
};

TEST(ClockFormat, FormatsAndReadsTheTwelveHourClock) {
    const ClockFormatter formatter("en");
    for (const TimeCase& c : kTimes) {
        const std::string text = formatter.format(localTime(c.at));
        EXPECT_EQ(text, c.text) << c.at;
        ClockReading reading;
        // The flag starts as the opposite of the expected one, so the check below passes only if
        // the reading really sets it.
        reading.isAMnotPM = !c.am;
        ASSERT_TRUE(readClockText(text, reading)) << c.at;
        EXPECT_EQ(reading.hours, c.hours) << c.at;
        EXPECT_EQ(reading.minutes, c.minutes) << c.at;
        EXPECT_EQ(reading.seconds, c.seconds) << c.at;
        EXPECT_EQ(reading.isAMnotPM, c.am) << c.at;
    }
}

// Month abbreviations of other lengths (German "Jan.", "März") stay whole, and the weekday is
// the language's own.
TEST(ClockFormat, CutsDateAndWeekdayAtTheSeparatorsInAnyLanguage) {
    const ClockFormatter german("de");
    ClockReading reading;
    ASSERT_TRUE(readClockText(german.format(localTime("2014-01-05 10:42:07")), reading));
    EXPECT_EQ(reading.date, "05 Jan. 2014");
    EXPECT_EQ(reading.weekday, "Sonntag");
    EXPECT_EQ(reading.hours, 10);
    EXPECT_TRUE(reading.isAMnotPM);
    ASSERT_TRUE(readClockText(german.format(localTime("2014-03-14 21:00:00")), reading));
    EXPECT_EQ(reading.date, "14 März 2014");
    EXPECT_EQ(reading.weekday, "Freitag");
    EXPECT_FALSE(reading.isAMnotPM);
}

// What an ICU date format of the clock's pattern writes, with "AM" and "PM" and Latin digits.
std::string icuClockText(const char* language, double secondsSinceEpoch) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString("hh:mm:ss:a_dd MMM yyyy_EEEE"),
                                 icu::Locale(language, "US", nullptr, "numbers=latn"), status);
    // The format hands out its symbols as const, so a copy is changed and then set back. The two
    // strings must stand in the order AM, PM.
    icu::DateFormatSymbols symbols(*format.getDateFormatSymbols());
    const icu::UnicodeString amPm[2] = {icu::UnicodeString("AM"), icu::UnicodeString("PM")};
    symbols.setAmPmStrings(amPm, 2);
    format.setDateFormatSymbols(symbols);
    icu::UnicodeString text;
    // ICU counts its dates in milliseconds since the epoch, hence the factor.
    format.format(secondsSinceEpoch * 1000.0, text);
    std::string utf8;
    text.toUTF8String(utf8);
    return U_SUCCESS(status) ? utf8 : "";
}

// The names come from the language and the rest from the local time: the same text as a whole
// ICU date format, every month, weekday and hour, in languages with other scripts and names.
TEST(ClockFormat, WritesWhatADateFormatOfThePatternWrites) {
    for (const char* language : {"en", "de", "fr", "es", "ru", "ja", "ar", "el", "zh", "he"}) {
        const ClockFormatter formatter(language);
        for (int month = 1; month <= 12; ++month) {
            for (const int hour : {0, 7, 11, 12, 19, 23}) {
                char at[32];
                // The day is month + 9, from 10 January to 21 December, so it exists in each month
                // and has two digits.
                std::snprintf(at, sizeof at, "2027-%02d-%02d %02d:05:09", month, month + 9, hour);
                // The added 0.75 must be cut off and not rounded: 9.75 seconds are still written
                // as 09.
                const double seconds = localTime(at) + 0.75;
                EXPECT_EQ(formatter.format(seconds), icuClockText(language, seconds))
                    << language << " " << at;
            }
        }
    }
}

TEST(ClockFormat, AMalformedTextLeavesTheTimeAsItWas) {
    ClockReading reading;
    reading.hours = 7;
    reading.minutes = 8;
    reading.isAMnotPM = false;
    EXPECT_FALSE(readClockText("", reading));
    EXPECT_FALSE(readClockText("10:42:07:AM 05 Jan 2014", reading));
    EXPECT_FALSE(readClockText("1x:42:07:AM_05 Jan 2014_Sunday", reading));
    // The third text has readable minutes, 42, yet they stay 8 here: a refused text stores none of
    // its numbers.
    EXPECT_EQ(reading.hours, 7);
    EXPECT_EQ(reading.minutes, 8);
    EXPECT_FALSE(reading.isAMnotPM);
    // Neither "A" nor "P": the flag stays.
    ASSERT_TRUE(readClockText("10:42:07:?_05 Jan 2014_Sunday", reading));
    EXPECT_EQ(reading.hours, 10);
    EXPECT_FALSE(reading.isAMnotPM);
}

class TimeDisplayModelTest : public ::testing::Test {
protected:
    // The wall clock is shared by the whole process, so a time set here would carry over into the
    // tests that run next.
    void TearDown() override { WallClock::reset(); }
};

// Both texts count as changed at creation; afterwards only the update that crosses midnight
// changes the date and the weekday.
TEST_F(TimeDisplayModelTest, TheDateAndWeekdayChangeOnlyAtMidnight) {
    WallClock::set(localTime("2014-05-14 23:59:58"));
    WallClock::setStepped(true);
    TimeDisplayModel model("en");
    EXPECT_FALSE(model.lastDate().has_value());
    EXPECT_TRUE(model.dateChanged());
    EXPECT_TRUE(model.weekdayChanged());
    model.update();
    EXPECT_FALSE(model.dateChanged());
    EXPECT_FALSE(model.weekdayChanged());
    EXPECT_EQ(model.reading().seconds, 58);
    WallClock::advance(1);
    model.update();
    EXPECT_EQ(model.reading().seconds, 59);
    EXPECT_FALSE(model.weekdayChanged());
    // The seconds go 58, 59 and then to 00:00:00 of the next day, so this update is the first
    // whose texts differ from the ones before.
    WallClock::advance(1);
    model.update();
    EXPECT_TRUE(model.dateChanged());
    EXPECT_TRUE(model.weekdayChanged());
    EXPECT_EQ(model.lastWeekday(), "Wednesday");
    EXPECT_EQ(model.reading().weekday, "Thursday");
    EXPECT_EQ(model.reading().date, "15 May 2014");
    EXPECT_EQ(model.reading().hours, 12);
    EXPECT_TRUE(model.reading().isAMnotPM);
    // The time has not moved, so the texts equal those just read and both flags fall back: a
    // change is reported for one update only.
    model.update();
    EXPECT_FALSE(model.dateChanged());
    EXPECT_FALSE(model.weekdayChanged());
}

// Each text is compared on its own: a week later the date changes and the weekday does not.
TEST_F(TimeDisplayModelTest, TheDateChangesWithoutTheWeekdayAWeekLater) {
    TimeDisplayModel model("en");
    // Makes 14 May the previous text, whatever the model read at its creation; the flags are
    // checked only after the second update, seven days on.
    model.updateAt(localTime("2014-05-14 09:41:00"));
    model.updateAt(localTime("2014-05-21 09:41:00"));
    EXPECT_TRUE(model.dateChanged());
    EXPECT_FALSE(model.weekdayChanged());
    EXPECT_EQ(model.lastDate(), "14 May 2014");
    EXPECT_EQ(model.reading().date, "21 May 2014");
}

ClockReading readingAt(int hours, int minutes, int seconds, bool am) {
    ClockReading reading;
    reading.hours = hours;
    reading.minutes = minutes;
    reading.seconds = seconds;
    reading.isAMnotPM = am;
    return reading;
}

TEST(ClockLayout, OneDigitHoursMoveEverythingLeft) {
    const float x = timeDisplayPositionX(true);
    EXPECT_FLOAT_EQ(x, -1.69f);
    EXPECT_FLOAT_EQ(timeDisplayPositionX(false), -1.2f);

    const auto evening = clockTexts(readingAt(9, 5, 59, false), x);
    // 9:05:59 needs one text fewer than 10:42:07, so the indices after the hours are one lower:
    // the last digit of the seconds is at 6 here and at 7 below.
    ASSERT_EQ(evening.size(), 8u);  // no tens of hours
    EXPECT_EQ(evening[0].text, "9");
    EXPECT_NEAR(evening[0].centerX, x - 1.358f, 1e-5);
    EXPECT_EQ(evening[1].text, ":");
    EXPECT_NEAR(evening[1].centerX, x - 1.26f, 1e-5);
    EXPECT_EQ(evening[2].text, "0");
    EXPECT_NEAR(evening[2].centerX, x - 1.156f, 1e-5);
    EXPECT_EQ(evening[3].text, "5");
    EXPECT_EQ(evening[6].text, "9");
    EXPECT_FLOAT_EQ(evening[6].size, 2.4f);
    EXPECT_EQ(evening[7].text, "p.m.");
    EXPECT_EQ(evening[7].justification, 0);
    EXPECT_NEAR(clockLabelsX(readingAt(9, 5, 59, false), x), x - 1.408f, 1e-5);

    const auto morning = clockTexts(readingAt(10, 42, 7, true), x);
    ASSERT_EQ(morning.size(), 9u);
    EXPECT_EQ(morning[0].text, "1");
    // The first digit of the hours stands at x - 1.358 in both cases, whether it is the 9 alone or
    // the 1 of 10.
    EXPECT_NEAR(morning[0].centerX, x - 1.358f, 1e-5);
    EXPECT_FLOAT_EQ(morning[0].size, 3.4f);
    EXPECT_EQ(morning[1].text, "0");
    EXPECT_NEAR(morning[1].centerX, x - 1.198f, 1e-5);
    EXPECT_EQ(morning[7].text, "7");
    EXPECT_EQ(morning[8].text, "a.m.");
    // The labels lie 0.16 further right than at nine o'clock (1.408 - 1.248), the same step as
    // from the 1 to the 0 of the hour (1.358 - 1.198).
    EXPECT_NEAR(clockLabelsX(readingAt(10, 42, 7, true), x), x - 1.248f, 1e-5);
}

}  // namespace
}  // namespace lumora
