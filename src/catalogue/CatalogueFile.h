#pragma once
// icons.plist in the user data directory: read as a dictionary, written whole and atomically.
#include <optional>
#include <string>

#include "base/PropertyList.h"

namespace lumora {

class CatalogueFile {
public:
    static std::string path();
    // The stored catalogue; absent when missing, unparsable or without its root node.
    static std::optional<PlistDict> read();
    // Moves an unusable icons.plist aside (icons.plist.broken-<date>) before it is replaced.
    static void keepBrokenFile();
    // Creates the data directory when missing. A data directory path occupied by a file is
    // logged and nothing is written; a failed write is logged. Safe from any thread.
    // Callers may ignore the answer: the catalogue in memory stays valid and the failure is
    // already logged.
    static bool write(const PlistDict& catalogue);
};

}  // namespace lumora
