#pragma once
// How a desktop entry's Categories sort it into the catalogue: the Desktop Menu categories
// (main ones and their common additional ones) map onto the store genres through one table;
// entries of the running desktop environment itself count as the system's own apps.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// A store genre: its identifier and the name a store gives it.
struct DesktopGenre {
    int genreId = 0;
    std::string_view genre;
};

class DesktopCategories {
public:
    // The genre of the first table row whose category the entry lists (specific additional
    // categories come before the main ones); absent when none matches.
    static std::optional<DesktopGenre> genreFor(const std::vector<std::string>& categories);

    // An entry belongs to the desktop environment when it is shown only in a current desktop,
    // or its categories name a current desktop or "Core".
    static bool isDesktopOwn(const std::vector<std::string>& categories,
                             const std::vector<std::string>& onlyShowIn,
                             const std::vector<std::string>& currentDesktops);

    // "A;B;;C;" as {"A", "B", "C"}: the list form of desktop entries and XDG_CURRENT_DESKTOP
    // (which separates with ':').
    static std::vector<std::string> splitList(std::string_view text, char separator);
};

}  // namespace lumora
