/*
 * Maps the category names of a desktop entry to a store genre through the first matching row of a
 * fixed table, and decides whether an entry belongs to the running desktop. Both questions take
 * their lists as vectors of strings, the form splitList makes out of separated text. No state is
 * kept, so an answer depends on the arguments and the table alone.
 */
#include "desktop/DesktopCategories.h"

#include <strings.h>

#include <algorithm>
#include <array>

namespace lumora {
namespace {

struct CategoryGenre {
    std::string_view category;
    DesktopGenre genre;
};

// Rows of the table share these constants, so that a genre's number and name cannot differ from
// one row to another.
constexpr DesktopGenre kBusiness{6000, "Business"};
constexpr DesktopGenre kUtilities{6002, "Utilities"};
constexpr DesktopGenre kSports{6004, "Sports"};
constexpr DesktopGenre kSocial{6005, "Social Networking"};
constexpr DesktopGenre kReference{6006, "Reference"};
constexpr DesktopGenre kProductivity{6007, "Productivity"};
constexpr DesktopGenre kPhotoVideo{6008, "Photo & Video"};
constexpr DesktopGenre kNews{6009, "News"};
constexpr DesktopGenre kNavigation{6010, "Navigation"};
constexpr DesktopGenre kMusic{6011, "Music"};
constexpr DesktopGenre kGames{6014, "Games"};
constexpr DesktopGenre kFinance{6015, "Finance"};
constexpr DesktopGenre kEntertainment{6016, "Entertainment"};
constexpr DesktopGenre kEducation{6017, "Education"};
constexpr DesktopGenre kBooks{6018, "Books"};
constexpr DesktopGenre kMedical{6020, "Medical"};

// Tested in order: an entry listing "AudioVideo;Audio;Player" is music, not entertainment.
constexpr std::array<CategoryGenre, 40> kTable{{
    // Additional categories that say more than their main category.
    {"Game", kGames},
    {"Finance", kFinance},
    {"Economy", kFinance},
    {"MedicalSoftware", kMedical},
    {"Sports", kSports},
    {"Maps", kNavigation},
    {"News", kNews},
    {"Feed", kNews},
    {"Literature", kBooks},
    {"Dictionary", kReference},
    {"Documentation", kReference},
    {"Chat", kSocial},
    {"InstantMessaging", kSocial},
    {"IRCClient", kSocial},
    {"VideoConference", kSocial},
    {"Telephony", kSocial},
    {"Email", kProductivity},
    {"Calendar", kProductivity},
    {"ContactManagement", kProductivity},
    {"ProjectManagement", kBusiness},
    {"Photography", kPhotoVideo},
    {"TV", kEntertainment},
    {"WebBrowser", kUtilities},
    {"FileManager", kUtilities},
    {"TerminalEmulator", kUtilities},
    // Main categories.
    {"Audio", kMusic},
    {"Video", kPhotoVideo},
    {"AudioVideo", kEntertainment},
    {"Graphics", kPhotoVideo},
    {"Education", kEducation},
    {"Science", kEducation},
    {"Office", kProductivity},
    {"Development", kProductivity},
    {"Network", kSocial},
    {"Settings", kUtilities},
    {"System", kUtilities},
    {"Utility", kUtilities},
    {"Accessibility", kUtilities},
    {"Archiving", kUtilities},
    {"Amusement", kEntertainment},
}};

// The sizes must be equal because strncasecmp looks at only as many bytes as it is told: without
// that test "GNOME-Classic" would match "GNOME".
bool listsIgnoringCase(const std::vector<std::string>& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& item) {
        return item.size() == name.size() &&
               strncasecmp(item.data(), name.data(), name.size()) == 0;
    });
}

}  // namespace

std::optional<DesktopGenre> DesktopCategories::genreFor(
    const std::vector<std::string>& categories) {
    // The outer loop runs over the table, so its order decides and the entry's own order does not
    // matter: "Network;WebBrowser" gives Utilities, because the WebBrowser row stands before the
    // Network row. Names are compared exactly here, case included.
    for (const CategoryGenre& row : kTable) {
        if (std::find(categories.begin(), categories.end(), row.category) != categories.end())
            return row.genre;
    }
    return std::nullopt;
}

bool DesktopCategories::isDesktopOwn(const std::vector<std::string>& categories,
                                     const std::vector<std::string>& onlyShowIn,
                                     const std::vector<std::string>& currentDesktops) {
    // Settles the answer even when no current desktop is known.
    if (std::find(categories.begin(), categories.end(), "Core") != categories.end()) return true;
    for (const std::string& desktop : currentDesktops) {
        // Desktop names compare without case: "GNOME" in Categories, "gnome" in some sessions.
        if (listsIgnoringCase(onlyShowIn, desktop) || listsIgnoringCase(categories, desktop))
            return true;
    }
    return false;
}

std::vector<std::string> DesktopCategories::splitList(std::string_view text, char separator) {
    std::vector<std::string> items;
    size_t start = 0;
    // For "A;B;;C;" the starts are 0, 2, 4, 5 and 7. At 4 the next separator is at 4 too, and at 7
    // the text has ended, so both give an empty piece that is skipped; the start then becomes 8
    // and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        // The last item needs no separator after it: its end is the end of the text, which also
        // puts the next start past the loop's limit.
        if (end == std::string_view::npos) end = text.size();
        if (end > start) items.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

}  // namespace lumora
