#include "catalogue/AppIndexer.h"

#include <cerrno>
#include <system_error>

#include "catalogue/AppVisibility.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueLayout.h"
#include "catalogue/GenreTable.h"
#include "catalogue/IndexingObserver.h"
#include "fonts/TextImageCache.h"

namespace lumora {

using namespace catalogue;

AppIndexer::AppIndexer(const Host& host, IndexingObserver* observer)
    : host_(host), observer_(observer) {}

void AppIndexer::createIconsPlist() const {
    const bool saved = CatalogueFile::write(buildCatalogue());
    if (!observer_) return;
    if (!saved) observer_->indexNotSaved(std::error_code(errno, std::generic_category()).message());
    observer_->finishedIndexing();
}

PlistDict AppIndexer::buildCatalogue() const {
    std::vector<NodeList> lists = emptyNodeLists();
    std::set<std::string> takenNames;
    const TextImageCache::Batch names;  // the text index is written once, at the end
    for (const HostApp& app : host_.allApplications()) {
        catalogueApp(app, lists, takenNames);
    }
    return assemble(lists);
}

// The genre lists in the root's order, then the system's node, the package manager's and
// "Unsorted".
std::vector<AppIndexer::NodeList> AppIndexer::emptyNodeLists() const {
    std::vector<NodeList> lists;
    for (const Genre& genre : GenreTable::genres()) lists.push_back({"", genre.nodeIdentifier, {}});
    const HostTexts texts = host_.texts();
    lists.push_back({texts.systemNode, kIOSNodeIdentifier, {}});
    lists.push_back({texts.packageManager, kCydiaNodeIdentifier, {}});
    lists.push_back({kUnsortedNode, kUnsortedNodeIdentifier, {}});
    return lists;
}

void AppIndexer::catalogueApp(const HostApp& app, std::vector<NodeList>& lists,
                              std::set<std::string>& takenNames) const {
    if (app.bundleIdentifier == AppVisibility::kSpringBoardIdentifier) return;
    if (AppVisibility::isHidden(AppVisibility::infoPlist(host_, app))) return;

    TextImageCache::store(app.displayName, TextImageCache::Apps, app.bundleIdentifier, true);
    std::optional<PlistValue> metadata;
    size_t index = classify(app, metadata);
    NodeList& list = lists[index];
    if (list.name.empty()) {
        list.name = genreNodeName(*metadata, index, takenNames);
        takenNames.insert(list.name);
    }
    list.entries.push_back(entryDictionary(app.bundleIdentifier, false));
    if (observer_) observer_->indexApp(app.bundleIdentifier);
}

// The index of the app's list; genre lists come first, so an index below the genre count
// means the metadata was read into `metadata`.
size_t AppIndexer::classify(const HostApp& app, std::optional<PlistValue>& metadata) const {
    const size_t genreCount = GenreTable::genres().size();
    switch (host_.applicationOrigin(app)) {
        case AppOrigin::System:
            return genreCount;
        case AppOrigin::OtherSystemWide:
            return genreCount + 1;
        case AppOrigin::Store:
            break;
    }
    metadata = host_.readDevicePlist(app.path + "/../iTunesMetadata.plist");
    const PlistValue* genreId = metadata ? metadata->find("genreId") : nullptr;
    if (genreId && genreId->isInteger()) {
        if (std::optional<size_t> index = GenreTable::indexOf(genreId->asInteger())) {
            return *index;
        }
    }
    return genreCount + 2;
}

// The metadata's genre name; the store's usual name when that is missing or empty, and the
// genre id added when the name is reserved or already names another node (node names are
// the catalogue's keys, so a clash would replace that node).
std::string AppIndexer::genreNodeName(const PlistValue& metadata, size_t genreIndex,
                                      const std::set<std::string>& takenNames) const {
    const HostTexts texts = host_.texts();
    const Genre& genre = GenreTable::genres()[genreIndex];
    const PlistValue* given = metadata.find("genre");
    std::string name = given ? given->asString() : std::string();
    auto available = [&](const std::string& n) {
        return !n.empty() && !isReservedNodeName(n, texts) && !takenNames.contains(n);
    };
    if (available(name)) return name;
    if (available(genre.standardName)) return genre.standardName;
    return std::string(genre.standardName) + " " + std::to_string(genre.genreId);
}

PlistDict AppIndexer::assemble(const std::vector<NodeList>& lists) {
    PlistDict catalogue;
    PlistArray root;
    for (const NodeList& list : lists) {
        if (list.entries.empty()) continue;
        root.push_back(entryDictionary(list.name, true));
        TextImageCache::store(list.name, TextImageCache::Nodes, list.name, false);
        catalogue[list.name] = nodeDictionary(list.nodeIdentifier, list.entries);
    }
    catalogue[kRootNode] = nodeDictionary(kRootNodeIdentifier, std::move(root));
    return catalogue;
}

}  // namespace lumora
