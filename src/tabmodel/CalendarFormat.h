#pragma once
// The calendar tab's date texts: the three-letter month name in the current language through
// ICU (its "_US" region, Gregorian calendar) and the current month and year by the wall clock
// in the local time zone.
#include <string>

namespace lumora {

struct MonthAndYear {
    int month = 0;  // 0 to 11
    int year = 1900;
};

// The first three characters of the "MMM" name of month m (0 to 11) in the current language;
// "???" when there is none.
std::string monthStringFromMonth(int month);
// The same in a given language ("en", "de", ...).
std::string monthStringFromMonth(int month, const char* language);
// The month and year of the wall clock's now.
MonthAndYear currentMonthAndYear();

}  // namespace lumora
