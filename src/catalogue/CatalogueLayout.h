#pragma once
// The layout of icons.plist: node name -> {"Node Identifier", "SubNode Names and Icon
// Identifiers"}, each child an entry {"isNode", "name"}; the reserved node names (the system's
// and the package manager's are the host's texts) and their shape numbers. Every writer builds node
// and entry dictionaries through these helpers so that they carry exactly the two keys the readers
// expect.
#include <string>

#include "base/PropertyList.h"
#include "host/HostTexts.h"

namespace lumora::catalogue {

inline constexpr const char* kNodeIdentifierKey = "Node Identifier";
inline constexpr const char* kSubNodesKey = "SubNode Names and Icon Identifiers";
inline constexpr const char* kIsNodeKey = "isNode";
inline constexpr const char* kNameKey = "name";

inline constexpr const char* kRootNode = "-";
inline constexpr const char* kUnsortedNode = "Unsorted";

inline constexpr int kRootNodeIdentifier = -1;
inline constexpr int kUnsortedNodeIdentifier = 201;
inline constexpr int kIOSNodeIdentifier = 200;
inline constexpr int kCydiaNodeIdentifier = 169;

inline PlistValue nodeDictionary(int64_t nodeIdentifier, PlistArray entries) {
    return PlistValue(
        PlistDict{{kNodeIdentifierKey, nodeIdentifier}, {kSubNodesKey, std::move(entries)}});
}

inline PlistValue entryDictionary(const std::string& name, bool isNode) {
    return PlistValue(PlistDict{{kIsNodeKey, isNode}, {kNameKey, name}});
}

inline bool isReservedNodeName(const std::string& name, const HostTexts& texts) {
    return name == kRootNode || name == kUnsortedNode || name == texts.systemNode ||
           name == texts.packageManager;
}

}  // namespace lumora::catalogue
