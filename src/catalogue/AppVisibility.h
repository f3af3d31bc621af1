#pragma once
// Which installed apps the catalogue may list: an app whose Info.plist cannot be read, or
// whose "SBAppTags" holds "hidden" or "nike-ipod", is hidden; SpringBoard never appears.
#include <optional>
#include <string>

#include "host/Host.h"

namespace lumora {

class AppVisibility {
public:
    static constexpr const char* kSpringBoardIdentifier = "com.apple.springboard";

    static std::optional<PlistValue> infoPlist(const Host& host, const HostApp& app);
    static bool isHidden(const std::optional<PlistValue>& infoPlist);
};

}  // namespace lumora
