/*
 * Queries and rewrites a catalogue, a dictionary that maps each node's name to its identifier and
 * its array of app and node entries. The lookups answer a missing node or key with an empty array,
 * zero, an empty string or false, so a partial catalogue can be read too. An edit copies or
 * filters a node's entries and then stores a newly built node dictionary under the same name. No
 * state is kept between calls; the caller's dictionary is changed in place.
 */
#include "catalogue/CatalogueEdits.h"

#include <algorithm>
#include <unordered_set>

#include "catalogue/CatalogueLayout.h"

namespace lumora {

using namespace catalogue;

namespace {

// An entry without the flag counts as an app.
bool isNodeEntry(const PlistValue& entry) {
    const PlistValue* isNode = entry.find(kIsNodeKey);
    return isNode && isNode->asBool();
}

std::string entryName(const PlistValue& entry) {
    const PlistValue* name = entry.find(kNameKey);
    return name ? name->asString() : std::string();
}

}  // namespace

const PlistArray& CatalogueEdits::entriesOf(const PlistDict& catalogue,
                                            const std::string& nodeName) {
    // Backs the returned reference when the node or its list is absent. Otherwise the reference
    // points into the catalogue, so callers copy the array before they replace the node.
    static const PlistArray kNone;
    auto node = catalogue.find(nodeName);
    if (node == catalogue.end()) return kNone;
    const PlistValue* entries = node->second.find(kSubNodesKey);
    return entries ? entries->array() : kNone;
}

int64_t CatalogueEdits::nodeIdentifierOf(const PlistDict& catalogue, const std::string& nodeName) {
    auto node = catalogue.find(nodeName);
    // A node can also carry 0 itself, so this result does not prove that the node is absent.
    if (node == catalogue.end()) return 0;
    const PlistValue* identifier = node->second.find(kNodeIdentifierKey);
    return identifier ? identifier->asInteger() : 0;
}

std::vector<std::string> CatalogueEdits::appIdentifiers(const PlistDict& catalogue) {
    std::vector<std::string> identifiers;
    for (const auto& [nodeName, node] : catalogue) {
        for (const PlistValue& entry : entriesOf(catalogue, nodeName)) {
            if (!isNodeEntry(entry)) identifiers.push_back(entryName(entry));
        }
    }
    return identifiers;
}

bool CatalogueEdits::containsApp(const PlistDict& catalogue, const std::string& bundleIdentifier) {
    for (const auto& [nodeName, node] : catalogue) {
        const PlistArray& entries = entriesOf(catalogue, nodeName);
        if (std::any_of(entries.begin(), entries.end(), [&](const PlistValue& entry) {
                return !isNodeEntry(entry) && entryName(entry) == bundleIdentifier;
            })) {
            return true;
        }
    }
    return false;
}

void CatalogueEdits::removeApp(PlistDict& catalogue, const std::string& bundleIdentifier) {
    removeApps(catalogue, {bundleIdentifier});
}

void CatalogueEdits::removeApps(PlistDict& catalogue,
                                const std::vector<std::string>& bundleIdentifiers) {
    const std::unordered_set<std::string> gone(bundleIdentifiers.begin(), bundleIdentifiers.end());
    for (auto& [nodeName, node] : catalogue) {
        PlistArray kept;
        for (const PlistValue& entry : entriesOf(catalogue, nodeName)) {
            // Node entries stay even when they share an app's name: with "a" gone, [app a, node a,
            // app b] becomes [node a, app b].
            if (isNodeEntry(entry) || !gone.contains(entryName(entry))) kept.push_back(entry);
        }
        // The old identifier is read before the assignment replaces the node that holds it.
        node = nodeDictionary(nodeIdentifierOf(catalogue, nodeName), std::move(kept));
    }
}

// An app already in the node gets a second entry; containsApp tells beforehand.
void CatalogueEdits::appendToUnsorted(PlistDict& catalogue, const std::string& bundleIdentifier) {
    PlistArray unsorted = entriesOf(catalogue, kUnsortedNode);
    unsorted.push_back(entryDictionary(bundleIdentifier, false));
    catalogue[kUnsortedNode] = nodeDictionary(kUnsortedNodeIdentifier, std::move(unsorted));
    if (!rootListsNode(catalogue, kUnsortedNode)) appendToRoot(catalogue, kUnsortedNode);
}

bool CatalogueEdits::addUnsortedNode(PlistDict& catalogue) {
    if (catalogue.contains(kUnsortedNode)) return false;
    // The root may already list the name without the node existing; the check avoids a second
    // entry.
    if (!rootListsNode(catalogue, kUnsortedNode)) appendToRoot(catalogue, kUnsortedNode);
    catalogue[kUnsortedNode] = nodeDictionary(kUnsortedNodeIdentifier, {});
    return true;
}

bool CatalogueEdits::rootListsNode(const PlistDict& catalogue, const std::string& nodeName) {
    const PlistArray& root = entriesOf(catalogue, kRootNode);
    return std::any_of(root.begin(), root.end(), [&](const PlistValue& entry) {
        return isNodeEntry(entry) && entryName(entry) == nodeName;
    });
}

// The root keeps its identifier; a catalogue without a root gets one.
void CatalogueEdits::appendToRoot(PlistDict& catalogue, const std::string& nodeName) {
    // Tested separately because an identifier of 0 would not tell a missing root from a present
    // one.
    const bool hasRoot = catalogue.contains(kRootNode);
    const int64_t identifier =
        hasRoot ? nodeIdentifierOf(catalogue, kRootNode) : int64_t(kRootNodeIdentifier);
    PlistArray root = entriesOf(catalogue, kRootNode);
    root.push_back(entryDictionary(nodeName, true));
    catalogue[kRootNode] = nodeDictionary(identifier, std::move(root));
}

}  // namespace lumora
