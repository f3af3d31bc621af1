/*
 * Reads ticks by the dock's own rule, so a text such as "YES" counts as on; a flip stores a plain
 * boolean in the copy until commit().
 */
#include "catalogue/DockChoice.h"

#include "base/Log.h"
#include "catalogue/DockStore.h"

namespace lumora {

bool DockChoice::isTicked(const std::string& key) const {
    return DockStore::isEnabled(dockDictionary_, key);
}

void DockChoice::flip(const std::string& key) {
    dockDictionary_[key] = PlistValue(!isTicked(key));
}

bool DockChoice::commit() const {
    if (writePlistFile(DockStore::dockPlistPath(), PlistValue(dockDictionary_))) return true;
    log("Error writing dock.plist");
    return false;
}

}  // namespace lumora
