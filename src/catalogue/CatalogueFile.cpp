#include "catalogue/CatalogueFile.h"

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/Paths.h"

namespace lumora {

std::string CatalogueFile::path() {
    return Paths::dataPath("icons.plist");
}

std::optional<PlistDict> CatalogueFile::read() {
    std::optional<PlistValue> file = readPlistFile(path());
    if (!file || !file->isDict()) return std::nullopt;
    return file->dict();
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
        log("Error writing icons.plist");
        return false;
    }
    return true;
}

}  // namespace lumora
