/*
 * Fits a place name into a width limit by cutting letters off the city's end while the region
 * stays whole.
 */
#include "weathermodel/PlaceLine.h"

#include "fonts/Utf8.h"

namespace lumora {

std::string placeLine(const std::string& city, const std::optional<std::string>& region,
                      const TextWidth& width, float limit) {
    const std::string tail = region.value_or("");
    const float tailWidth = region ? width(tail) : 0.0f;
    std::string head = region ? city + ", " : city;
    if (width(head) + tailWidth > limit) {
        const std::u32string letters = utf8::decode(city);
        for (size_t n = letters.size(); n >= 1; --n) {
            head = utf8::encode(letters.substr(0, n)) + "...";
            // Stops at one letter even if that is still too wide. An empty city skips the loop and
            // keeps head as it was.
            if (width(head) + tailWidth <= limit || n == 1) break;
        }
    }
    return head + tail;
}

}  // namespace lumora
