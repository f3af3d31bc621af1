/*
 * Tests how the icon catalogue is loaded, repaired and saved. The catalogue maps node names to
 * entry lists, with "-" as the root, and is compared with the apps the fake host lists. A typical
 * test stores a catalogue, changes the installed apps, calls load() or a later update, and then
 * compares the file with the copy in memory. Loading must come before the update calls, since they
 * work on what was loaded. Backdated file times reveal needless writes, and the text image cache
 * shows which name images were made or removed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/FileUtil.h"
#include "base/Paths.h"
#include "catalogue/IconCatalogue.h"
#include "fonts/TextImageCache.h"
#include "support/CatalogueFixture.h"

namespace fs = std::filesystem;

namespace lumora {
namespace {

class IconCatalogueTest : public testing::CatalogueFixture {
protected:
    // The catalogue member already exists at this point, but it has not been loaded, so both apps
    // are in place before load() asks the host.
    void SetUp() override {
        CatalogueFixture::SetUp();
        host_.addStoreApp("com.example.chess", "Chess", 6014, "Games");
        host_.addStoreApp("com.example.sudoku", "Sudoku", 6014, "Games");
    }

    // Stores the catalogue and dates the file back, so that any rewrite shows.
    void store(const PlistDict& catalogue) {
        ASSERT_TRUE(CatalogueFile::write(catalogue));
        fs::last_write_time(CatalogueFile::path(), kLongAgo);
    }
    // Both halves are needed: the time reveals a rewrite with equal content, and the content
    // reveals a change that left the time alone.
    bool fileUntouched(const PlistDict& stored) const {
        return fs::last_write_time(CatalogueFile::path()) == kLongAgo &&
               storedCatalogue() == stored;
    }

    // This is also what indexing the two installed apps from nothing yields. The "Node:" prefix
    // marks an entry as a node; an entry without it is an app identifier.
    static PlistDict gamesCatalogue() {
        return {{"-", node(-1, {"Node:Games"})},
                {"Games", node(96, {"com.example.chess", "com.example.sudoku"})}};
    }

    // Two days back is far enough that a file written during the test cannot carry the same time.
    const fs::file_time_type kLongAgo = fs::file_time_type::clock::now() - std::chrono::hours(48);
    IconCatalogue catalogue_{host_};
};

TEST_F(IconCatalogueTest, LoadingWithoutAFileIndexesTheInstalledAppsFirst) {
    catalogue_.load();
    EXPECT_EQ(catalogue_.subNodeDictionary(), storedCatalogue());
    // Reading a node splits its entries: "Node:Games" becomes the name Games, the node flag and
    // 96, the number stored with that node. App entries carry 0 there.
    EXPECT_EQ(catalogue_.entriesOfNode("-"), (std::vector<CatalogueEntry>{{"Games", true, 96}}));
    EXPECT_EQ(catalogue_.entriesOfNode("Games"),
              (std::vector<CatalogueEntry>{{"com.example.chess", false, 0},
                                           {"com.example.sudoku", false, 0}}));
}

// A full disk or an unwritable folder: the apps are still shown sorted as a first indexing
// sorts them, and the first change that can be written saves the whole catalogue.
TEST_F(IconCatalogueTest, ACatalogueThatCannotBeWrittenIsKeptInMemory) {
    // A plain file stands where a parent folder would be needed, so the catalogue's folder cannot
    // be created whatever rights the test runs with.
    const std::string blocked = dataDirectory_ + "/in-the-way";
    ASSERT_TRUE(writeFileAtomically(blocked, "a file"));
    PathConfig config = Paths::current();
    const std::string writable = config.dataDirectory;
    config.dataDirectory = blocked + "/Lumora";
    Paths::set(config);

    catalogue_.load();
    EXPECT_EQ(catalogue_.subNodeDictionary(), gamesCatalogue());
    EXPECT_TRUE(logged("Lumora: The catalogue is kept in memory until it can be saved"));

    config.dataDirectory = writable;
    Paths::set(config);
    // The request adds just one node, yet the file must then list Games too, which shows that the
    // whole catalogue held in memory is written.
    EXPECT_TRUE(catalogue_.createUnsortedNodeIfNecessary());
    EXPECT_EQ(entries(storedCatalogue(), "-"),
              (std::vector<std::string>{"Node:Games", "Node:Unsorted"}));
}

TEST_F(IconCatalogueTest, AnUnusableFileIsKeptAsideAndTheAppsIndexedAgain) {
    // Three ways to be unusable: XML that breaks off, a valid plist whose top level is an array,
    // and a dictionary without the root node "-".
    for (const std::string& broken :
         {std::string("<plist><dict>"), serializePlistXml(PlistArray{1, 2}),
          serializePlistXml(PlistDict{{"Games", node(96, {"com.example.chess"})}})}) {
        ASSERT_TRUE(writeFileAtomically(CatalogueFile::path(), broken));
        // A new object for each case, so nothing loaded in the previous round can hide a failure
        // to index again.
        IconCatalogue catalogue(host_);
        catalogue.load();
        EXPECT_EQ(entries(storedCatalogue(), "-"), std::vector<std::string>{"Node:Games"});
        std::vector<std::string> kept;
        for (const auto& entry : fs::directory_iterator(dataDirectory_)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("icons.plist.broken-")) kept.push_back(entry.path().string());
        }
        ASSERT_EQ(kept.size(), 1u) << broken;
        EXPECT_EQ(readFile(kept[0]), broken);
        // Each round must find exactly one file kept aside, so this round's copy has to go before
        // the next.
        fs::remove(kept[0]);
    }
}

TEST_F(IconCatalogueTest, AConsistentCatalogueIsLoadedWithoutWriting) {
    store(gamesCatalogue());
    catalogue_.load();
    EXPECT_EQ(catalogue_.subNodeDictionary(), gamesCatalogue());
    EXPECT_TRUE(fileUntouched(gamesCatalogue()));
}

TEST_F(IconCatalogueTest, IdentifiersDifferingOnlyInCaseMatch) {
    // The host spells the first identifier in lower case. Loading must neither drop this entry as
    // removed nor append the app as new, and it keeps the stored spelling.
    PlistDict stored = {{"-", node(-1, {"Node:Games"})},
                        {"Games", node(96, {"COM.example.Chess", "com.example.sudoku"})}};
    store(stored);
    catalogue_.load();
    EXPECT_EQ(catalogue_.subNodeDictionary(), stored);
    EXPECT_TRUE(fileUntouched(stored));
}

TEST_F(IconCatalogueTest, AppsInstalledMeanwhileAreAppendedToUnsorted) {
    struct Case {
        const char* description;
        PlistDict stored;
        std::vector<std::string> expectedRoot;
        std::vector<std::string> expectedUnsorted;
    };
    PlistDict withUnsorted = gamesCatalogue();
    withUnsorted["-"] = node(-1, {"Node:Unsorted", "Node:Games"});
    withUnsorted["Unsorted"] = node(201, {"com.example.old"});
    // When the root already lists Unsorted, the node keeps its place and new apps go after the
    // existing ones. Otherwise the node is added at the end of the root, and both apps count as
    // new. They are then listed with new before old, the reverse of the order in which the host
    // received them.
    const Case cases[] = {
        {"root lists Unsorted",
         withUnsorted,
         {"Node:Unsorted", "Node:Games"},
         {"com.example.old", "com.example.new"}},
        {"no Unsorted",
         gamesCatalogue(),
         {"Node:Games", "Node:Unsorted"},
         {"com.example.new", "com.example.old"}},
    };
    host_.addStoreApp("com.example.old", "Old");
    host_.addStoreApp("com.example.new", "New");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        store(c.stored);
        IconCatalogue catalogue(host_);
        catalogue.load();
        PlistDict written = storedCatalogue();
        EXPECT_EQ(written, catalogue.subNodeDictionary());
        EXPECT_EQ(entries(written, "-"), c.expectedRoot);
        EXPECT_EQ(entries(written, "Unsorted"), c.expectedUnsorted);
        EXPECT_EQ(identifier(written, "Unsorted"), 201);
        // Repairing one node must not disturb the entries of another.
        EXPECT_EQ(entries(written, "Games"), entries(c.stored, "Games"));
    }
}

TEST_F(IconCatalogueTest, AnAppRemovedMeanwhileLeavesEveryNodeWhichRemain) {
    host_.addStoreApp("com.example.old", "Old");
    // The uninstalled com.example.gone appears as an app in Games and in Old, and also as a node
    // entry in Games. The app entries are removed; the node entry stays, even though no dictionary
    // of that name exists.
    PlistDict stored = {{"-", node(-1, {"Node:Games", "Node:Old", "com.example.old"})},
                        {"Games", node(96, {"com.example.chess", "com.example.gone",
                                            "com.example.sudoku", "Node:com.example.gone"})},
                        {"Old", node(7, {"com.example.gone"})}};
    store(stored);
    catalogue_.load();
    PlistDict written = storedCatalogue();
    EXPECT_EQ(written, catalogue_.subNodeDictionary());
    EXPECT_EQ(entries(written, "Games"),
              (std::vector<std::string>{"com.example.chess", "com.example.sudoku",
                                        "Node:com.example.gone"}));
    // A node that loses its last app remains, empty and with its number unchanged.
    EXPECT_EQ(entries(written, "Old"), std::vector<std::string>{});
    EXPECT_EQ(identifier(written, "Old"), 7);
    // An installed app listed directly in the root counts as catalogued, so no Unsorted node is
    // added for it.
    EXPECT_EQ(entries(written, "-"), entries(stored, "-"));
}

TEST_F(IconCatalogueTest, AHostListingNoAppsLeavesTheCatalogueAlone) {
    store(gamesCatalogue());
    // Gives the load an image it could wrongly delete. If an empty app list were taken at face
    // value, every app would look removed, and this image would go along with the entries.
    TextImageCache::store("Chess", TextImageCache::Apps, "com.example.chess", true);
    FakeHost unreadable;  // a device image that is missing lists no apps
    IconCatalogue catalogue(unreadable);
    catalogue.load();
    EXPECT_EQ(catalogue.subNodeDictionary(), gamesCatalogue());
    EXPECT_TRUE(fileUntouched(gamesCatalogue()));
    EXPECT_EQ(textKeys("Apps"), std::vector<std::string>{"com.example.chess"});
}

TEST_F(IconCatalogueTest, RemovedAppsLoseTheirNameImage) {
    catalogue_.load();
    host_.requestUninstall("com.example.sudoku", [](bool) {});
    // The uninstall waits for an answer; the app is gone from the host only once this confirms it.
    ASSERT_TRUE(host_.answerPendingUninstall(true));
    EXPECT_TRUE(catalogue_.checkIconPlistForInconsistentApps());
    EXPECT_EQ(textKeys("Apps"), std::vector<std::string>{"com.example.chess"});
}

TEST_F(IconCatalogueTest, AnUnsortedNodeMadeForAppsInstalledMeanwhileGetsItsNameImage) {
    store(gamesCatalogue());
    host_.addStoreApp("com.example.new", "New");
    catalogue_.load();
    ASSERT_EQ(entries(storedCatalogue(), "Unsorted"), std::vector<std::string>{"com.example.new"});
    // Games came from the stored file and gets no image here; only the node created during this
    // load does.
    EXPECT_EQ(textKeys("Nodes"), std::vector<std::string>{"Unsorted"});
}

TEST_F(IconCatalogueTest, UnsortedIsCreatedOnlyWhenNoNodeHasThatName) {
    // The node has its dictionary but the root does not list it. Asking for an Unsorted node then
    // changes nothing and leaves it unlisted; a finished download is what gets it listed.
    PlistDict unlisted = gamesCatalogue();
    unlisted["Unsorted"] = node(201, {});
    store(unlisted);
    catalogue_.load();
    EXPECT_FALSE(catalogue_.createUnsortedNodeIfNecessary());
    EXPECT_TRUE(fileUntouched(unlisted));

    store(gamesCatalogue());
    // Loading again on the same object replaces what it held, so the unlisted node from the first
    // half is gone.
    catalogue_.load();
    EXPECT_TRUE(catalogue_.createUnsortedNodeIfNecessary());
    PlistDict written = storedCatalogue();
    EXPECT_EQ(written, catalogue_.subNodeDictionary());
    EXPECT_EQ(entries(written, "-"), (std::vector<std::string>{"Node:Games", "Node:Unsorted"}));
    EXPECT_EQ(entries(written, "Unsorted"), std::vector<std::string>{});
    EXPECT_EQ(identifier(written, "Unsorted"), 201);
    EXPECT_EQ(identifier(written, "-"), -1);
    EXPECT_EQ(textKeys("Nodes"), std::vector<std::string>{"Unsorted"});
}

TEST_F(IconCatalogueTest, OnlyAppEntriesCountAsCataloguedApps) {
    PlistDict stored = gamesCatalogue();
    // Here the identifier being looked up exists only as the name of a node, which must not pass
    // for an app.
    stored["-"] = node(-1, {"Node:Games", "Node:com.example.download"});
    stored["com.example.download"] = node(3, {});
    store(stored);
    catalogue_.load();
    EXPECT_FALSE(catalogue_.unupdatedVersionOfAppAlreadyExists("com.example.download"));
    // This lookup compares exactly, unlike the matching done during a load, which ignores case.
    EXPECT_FALSE(catalogue_.unupdatedVersionOfAppAlreadyExists("com.example.CHESS"));
    EXPECT_TRUE(catalogue_.unupdatedVersionOfAppAlreadyExists("com.example.chess"));
}

TEST_F(IconCatalogueTest, ANodeWithoutItsDictionaryReadsAsShapeZero) {
    PlistDict stored = gamesCatalogue();
    // The root names a node that has no dictionary. Loading keeps the entry, and reading it gives
    // 0 in place of the missing number and an empty list of entries.
    stored["-"] = node(-1, {"Node:Games", "Node:Lost"});
    store(stored);
    catalogue_.load();
    EXPECT_EQ(catalogue_.entriesOfNode("-"),
              (std::vector<CatalogueEntry>{{"Games", true, 96}, {"Lost", true, 0}}));
    EXPECT_FALSE(catalogue_.hasNode("Lost"));
    EXPECT_EQ(catalogue_.entriesOfNode("Lost"), std::vector<CatalogueEntry>{});
}

TEST_F(IconCatalogueTest, AFinishedDownloadOfANewAppIsListedInANewUnsortedNode) {
    store(gamesCatalogue());
    catalogue_.load();
    // Added after the load, so it is the finished download, not the repair at load time, that has
    // to catalogue the app.
    host_.addStoreApp("com.example.new", "New");
    FinishedDownload done = catalogue_.processFinishedDownloadingIcon("com.example.new");
    EXPECT_TRUE(done.processed);
    EXPECT_FALSE(done.wasCatalogued);
    EXPECT_TRUE(done.rootChanged);
    PlistDict written = storedCatalogue();
    EXPECT_EQ(written, catalogue_.subNodeDictionary());
    EXPECT_EQ(entries(written, "-"), (std::vector<std::string>{"Node:Games", "Node:Unsorted"}));
    EXPECT_EQ(entries(written, "Unsorted"), std::vector<std::string>{"com.example.new"});

    // A later load finds it catalogued and changes nothing.
    fs::last_write_time(CatalogueFile::path(), kLongAgo);
    IconCatalogue reloaded(host_);
    reloaded.load();
    EXPECT_TRUE(fileUntouched(written));
}

TEST_F(IconCatalogueTest, AnUnlistedUnsortedNodeIsListedWhenADownloadLandsInIt) {
    PlistDict stored = gamesCatalogue();
    stored["Unsorted"] = node(201, {});
    store(stored);
    catalogue_.load();
    host_.addStoreApp("com.example.new", "New");
    // The node itself exists already; the root counts as changed because it gains the entry for
    // it.
    EXPECT_TRUE(catalogue_.processFinishedDownloadingIcon("com.example.new").rootChanged);
    EXPECT_EQ(entries(storedCatalogue(), "-"),
              (std::vector<std::string>{"Node:Games", "Node:Unsorted"}));
}

TEST_F(IconCatalogueTest, AnUpdatedAppKeepsItsPlace) {
    store(gamesCatalogue());
    catalogue_.load();
    // The app is already in Games, so neither the entries nor the root change. Its name image is
    // made nonetheless, while sudoku, which was not downloaded, gets none.
    FinishedDownload done = catalogue_.processFinishedDownloadingIcon("com.example.chess");
    EXPECT_TRUE(done.wasCatalogued);
    EXPECT_FALSE(done.rootChanged);
    EXPECT_EQ(storedCatalogue(), gamesCatalogue());
    EXPECT_EQ(textKeys("Apps"), std::vector<std::string>{"com.example.chess"});
}

TEST_F(IconCatalogueTest, ADownloadWithoutAnIdentifierIsLoggedAndIgnored) {
    store(gamesCatalogue());
    catalogue_.load();
    // An empty identifier must be turned away before anything is added or saved, which the
    // untouched file confirms.
    EXPECT_FALSE(catalogue_.processFinishedDownloadingIcon("").processed);
    EXPECT_TRUE(logged("Lumora: Error: nil downloading icon"));
    EXPECT_TRUE(fileUntouched(gamesCatalogue()));
}

}  // namespace
}  // namespace lumora
