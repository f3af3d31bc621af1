/*
 * Runs AppIndexer over a host's installed apps and checks how they are sorted into nodes, what is
 * stored and what the observer hears. The tests either fill the fixture's fake host by hand or use
 * a device image copied to a temporary directory. The index helper creates the catalogue and then
 * reads the stored one back, so the tests that use it cover writing as well as sorting. The two
 * write-failure tests call the indexer directly and look at the log, the disk or the observer
 * instead. Hosts and paths have to be set up before indexing starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "base/FileUtil.h"
#include "base/Paths.h"
#include "catalogue/AppIndexer.h"
#include "catalogue/IndexingObserver.h"
#include "host/DeviceHost.h"
#include "support/CatalogueFixture.h"
#include "support/TempDirectory.h"

namespace fs = std::filesystem;

namespace lumora {
namespace {

// Keeps identifiers and reasons in the order they arrive. The end of indexing is counted rather
// than flagged, so a second call would show as 2.
class RecordingIndexingObserver : public IndexingObserver {
public:
    void indexApp(const std::string& bundleIdentifier) override {
        indexed.push_back(bundleIdentifier);
    }
    void finishedIndexing() override { ++finished; }
    void indexNotSaved(const std::string& reason) override { notSaved.push_back(reason); }

    std::vector<std::string> indexed;
    int finished = 0;
    std::vector<std::string> notSaved;
};

class AppIndexerTest : public testing::CatalogueFixture {
protected:
    // What createIconsPlist returns is ignored; the result comes from storage, so a catalogue that
    // was built but not kept fails the comparison in the test.
    PlistDict index(const Host& host) {
        AppIndexer(host, &observer_).createIconsPlist();
        return storedCatalogue();
    }

    // GoogleTest builds a new fixture for each test, so the records start empty. Two index calls
    // within one test would add up here.
    RecordingIndexingObserver observer_;
};

// The demo device image, with the second Games app's genre renamed so that the node's name
// shows which app named it.
class DemoDeviceIndexingTest : public AppIndexerTest {
protected:
    void SetUp() override {
        AppIndexerTest::SetUp();
        // The test edits a metadata file, so it works on a copy and leaves the shared build
        // resources as they were for other tests.
        fs::copy(std::string(LUMORA_BUILD_RESOURCE_DIR) + "/devices/demo", image_.path() + "/demo",
                 fs::copy_options::recursive);
        device_ = std::make_unique<DeviceHost>(image_.path() + "/demo");
        // The host is built before the edit because it has to say where the app lies. Store
        // metadata sits beside the .app bundle in the app's container, hence the step up from the
        // bundle path.
        std::string sudoku = *device_->imagePath(
            device_->applicationWithDisplayIdentifier("com.example.sudoku")->path +
            "/../iTunesMetadata.plist");
        PlistValue metadata = *readPlistFile(sudoku);
        metadata.dict()["genre"] = "Puzzles";
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against
        // half-prepared metadata.
        ASSERT_TRUE(writePlistFile(sudoku, metadata));
    }

    // Members are destroyed in reverse order, so the host goes before the directory object whose
    // files it reads. Keep image_ declared first.
    test::TempDirectory image_;
    std::unique_ptr<DeviceHost> device_;
};

// Sudoku now says "Puzzles", yet the expected root has "Games" and no "Puzzles": an app met
// earlier in the same genre has already settled the name.
TEST_F(DemoDeviceIndexingTest, SortsTheDemoAppsIntoGenreAndSystemNodes) {
    PlistDict catalogue = index(*device_);

    EXPECT_EQ(
        entries(catalogue, "-"),
        (std::vector<std::string>{
            "Node:Business", "Node:Weather", "Node:Travel", "Node:Sports", "Node:Social Networking",
            "Node:Reference", "Node:Productivity", "Node:Photo & Video", "Node:News",
            "Node:Navigation", "Node:Music", "Node:Health & Fitness", "Node:Games", "Node:Finance",
            "Node:Medical", "Node:Food & Drink", "Node:iOS", "Node:Cydia", "Node:Unsorted"}));
    // The order within the node is compared too. Sudoku stays among the games in spite of its
    // changed genre name, so grouping goes by the genre's number and not by its text.
    EXPECT_EQ(entries(catalogue, "Games"),
              (std::vector<std::string>{"com.example.rocketrace", "com.example.chess",
                                        "com.example.trophyrun", "com.example.sudoku",
                                        "com.example.bombsquad", "com.example.gamepadquest"}));
    // Every genre node but one holds five apps or more (two rows on a tall screen); the one
    // left holds a single app.
    std::vector<std::string> small;
    for (const std::string& entry : entries(catalogue, "-")) {
        // "Node:" is five characters long, so substr(5) leaves the bare name. This relies on the
        // root listing nodes only, which the first comparison has established.
        const std::string name = entry.substr(5);
        // These three are filled by other rules than a store genre, so the size check does not
        // apply to them.
        if (name == "iOS" || name == "Cydia" || name == "Unsorted") continue;
        if (entries(catalogue, name).size() < 5) small.push_back(name);
    }
    EXPECT_EQ(small, std::vector<std::string>{"Medical"});
    EXPECT_EQ(entries(catalogue, "Medical"), std::vector<std::string>{"com.example.firstaid"});
    EXPECT_EQ(entries(catalogue, "Unsorted"),
              (std::vector<std::string>{"com.example.flashlight", "com.example.magazines"}));
    EXPECT_EQ(entries(catalogue, "Cydia"),
              (std::vector<std::string>{"com.example.files", "com.saurik.Cydia",
                                        "com.example.terminal"}));
    std::vector<std::string> system = entries(catalogue, "iOS");
    // Both are installed system apps of the image that have to stay out of the catalogue. Safari
    // is checked below to show that the node does hold ordinary system apps.
    for (const char* absent : {"com.apple.springboard", "com.apple.purplebuddy"}) {
        EXPECT_EQ(std::count(system.begin(), system.end(), absent), 0) << absent;
    }
    EXPECT_EQ(std::count(system.begin(), system.end(), "com.apple.mobilesafari"), 1);

    // The number stored with a node selects its shape; the root carries -1 instead of a shape.
    const std::pair<const char*, int> shapes[] = {
        {"-", -1},    {"Business", 36}, {"Weather", 24},  {"Games", 96}, {"Food & Drink", 124},
        {"iOS", 200}, {"Cydia", 169},   {"Unsorted", 201}};
    for (const auto& [name, shape] : shapes) EXPECT_EQ(identifier(catalogue, name), shape) << name;
}

TEST_F(DemoDeviceIndexingTest, ReportsEachCataloguedAppAndStoresItsNameImage) {
    PlistDict catalogue = index(*device_);

    // Collects the apps from the node lists and sorts both sides, as the order of reports need not
    // match the order in the nodes. Duplicates are kept: an app listed twice but reported once
    // would fail.
    std::vector<std::string> listed;
    for (const auto& [name, node] : catalogue) {
        for (const std::string& entry : entries(catalogue, name)) {
            if (!entry.starts_with("Node:")) listed.push_back(entry);
        }
    }
    std::vector<std::string> reported = observer_.indexed;
    std::sort(listed.begin(), listed.end());
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, listed);
    EXPECT_EQ(textKeys("Apps"), listed);
    EXPECT_EQ(observer_.finished, 1);

    // The expected names come from the root's list, so an image made for the root "-" itself would
    // count as a surplus and fail.
    std::vector<std::string> nodes;
    for (const std::string& entry : entries(catalogue, "-")) nodes.push_back(entry.substr(5));
    std::sort(nodes.begin(), nodes.end());
    EXPECT_EQ(textKeys("Nodes"), nodes);
}

TEST_F(AppIndexerTest, ADeviceWithOnlyAppleAppsHasASingleIOSNode) {
    host_.addBuiltInApp("com.apple.mobilesafari", "Safari");
    host_.addBuiltInApp("com.apple.springboard", "SpringBoard");
    host_.addBuiltInApp("com.apple.mobilemail", "Mail");
    PlistDict catalogue = index(host_);
    EXPECT_EQ(entries(catalogue, "-"), std::vector<std::string>{"Node:iOS"});
    EXPECT_EQ(entries(catalogue, "iOS"),
              (std::vector<std::string>{"com.apple.mobilesafari", "com.apple.mobilemail"}));
    // The two are the root and "iOS": nodes that would have been empty, such as "Unsorted", are
    // not created. SpringBoard is left out although it is installed.
    EXPECT_EQ(catalogue.size(), 2u);
}

TEST_F(AppIndexerTest, HiddenAppsAreNeitherCataloguedNorReported) {
    PlistDict hiddenTag{{"SBAppTags", PlistArray{"hidden"}}};
    // The hiding tag comes second here, so a check of just the first tag would let this app
    // through.
    PlistDict nikeTag{{"SBAppTags", PlistArray{"other", "nike-ipod"}}};
    PlistDict otherTag{{"SBAppTags", PlistArray{"other"}}};
    host_.addApp({"com.apple.hidden", "Hidden", "/Applications/Hidden.app"}, PlistValue(hiddenTag));
    host_.addApp({"com.apple.nike", "Nike", "/Applications/Nike.app"}, PlistValue(nikeTag));
    host_.addApp({"com.apple.tagged", "Tagged", "/Applications/Tagged.app"}, PlistValue(otherTag));
    host_.addApp({"com.apple.broken", "Broken", "/Applications/Broken.app"});
    // An Info.plist that is not a dictionary can't be searched for tags. Such an app is left out
    // like a hidden one, and indexing goes on with the rest.
    host_.setDevicePlist("/Applications/Broken.app/Info.plist", PlistValue("not a dictionary"));

    PlistDict catalogue = index(host_);
    EXPECT_EQ(entries(catalogue, "iOS"), std::vector<std::string>{"com.apple.tagged"});
    EXPECT_EQ(observer_.indexed, std::vector<std::string>{"com.apple.tagged"});
    EXPECT_EQ(textKeys("Apps"), std::vector<std::string>{"com.apple.tagged"});
}

// Without a genreId the app is added without store metadata and the genre text is not used.
struct ClassificationCase {
    HostApp app;
    std::optional<int> genreId;
    std::string genre;
    std::string node;
};

TEST_F(AppIndexerTest, ClassifiesByBundlePathIdentifierAndGenre) {
    // Each store app in a container of its own, where its metadata lies.
    auto store = [](const std::string& name) {
        return "/private/var/mobile/Applications/" + name + "/" + name + ".app";
    };
    // Under /Applications the identifier decides and the genre is ignored: com.apple.maps has
    // genre 6010 but goes to "iOS", while org.example.tool goes to "Cydia". In a store container
    // the genre decides even for a com.apple identifier. Genres 6019, 6021 and 6022 go to
    // "Unsorted" despite having names, as does an app without metadata. For 6023 the app's own
    // text "Essen" names the node.
    const ClassificationCase cases[] = {
        {{"com.apple.maps", "Maps", "/Applications/Maps.app"}, 6010, "Navigation", "iOS"},
        {{"org.example.tool", "Tool", "/Applications/Tool.app"}, std::nullopt, "", "Cydia"},
        {{"com.apple.store", "Store", store("Store")}, 6011, "Music", "Music"},
        {{"a.catalogs", "Catalogs", store("Catalogs")}, 6019, "Catalogs", "Unsorted"},
        {{"a.newsstand", "Newsstand", store("Newsstand")}, 6021, "Newsstand", "Unsorted"},
        {{"a.stickers", "Stickers", store("Stickers")}, 6022, "Stickers", "Unsorted"},
        {{"a.food", "Food", store("Food")}, 6023, "Essen", "Essen"},
        {{"a.plain", "Plain", store("Plain")}, std::nullopt, "", "Unsorted"},
    };
    for (const ClassificationCase& c : cases) {
        std::optional<PlistValue> metadata;
        if (c.genreId)
            metadata = PlistValue(PlistDict{{"genreId", *c.genreId}, {"genre", c.genre}});
        host_.addApp(c.app, std::nullopt, metadata);
    }
    PlistDict catalogue = index(host_);
    // Several cases share "Unsorted", so each app is counted within its node instead of comparing
    // whole lists. A count of 1 also rules out a double listing.
    for (const ClassificationCase& c : cases) {
        std::vector<std::string> listed = entries(catalogue, c.node);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), c.app.bundleIdentifier), 1)
            << c.app.bundleIdentifier << " in " << c.node;
    }
}

TEST_F(AppIndexerTest, GenreNodesAreNamedByTheFirstAppWithAUsableName) {
    // Missing or empty names, reserved names and names of other genre nodes fall back to the
    // store's name for the genre.
    host_.addApp({"a.one", "One", "/var/a/One.app"}, std::nullopt,
                 PlistValue(PlistDict{{"genreId", 6014}}));
    // Comes after a.one, which has the same genre but no name. The node already has the fallback
    // name "Games" by then, so "Spiele" doesn't rename it.
    host_.addStoreApp("a.two", "Two", 6014, "Spiele");
    host_.addStoreApp("a.three", "Three", 6000, "-");
    host_.addStoreApp("a.four", "Four", 6001, "Shared");
    // "Shared" is taken by genre 6001, so 6002 falls back to "Utilities". Reusing the name would
    // merge two genres into one node.
    host_.addStoreApp("a.five", "Five", 6002, "Shared");
    host_.addStoreApp("a.six", "Six", 6003, "");
    host_.addStoreApp("a.seven", "Seven", 6004, "Unsorted");

    PlistDict catalogue = index(host_);
    // The root follows the genre numbers and not the order of installation: 6014 was added first
    // but comes last. "-", "" and "Unsorted" turned into "Business", "Travel" and "Sports".
    EXPECT_EQ(entries(catalogue, "-"),
              (std::vector<std::string>{"Node:Business", "Node:Shared", "Node:Utilities",
                                        "Node:Travel", "Node:Sports", "Node:Games"}));
    EXPECT_EQ(entries(catalogue, "Games"), (std::vector<std::string>{"a.one", "a.two"}));
    EXPECT_EQ(identifier(catalogue, "-"), -1);
}

TEST_F(AppIndexerTest, ADataDirectoryPathHeldByAFileIsLoggedAndNothingIsWritten) {
    host_.addBuiltInApp("com.apple.mobilesafari", "Safari");
    test::TempDirectory other;
    const std::string occupied = other.file("Lumora");
    ASSERT_TRUE(writeFileAtomically(occupied, "a file"));
    // Changing a copy of the current settings leaves the other configured paths as the fixture set
    // them.
    PathConfig config = Paths::current();
    config.dataDirectory = occupied;
    Paths::set(config);

    // The index helper is not used, as there is no stored catalogue to read back.
    AppIndexer(host_, &observer_).createIconsPlist();
    EXPECT_TRUE(logged("Lumora: " + occupied + " already exists, but is not a directory."));
    EXPECT_EQ(readFile(occupied), "a file");
    // The directory still holds just the one file, so no temporary or partial output was left
    // beside it.
    EXPECT_EQ(other.entries(), std::vector<std::string>{"Lumora"});
    EXPECT_EQ(observer_.finished, 1);
    // The indexing screen is told that nothing was kept.
    EXPECT_EQ(observer_.notSaved.size(), 1u);
}

TEST_F(AppIndexerTest, AnUnwritableCatalogueIsReportedWithTheSystemsReason) {
    host_.addBuiltInApp("com.apple.mobilesafari", "Safari");
    ASSERT_TRUE(writeFileAtomically(dataDirectory_ + "/in-the-way", "a file"));
    PathConfig config = Paths::current();
    // The parent of the wanted directory is a plain file, so creating the directory fails in the
    // file system itself. The test above covers the path itself being a file.
    config.dataDirectory = dataDirectory_ + "/in-the-way/Lumora";
    Paths::set(config);

    AppIndexer(host_, &observer_).createIconsPlist();
    // This is the system's text for ENOTDIR, passed on unchanged. The end of indexing is still
    // reported once, so a screen waiting for it is not left hanging.
    EXPECT_EQ(observer_.notSaved, std::vector<std::string>{"Not a directory"});
    EXPECT_EQ(observer_.finished, 1);
}

TEST_F(AppIndexerTest, AMissingDataDirectoryIsCreated) {
    host_.addBuiltInApp("com.apple.mobilesafari", "Safari");
    PathConfig config = Paths::current();
    // Two levels are missing, so creating just the last one would not be enough.
    config.dataDirectory = dataDirectory_ + "/nested/Lumora";
    Paths::set(config);
    PlistDict catalogue = index(host_);
    EXPECT_EQ(entries(catalogue, "-"), std::vector<std::string>{"Node:iOS"});
    EXPECT_TRUE(observer_.notSaved.empty());
}

}  // namespace
}  // namespace lumora
