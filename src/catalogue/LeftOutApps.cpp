/*
 * Keeps a set of bundle identifiers in a property list file. No copy stays in memory: adding and
 * forgetting both read the stored set, change it and write the whole set back through one private
 * writer.
 */
#include "catalogue/LeftOutApps.h"

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/PropertyList.h"

namespace lumora {

std::string LeftOutApps::path() {
    return Paths::dataPath("leftOutApps.plist");
}

std::set<std::string> LeftOutApps::read() {
    std::set<std::string> identifiers;
    std::optional<PlistValue> file = readPlistFile(path());
    if (!file || !file->isArray()) return identifiers;
    for (const PlistValue& entry : file->array()) {
        if (entry.isString()) identifiers.insert(entry.asString());
    }
    return identifiers;
}

bool LeftOutApps::add(const std::set<std::string>& bundleIdentifiers) {
    std::set<std::string> stored = read();
    stored.insert(bundleIdentifiers.begin(), bundleIdentifiers.end());
    return write(stored);
}

// With a and b stored and b and c installed, a is erased and the answer is {b}; c was not stored,
// so it is not added.
std::set<std::string> LeftOutApps::forgetUninstalled(const std::vector<std::string>& installed) {
    std::set<std::string> stored = read();
    const std::set<std::string> present(installed.begin(), installed.end());
    const size_t forgotten =
        std::erase_if(stored, [&](const std::string& app) { return !present.contains(app); });
    // A failed write does not change the answer, which is already the reduced set.
    if (forgotten > 0) write(stored);
    return stored;
}

bool LeftOutApps::write(const std::set<std::string>& bundleIdentifiers) {
    PlistArray list(bundleIdentifiers.begin(), bundleIdentifiers.end());
    if (!writeFileAtomically(path(), serializePlistXml(PlistValue(std::move(list))))) {
        log("Error writing leftOutApps.plist");
        return false;
    }
    return true;
}

}  // namespace lumora
