#pragma once
// The calendar app's home-screen icon: a white page with a red band naming the weekday and
// today's day number, drawn fresh each time it is asked for (as the phone's calendar icon is).
#include <ctime>
#include <optional>
#include <string>

#include "base/Png.h"

namespace lumora {

class CalendarIcon {
public:
    // Today's icon, the size of the bundle's icon; the bundle's icon itself when the font
    // cannot be loaded.
    static Image forToday(const Image& bundleIcon);
    // The icon for the given local date, or absent when the font cannot be loaded.
    static std::optional<Image> paint(int size, const std::tm& date, const std::string& fontPath);
};

}  // namespace lumora
