#pragma once
// The weather tab's place line: "City, Region", with the city shortened ("Llanfair...Wales")
// until the line fits the tab.
#include <functional>
#include <optional>
#include <string>

namespace lumora {

// Width of a text as drawn; the tab measures at its text size.
using TextWidth = std::function<float(const std::string&)>;

inline constexpr float kPlaceLineLimit = 2.08f;

// With a region: city + ", " + region, or, when too wide, the first n characters of the city +
// "..." + region for the largest n (down to 1) that fits. Without one: the city, shortened
// the same way. Characters are UTF-8 code points; a multi-byte letter is never split.
std::string placeLine(const std::string& city, const std::optional<std::string>& region,
                      const TextWidth& width, float limit = kPlaceLineLimit);

}  // namespace lumora
