/*
 * Turns tabs.plist into the strip's order, falling back on a built-in order when the file cannot
 * be used as a whole. A fault in a single entry costs only that entry. A missing file is written
 * first and then read back like any other, so both cases go through the same checks.
 */
#include "tabmodel/TabsFile.h"

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/PropertyList.h"

namespace lumora {
namespace {

TabOrder orderFromEntries(const PlistArray& entries) {
    TabOrder order;
    for (size_t i = 0; i < entries.size(); ++i) {
        const PlistValue& entry = entries[i];
        if (!entry.isInteger()) {
            log("Tab entry %zu of tabs.plist is not an integer; its place stays empty.", i);
            // The empty entry holds the index, so that later tabs do not move up: 0, a string, 3
            // gives Weather, a gap, Settings.
            order.emplace_back();
            continue;
        }
        std::optional<TabKind> kind = tabKindFromNumber(entry.asInteger());
        if (!kind) log("Tab type unknown.");
        order.push_back(kind);
    }
    return order;
}

}  // namespace

TabOrder defaultTabOrder() {
    return {TabKind::Weather, TabKind::Calendar, TabKind::Settings};
}

bool createNewTabInfoPList(const std::string& path) {
    PlistArray kinds;
    // Dereferencing without a check relies on the default order having no empty entries.
    for (const auto& kind : defaultTabOrder()) kinds.emplace_back(static_cast<int>(*kind));
    PlistDict file;
    file["FrontTabMode"] = 0;
    file["AllTabs"] = std::move(kinds);
    return writePlistFile(path, file);
}

TabOrder readTabInfoFromPList(const std::string& path) {
    // Without a file that can be written the default order is shown as it is.
    if (!fileExists(path) && !createNewTabInfoPList(path)) return defaultTabOrder();
    const std::optional<PlistValue> file = readPlistFile(path);
    if (!file || !file->isDict()) {
        log("%s is not a property list dictionary; showing the default tabs.", path.c_str());
        return defaultTabOrder();
    }
    const PlistValue* allTabs = file->find("AllTabs");
    if (!allTabs || !allTabs->isArray()) {
        log("%s has no \"AllTabs\" array; showing the default tabs.", path.c_str());
        return defaultTabOrder();
    }
    // An empty array is a valid choice: it gives a strip without tabs, not the default order.
    if (allTabs->array().empty()) log("%s lists no tabs.", path.c_str());
    return orderFromEntries(allTabs->array());
}

}  // namespace lumora
