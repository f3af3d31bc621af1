#pragma once
// Edits of a catalogue dictionary shared by reconciliation, downloads and the "Unsorted"
// guarantee. Rebuilt node dictionaries carry only the two layout keys.
#include <string>
#include <vector>

#include "base/PropertyList.h"

namespace lumora {

class CatalogueEdits {
public:
    // The "name" of every app entry of every node, in node-key then array order (an app listed
    // in two nodes appears twice).
    static std::vector<std::string> appIdentifiers(const PlistDict& catalogue);
    static bool containsApp(const PlistDict& catalogue, const std::string& bundleIdentifier);
    // Drops every app entry named exactly so from every node; nodes stay, even when empty.
    static void removeApp(PlistDict& catalogue, const std::string& bundleIdentifier);
    // Removes every entry of these apps in one pass over the catalogue.
    static void removeApps(PlistDict& catalogue, const std::vector<std::string>& bundleIdentifiers);
    // Appends the app to "Unsorted", creating that node, and lists "Unsorted" in the root when
    // the root lacks it.
    static void appendToUnsorted(PlistDict& catalogue, const std::string& bundleIdentifier);
    // Adds an empty "Unsorted" node listed last in the root; false (nothing changed) when a
    // node of that name already exists.
    static bool addUnsortedNode(PlistDict& catalogue);

    static const PlistArray& entriesOf(const PlistDict& catalogue, const std::string& nodeName);
    static int64_t nodeIdentifierOf(const PlistDict& catalogue, const std::string& nodeName);

private:
    static bool rootListsNode(const PlistDict& catalogue, const std::string& nodeName);
    static void appendToRoot(PlistDict& catalogue, const std::string& nodeName);
};

}  // namespace lumora
