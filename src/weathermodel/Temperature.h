#pragma once
// What a weather tab shows of a temperature: the services' numbers are checked before they
// reach the screen, so a broken reply shows "??" rather than "nan52" or a row of digits running
// off the tab.
#include <string>

namespace lumora {

inline constexpr const char* kUnknownTemperature = "??";

// Within the range met on Earth in either unit (the records are -89 °C and 134 °F), with room.
inline bool plausibleTemperature(double degrees) {
    return degrees >= -150.0 && degrees <= 150.0;  // false for NaN too
}

}  // namespace lumora
