/*
 * Stores a set of bundle identifiers as a plist array and prunes it against the installed apps.
 * Each operation reads the file afresh and, when it changes something, writes the whole set back.
 * The one thing remembered between calls is unknownThisRun, which stands in for a list that could
 * not be used.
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
    return readOrKeepBroken().value_or(std::set<std::string>{});
}

std::optional<std::set<std::string>> LeftOutApps::readOrKeepBroken() {
    std::set<std::string> identifiers;
    // A missing file is an ordinary empty list; it has to be told apart first, because a failed
    // read below is treated as damage.
    if (!fileExists(path())) return identifiers;
    std::optional<PlistValue> file = readPlistFile(path());
    if (!file || !file->isArray()) {
        std::optional<std::string> kept = keepBrokenFile(path());
        log("leftOutApps.plist could not be used; %s%s",
            kept ? "it is kept as " : "it could not be moved aside", kept ? kept->c_str() : "");
        return std::nullopt;
    }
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

std::set<std::string> LeftOutApps::forgetUninstalled(const std::vector<std::string>& installed) {
    const std::set<std::string> present(installed.begin(), installed.end());
    std::optional<std::set<std::string>> loaded = readOrKeepBroken();
    if (!loaded) {
        // The broken file is moved aside by now, so the next call finds none and starts from an
        // empty list; this remembered set is what still keeps the apps out.
        unknownThisRun() = {path(), present};
        return present;
    }
    std::set<std::string>& stored = *loaded;
    const size_t forgotten =
        std::erase_if(stored, [&](const std::string& app) { return !present.contains(app); });
    if (forgotten > 0) write(stored);
    // Once the broken list was moved aside its apps stay out until the next start; apps
    // installed later join as usual.
    const auto& [brokenPath, unknown] = unknownThisRun();
    // Joined after the write above, so the remembered apps are in the answer but are not saved.
    // The path check leaves out a set remembered for a different file.
    if (brokenPath == path()) stored.insert(unknown.begin(), unknown.end());
    return stored;
}

// One pair for the whole process, made at first use; its path stays empty until forgetUninstalled
// meets a broken file.
std::pair<std::string, std::set<std::string>>& LeftOutApps::unknownThisRun() {
    static std::pair<std::string, std::set<std::string>> unknown;
    return unknown;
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
