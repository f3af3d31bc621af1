/*
 * Reads an app's Info.plist from the device and decides from its tags whether the app stays out of
 * the catalogue.
 */
#include "catalogue/AppVisibility.h"

namespace lumora {

std::optional<PlistValue> AppVisibility::infoPlist(const Host& host, const HostApp& app) {
    return host.readDevicePlist(app.path + "/Info.plist");
}

bool AppVisibility::isHidden(const std::optional<PlistValue>& infoPlist) {
    if (!infoPlist || !infoPlist->isDict()) return true;
    const PlistValue* tags = infoPlist->find("SBAppTags");
    // Having no tags is no reason to hide; only an unreadable or malformed plist is.
    if (!tags) return false;
    for (const PlistValue& tag : tags->array()) {
        const std::string text = tag.asString();
        if (text == "hidden" || text == "nike-ipod") return true;
    }
    return false;
}

}  // namespace lumora
