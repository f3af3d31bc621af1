/*
 * Finds where a month falls in a grid of weeks by stepping the weekday forward from January 1900,
 * first over whole years, then over months.
 */
#include "tabmodel/MonthArithmetic.h"

#include "base/Log.h"

namespace lumora {

bool isLeapYear(int year) {
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int numberOfDaysInMonth(int month, int year) {
    if (month > 11 || month < 0) {
        log("Month not recognized");
        return 0;
    }
    if (month == 1) return isLeapYear(year) ? 29 : 28;
    if (month == 3 || month == 5 || month == 8 || month == 10) return 30;
    return 31;
}

int determineFirstDayFromMonth(int month, int year) {
    if (year < 1900) {
        log("Error: year is before 1900.");
        return 0;
    }
    int day = 1;  // 1 January 1900 was a Monday
    // 365 days are 52 weeks and 1 day, so a year moves the weekday by 1, a leap year by 2.
    for (int earlier = 1900; earlier < year; ++earlier)
        day = (day + (isLeapYear(earlier) ? 2 : 1)) % 7;
    for (int earlier = 0; earlier < month; ++earlier) {
        day = (day + numberOfDaysInMonth(earlier, year)) % 7;
    }
    return day;
}

int numberOfWeeksInCalendarForMonth(int month, int year) {
    // May 2014 begins on a Thursday: (4 + 31 - 1) / 7 = 4, so rows 0 to 4.
    return (determineFirstDayFromMonth(month, year) + numberOfDaysInMonth(month, year) - 1) / 7;
}

}  // namespace lumora
