#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "base/Log.h"
#include "support/DataDirectory.h"
#include "tabmodel/MonthArithmetic.h"

namespace lumora {
namespace {

using LogLines = test::LogCapture;

// Month (0-11), year; weekday of the 1st (0 = Sunday); days; last week row.
struct MonthCase {
    int month, year;
    int firstDay, days, lastRow;
};

const MonthCase kMonths[] = {
    {0, 1900, 1, 31, 4},   // the first month: a Monday
    {1, 1900, 4, 28, 4},   // a century year that is no leap year
    {2, 1900, 4, 31, 4},   // from Thursday with 31 days: five rows
    {1, 2000, 2, 29, 4},   // a century year that is a leap year
    {1, 2004, 0, 29, 4},   // February from Sunday: rows 0 to 4
    {1, 2015, 0, 28, 3},   // February from Sunday in a common year: only four rows
    {4, 2014, 4, 31, 4},   // May 2014 begins on a Thursday
    {5, 2014, 0, 30, 4},   // June 2014
    {11, 2014, 1, 31, 4},  // December
    {0, 2015, 4, 31, 4},   // and the year after
    {7, 2015, 6, 31, 5},   // August 2015: from Saturday, six rows
    {4, 2015, 5, 31, 5},   // May 2015: from Friday with 31 days, six rows
    {1, 2100, 1, 28, 4},   // 2100 is no leap year
    {1, 2400, 2, 29, 4},   // 2400 is
};

TEST(MonthArithmetic, TableOfMonths) {
    for (const MonthCase& c : kMonths) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
        EXPECT_EQ(determineFirstDayFromMonth(c.month, c.year), c.firstDay);
        EXPECT_EQ(numberOfDaysInMonth(c.month, c.year), c.days);
        EXPECT_EQ(numberOfWeeksInCalendarForMonth(c.month, c.year), c.lastRow);
    }
}

// The arithmetic agrees with the C library's calendar for every month of two centuries.
TEST(MonthArithmetic, AgreesWithTheSystemCalendar) {
    for (int year = 1901; year <= 2100; ++year) {
        for (int month = 0; month < 12; ++month) {
            std::tm first{};
            first.tm_year = year - 1900;
            first.tm_mon = month;
            first.tm_mday = 1;
            first.tm_hour = 12;
            timegm(&first);
            ASSERT_EQ(determineFirstDayFromMonth(month, year), first.tm_wday)
                << month << "/" << year;
        }
    }
}

TEST(MonthArithmetic, LeapYears) {
    const std::pair<int, bool> years[] = {{1900, false}, {1996, true},  {2000, true},
                                          {2013, false}, {2100, false}, {2400, true}};
    for (const auto& [year, leap] : years) EXPECT_EQ(isLeapYear(year), leap) << year;
}

TEST(MonthArithmetic, OutOfRangeInputsLogAndGiveZero) {
    LogLines log;
    EXPECT_EQ(numberOfDaysInMonth(12, 2014), 0);
    EXPECT_EQ(numberOfDaysInMonth(-1, 2014), 0);
    EXPECT_EQ(determineFirstDayFromMonth(5, 1899), 0);
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0], "Lumora: Month not recognized");
    EXPECT_EQ(log.lines[2], "Lumora: Error: year is before 1900.");
}

TEST(MonthArithmetic, WeekRowOfADay) {
    // May 2014 (first day Thursday): 1 to 3 in row 0, 4 in row 1, 31 in row 4.
    EXPECT_EQ(weekRowOfDay(3, 4), 0);
    EXPECT_EQ(weekRowOfDay(4, 4), 1);
    EXPECT_EQ(weekRowOfDay(31, 4), 4);
}

}  // namespace
}  // namespace lumora
