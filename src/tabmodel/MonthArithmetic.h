#pragma once
// The month arithmetic of the calendar tab (months 0 to 11, January = 0; weekdays 0 to 6,
// Sunday = 0), counted from Monday 1 January 1900. Out-of-range inputs log and give 0.
namespace lumora {

bool isLeapYear(int year);
// 28 to 31; a month above 11 (or below 0) logs "Month not recognized" and gives 0.
int numberOfDaysInMonth(int month, int year);
// The weekday of the month's first day; a year before 1900 logs and gives 0.
int determineFirstDayFromMonth(int month, int year);
// The index of the month's last week row (rows count from 0): 4 or 5 for most months.
int numberOfWeeksInCalendarForMonth(int month, int year);
// The week row of day `day` (from 1) of a month whose first day is `firstDay`.
inline int weekRowOfDay(int day, int firstDay) {
    return (firstDay + day - 1) / 7;
}

}  // namespace lumora
