/*
 * Paints a calendar page: a shaded background, a coloured band across the top with the weekday,
 * and the day number below. Measures are fractions of the icon's edge, so the layout scales. If
 * either text cannot be drawn the whole picture is dropped, and the caller gets the bundle's own
 * icon back.
 */
#include "host/CalendarIcon.h"

#include <algorithm>
#include <cmath>

#include "base/Paths.h"
#include "base/WallClock.h"
#include "host/IconText.h"

namespace lumora {

namespace {

const char* const kWeekdays[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
const IconColour kPageTop{255, 255, 255};
const IconColour kPageBottom{226, 226, 230};
const IconColour kBandColour{222, 52, 46};
const IconColour kWhite{255, 255, 255};
const IconColour kDayColour{40, 40, 44};

// Widens byte by byte, which is right only for ASCII such as the weekday names and digits used
// here.
std::u32string ascii(const std::string& text) {
    return std::u32string(text.begin(), text.end());
}

// Alpha is left as the background made it. The band must not be taller than the image.
void paintBand(Image& image, int bandHeight) {
    for (int y = 0; y < bandHeight; ++y)
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = kBandColour.r;
            p[1] = kBandColour.g;
            p[2] = kBandColour.b;
        }
}

}  // namespace

std::optional<Image> CalendarIcon::paint(int size, const std::tm& date,
                                         const std::string& fontPath) {
    Image image = IconBackground::paint(size, kPageTop, kPageBottom);
    // Multiplying before dividing keeps the integer fraction from becoming 0. At size 120 the band
    // is 32 high, the text sizes are 20 and 62, and their y positions are 16 and 76.
    int bandHeight = size * 27 / 100;
    paintBand(image, bandHeight);
    std::string weekday = kWeekdays[std::clamp(date.tm_wday, 0, 6)];
    std::string day = std::to_string(std::clamp(date.tm_mday, 1, 31));
    if (!IconText::draw(image, fontPath, ascii(weekday), size * 17 / 100, size / 2.0f,
                        bandHeight / 2.0f, kWhite) ||
        !IconText::draw(image, fontPath, ascii(day), size * 52 / 100, size / 2.0f,
                        (bandHeight + size) / 2.0f, kDayColour))
        return std::nullopt;
    return image;
}

Image CalendarIcon::forToday(const Image& bundleIcon) {
    const std::tm local = WallClock::localTime();
    int size = bundleIcon.empty() ? 120 : bundleIcon.width;
    auto icon = paint(size, local, Paths::resourcePath("FreeSansBold.ttf"));
    // With an empty bundle icon the page is painted at 120, but a failed painting then returns
    // that empty image.
    return icon ? *icon : bundleIcon;
}

}  // namespace lumora
