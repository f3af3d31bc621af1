/*
 * Keeps the catalogue on disk as one property list in the data directory. A read yields the whole
 * dictionary or nothing, and a write replaces the whole file, so keepBrokenFile() has to run
 * before write() if an unusable file is to survive.
 */
#include "catalogue/CatalogueFile.h"

#include <cerrno>
#include <cstring>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "catalogue/CatalogueLayout.h"

namespace lumora {

std::string CatalogueFile::path() {
    return Paths::dataPath("icons.plist");
}

std::optional<PlistDict> CatalogueFile::read() {
    std::optional<PlistValue> file = readPlistFile(path());
    if (!file) return std::nullopt;
    // A dictionary without a "-" node is refused too, since the tree is walked from there.
    const PlistValue* root = file->find(catalogue::kRootNode);
    if (!root || !root->isDict()) {
        log("icons.plist has no root node");
        return std::nullopt;
    }
    return file->dict();
}

void CatalogueFile::keepBrokenFile() {
    // No file at all, as on a first start, leaves nothing to move aside or log.
    if (!fileExists(path())) return;
    if (std::optional<std::string> kept = lumora::keepBrokenFile(path())) {
        log("icons.plist could not be used; it is kept as %s and the apps are indexed anew",
            kept->c_str());
    } else {
        log("icons.plist could not be used nor moved aside: %s", std::strerror(errno));
    }
}

bool CatalogueFile::write(const PlistDict& catalogue) {
    const std::string& directory = Paths::dataDirectory();
    if (fileExists(directory) && !isDirectory(directory)) {
        log("%s already exists, but is not a directory.", directory.c_str());
        return false;
    }
    if (!fileExists(directory) && !createDirectories(directory)) {
        log("Could not create the data directory %s", directory.c_str());
        return false;
    }
    if (!writeFileAtomically(path(), serializePlistXml(PlistValue(catalogue)))) {
        // Logging may change errno, so it is saved first.
        const int failure = errno;
        log("Error writing icons.plist");
        errno = failure;  // callers may tell the user why
        return false;
    }
    return true;
}

}  // namespace lumora
