#pragma once
// The programs the desktop uses for a role, as GIO answers them (the defaults of mimeapps.list,
// else the first program that takes the type): the handler of https for the browser, of mailto
// for mail, of an audio type for music, of text/calendar for the calendar, of appstream links
// for the software centre. Settings programs and terminals declare no type: the desktop's own
// entry of that category is taken, else any entry of it.
#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopEntries.h"

namespace lumora {

enum class DesktopRole { Browser, Mail, Music, Calendar, SoftwareCentre, Settings, Terminal };

class DesktopDefaults {
public:
    // The desktop-file ID of the role's program among the shown entries; none when this
    // machine has none.
    static std::optional<std::string> programFor(DesktopRole role,
                                                 const std::vector<DesktopEntry>& entries);
    // The name the desktop goes by, from $XDG_CURRENT_DESKTOP ("KDE" is "Plasma", "X-Cinnamon"
    // "Cinnamon"); empty when it names none.
    static std::string desktopName(const std::vector<std::string>& currentDesktops);
};

}  // namespace lumora
