// What the controller does differently in the two generations; compiled once for each.
#include "base/Log.h"
#include "items/IconOrNode.h"
#include "scene/LumoraViewController.h"

namespace lumora {

#if LUMORA_IOS6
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
#endif

// In the 6 generation no item may go on showing a download whose downloading icon is gone.
void LumoraViewController::downloadingIconGone(
    [[maybe_unused]] const std::string& bundleIdentifier) {
#if LUMORA_IOS6
    ensureNoDownloadingIconsHaveDownload(bundleIdentifier);
#endif
}

}  // namespace lumora
