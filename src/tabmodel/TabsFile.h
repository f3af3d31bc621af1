#pragma once
// tabs.plist: the kinds of the tabs, front tab first ("AllTabs"), and "FrontTabMode" (written
// as 0, read and ignored). The file is written only when it is missing; a broken one is
// reported and left as the user has it.
#include <optional>
#include <string>
#include <vector>

#include "tabmodel/TabKind.h"

namespace lumora {

// One entry per place of the strip; an empty entry keeps its place free (an unknown kind).
using TabOrder = std::vector<std::optional<TabKind>>;

// Weather in front, then the calendar, then the settings.
TabOrder defaultTabOrder();
// Writes the default file; false (logged) when it cannot be written.
bool createNewTabInfoPList(const std::string& path);
// Reads the order, writing the default file first when there is none. Unknown kinds log
// "Tab type unknown." and non-integers a line of their own; both keep their place free. A file
// that is no dictionary or has no "AllTabs" array is logged and the default order is shown
// (the file stays as it is).
TabOrder readTabInfoFromPList(const std::string& path);

}  // namespace lumora
