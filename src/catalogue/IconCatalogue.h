#pragma once
// The icon catalogue: the tree of nodes and apps kept in icons.plist, held in memory as one
// dictionary (node name -> node dictionary, the root named "-"). The scene controller builds
// its ring items from it and reloads its rings when an operation here answers that the tree
// changed. Main thread only; the first indexing on its background thread goes through
// AppIndexer and the file, never through this object.
#include <string>
#include <vector>

#include "host/Host.h"

namespace lumora {

// One child of a node, in ring order. nodeIdentifier is the child node's shape number from its
// own dictionary (0 when it has none); always 0 for apps.
struct CatalogueEntry {
    std::string name;  // a node's name or an app's bundle identifier
    bool isNode = false;
    int nodeIdentifier = 0;
    bool operator==(const CatalogueEntry&) const = default;
};

// What processFinishedDownloadingIcon did, for the controller's share of the work.
struct FinishedDownload {
    bool processed = false;      // false: no identifier, nothing changed
    bool wasCatalogued = false;  // an update of a listed app: the tree is unchanged
    bool rootChanged = false;    // the root gained "Unsorted": reload the rings
};

class IconCatalogue {
public:
    explicit IconCatalogue(const Host& host);

    // Reads icons.plist; when it cannot be read, runs the first indexing here and reads again.
    // Then reconciles with the installed apps.
    void load();
    // Forgets the catalogue (a reload releases it before loading again), unless it is newer
    // than the file.
    void release() {
        if (!newerThanFile_) _subNodeDictionary.clear();
    }
    // Takes a catalogue that could not be saved: the loads of this run keep it in place of the
    // file, and each tries to write it again.
    void keepUnsaved(PlistDict catalogue);

    // Guarantees a node "Unsorted" listed in the root, writing the file when it adds one;
    // answers whether it did (the controller then reloads its rings).
    bool createUnsortedNodeIfNecessary();
    // Whether any node lists an app with exactly this identifier (a download is an update).
    bool unupdatedVersionOfAppAlreadyExists(const std::string& bundleIdentifier) const;
    // Drops removed apps, appends new ones to "Unsorted"; writes only on change and answers
    // whether the catalogue changed.
    bool checkIconPlistForInconsistentApps();
    // The download of this app finished: refreshes its name image, lists a new app in
    // "Unsorted" (which the root lists afterwards) and writes the file. An empty identifier is
    // logged and changes nothing.
    FinishedDownload processFinishedDownloadingIcon(const std::string& bundleIdentifier);

    // Lookups for building ring items.
    bool hasNode(const std::string& nodeName) const;
    int nodeIdentifier(const std::string& nodeName) const;  // 0 when the node has no dictionary
    std::vector<CatalogueEntry> entriesOfNode(const std::string& nodeName) const;

    const PlistDict& subNodeDictionary() const { return _subNodeDictionary; }

private:
    const Host& host_;
    PlistDict _subNodeDictionary;
    bool newerThanFile_ = false;
};

}  // namespace lumora
