#pragma once
// Which nodes and apps a catalogue reaches from its root, and whether one node lies inside
// another. The organizer checks edits with these so that none cuts a part of the tree off or
// puts a node inside itself.
#include <set>
#include <string>
#include <utility>

#include "base/PropertyList.h"

namespace lumora {

class CatalogueReach {
public:
    // (isNode, name) of every entry reachable from "-", and "-" itself as a node.
    using Reached = std::set<std::pair<bool, std::string>>;
    static Reached reachable(const PlistDict& catalogue);
    // Whether inner is outer or is listed, at any depth, below outer.
    static bool nodeIsWithin(const PlistDict& catalogue, const std::string& inner,
                             const std::string& outer);
};

}  // namespace lumora
