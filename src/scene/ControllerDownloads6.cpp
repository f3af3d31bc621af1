// The iOS 6 build's guard against downloading icons whose download has ended; this file is part
// of the iOS 6 build only.
#include "base/Log.h"
#include "items/IconOrNode.h"
#include "scene/LumoraViewController.h"

namespace lumora {

void LumoraViewController::ensureNoDownloadingIconsHaveDownload(
    const std::string& bundleIdentifier) {
    struct Level {
        ItemArray* items;
        const char* name;
    };
    for (const Level& level : {Level{&_arrayOfPreviousNodesAndIcons, "previous"},
                               Level{&_arrayOfCurrentNodesAndIcons, "current"},
                               Level{&_arrayOfNextNodesAndIcons, "next"}}) {
        ItemArray kept;
        for (const auto& item : *level.items) {
            if (!item->isDownloadOf(bundleIdentifier)) kept.push_back(item);
        }
        if (kept.size() == level.items->size()) continue;
        log("Warning: Unexpectedly removing downloading icon from %s icons and nodes", level.name);
        *level.items = std::move(kept);
    }
}

}  // namespace lumora
