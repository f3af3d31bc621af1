#pragma once
// The first indexing: builds icons.plist from the installed apps, sorting built-in apps into
// "iOS", other apps under /Applications into "Cydia", store apps into genre nodes and the rest
// into "Unsorted". It runs on a background thread while the indexing menu is shown, so it
// touches no catalogue in memory: it only reads the host, stores text images and writes the
// file.
#include <set>
#include <string>
#include <vector>

#include "host/Host.h"

namespace lumora {

class IndexingObserver;

class AppIndexer {
public:
    // The observer, when given, hears each catalogued app and the end of the run.
    explicit AppIndexer(const Host& host, IndexingObserver* observer = nullptr);

    // Builds and writes the catalogue, then reports finishedIndexing (whether or not the write
    // succeeded).
    void createIconsPlist() const;
    // The catalogue of the installed apps; stores every app's and node's text image and
    // reports each catalogued app as it goes.
    PlistDict buildCatalogue() const;

private:
    // One node being filled; genre nodes are named by their first app.
    struct NodeList {
        std::string name;
        int nodeIdentifier = 0;
        PlistArray entries;
    };

    std::vector<NodeList> emptyNodeLists() const;
    void catalogueApp(const HostApp& app, std::vector<NodeList>& lists,
                      std::set<std::string>& takenNames) const;
    size_t classify(const HostApp& app, std::optional<PlistValue>& metadata) const;
    std::string genreNodeName(const PlistValue& metadata, size_t genreIndex,
                              const std::set<std::string>& takenNames) const;
    static PlistDict assemble(const std::vector<NodeList>& lists);

    const Host& host_;
    IndexingObserver* observer_;
};

}  // namespace lumora
