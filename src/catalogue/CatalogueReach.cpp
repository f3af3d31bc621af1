/*
 * Answers questions about the tree by walking its entries from a start node with an explicit
 * stack. Both queries share walk(), which hands over each entry it meets and follows only those
 * marked as nodes.
 */
#include "catalogue/CatalogueReach.h"

#include <vector>

#include "catalogue/CatalogueEdits.h"
#include "catalogue/CatalogueLayout.h"

namespace lumora {

using namespace catalogue;

namespace {

// Visits every node below start once (cycles end the walk), calling visit for each entry.
template <typename Visit>
void walk(const PlistDict& catalogue, const std::string& start, Visit visit) {
    // Holds the start from the outset, so a node that lists "-" during a walk from "-" does not
    // queue it again.
    std::set<std::string> seen{start};
    std::vector<std::string> pending{start};
    while (!pending.empty()) {
        const std::string node = pending.back();
        pending.pop_back();
        for (const PlistValue& entry : CatalogueEdits::entriesOf(catalogue, node)) {
            const PlistValue* isNode = entry.find(kIsNodeKey);
            const PlistValue* name = entry.find(kNameKey);
            const bool entryIsNode = isNode && isNode->asBool();
            const std::string entryName = name ? name->asString() : std::string();
            visit(entryIsNode, entryName);
            if (entryIsNode && seen.insert(entryName).second) pending.push_back(entryName);
        }
    }
}

}  // namespace

CatalogueReach::Reached CatalogueReach::reachable(const PlistDict& catalogue) {
    // The root is put in by hand because the walk reports entries, not its start.
    Reached reached{{true, kRootNode}};
    walk(catalogue, kRootNode, [&](bool isNode, const std::string& name) {
        reached.insert({isNode, name});
    });
    return reached;
}

bool CatalogueReach::nodeIsWithin(const PlistDict& catalogue, const std::string& inner,
                                  const std::string& outer) {
    // A node counts as within itself without being listed; once true, found stays true.
    bool found = inner == outer;
    walk(catalogue, outer,
         [&](bool isNode, const std::string& name) { found = found || (isNode && name == inner); });
    return found;
}

}  // namespace lumora
