#pragma once
// The kinds of tab that tabs.plist names, with each kind's label and slab colours.
#include <array>
#include <cstdint>
#include <optional>

namespace lumora {

enum class TabKind : int { Weather = 0, Calendar = 1, Facebook = 2, Settings = 3 };

struct TabLook {
    const char* label;
    std::array<float, 4> color1;  // red, green, blue, alpha
    std::array<float, 4> color2;
};

const TabLook& tabLook(TabKind kind);
// The kind stored as `number` in tabs.plist; nothing for an unknown number.
std::optional<TabKind> tabKindFromNumber(int64_t number);

}  // namespace lumora
