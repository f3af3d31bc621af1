/*
 * Checks how a dictionary of on/off keys, stored as dock.plist in the data directory, becomes the
 * ordered list of dock entries. The plain tests pass dictionaries and contexts straight to
 * DockStore and touch no dock file. The fixture tests go through loadDockItems or reloadDockItems,
 * which read the file, or create or replace it when it is missing or unusable, and then build the
 * entries from the result. The fixture gives each of them its own data directory and log capture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/Settings.h"
#include "catalogue/DockStore.h"
#include "support/DataDirectory.h"
#include "support/FakeHost.h"

using namespace lumora;

namespace {

// Reduces entries to their numbers, so that one comparison covers which items are present, their
// order and the padding. Fillers appear as -1.
std::vector<int> numbersOf(const std::vector<DockEntry>& items) {
    std::vector<int> numbers;
    for (const DockEntry& item : items) numbers.push_back(item.dockItemNumber);
    return numbers;
}

// Takes the keys from DockStore itself, so the dictionary covers exactly the shortcuts it knows.
PlistDict withAllKeys(bool enabled) {
    PlistDict dictionary;
    for (const std::string& key : DockStore::keys()) dictionary[key] = enabled;
    return dictionary;
}

// Points the data directory at a fresh directory and captures log lines.
class DockStoreFileTest : public ::testing::Test {
protected:
    void useDataDirectory(const std::string& path) { data_.use(path); }

    // Members are initialised in declaration order, so data_ and log_ must stay above the
    // references taken from them.
    test::ScopedDataDirectory data_;
    const test::TempDirectory& directory_ = data_.directory();
    test::LogCapture log_;
    std::vector<std::string>& logLines_ = log_.lines;
};

}  // namespace

TEST(DockStore, BuildsEnabledShortcutsInDockOrderPaddedWithFillers) {
    const int F = DockEntry::kFillerNumber;
    PlistDict withoutTwitter = withAllKeys(true);
    withoutTwitter.erase("Twitter");
    PlistDict onlyCydia = withAllKeys(false);
    onlyCydia["Cydia"] = true;
    // Non-boolean values count by their boolean value; containers count as false.
    PlistDict mixed = {{"Twitter", "YES"},       {"Email", int64_t(2)},      {"Safari", "0"},
                       {"Music", 0.0},           {"Settings", " +007 true"}, {"Phone", "no"},
                       {"Facebook", PlistDict{}}};
    // The order is the dock's own, whatever the dictionary's. Fillers only bring the list up to
    // three: Cydia alone gives {0, F, F}, while seven items get none. In the mixed case "YES", 2
    // and " +007 true" count as true, and "0", 0.0, "no" and the empty dictionary as false, which
    // leaves exactly three items and no filler.
    const struct {
        const char* name;
        PlistDict dictionary;
        std::vector<int> numbers;
    } cases[] = {
        {"every key true", withAllKeys(true), {4, 0, 8, 5, 7, 6, 3, 9}},
        {"every key false", withAllKeys(false), {F, F, F}},
        {"empty file", {}, {F, F, F}},
        {"no Twitter key", withoutTwitter, {4, 0, 8, 5, 7, 6, 3}},
        {"only Cydia", onlyCydia, {0, F, F}},
        {"mixed value types", mixed, {8, 3, 9}},
    };
    for (const auto& c : cases) {
        const std::vector<DockEntry> items = DockStore::dockEntriesFromDictionary(c.dictionary, {});
        EXPECT_EQ(numbersOf(items), c.numbers) << c.name;
        for (const DockEntry& item : items) {
            // Item 0 is the one entry drawn from pieces; the fillers must have none either.
            const bool isPackageManager = item.dockItemNumber == 0;
            EXPECT_EQ(!item.pieceNumbers.empty(), isPackageManager) << c.name;
        }
    }
}

TEST(DockStore, PackageManagerCarriesItsTwoPiecesInOrder) {
    PlistDict onlyCydia = {{"Cydia", true}};
    // The context is passed in directly, so its identifier reaches the entry without Settings or a
    // host being involved.
    const std::vector<DockEntry> items =
        DockStore::dockEntriesFromDictionary(onlyCydia, {"org.example.packages", "iPhone", {}});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].runIdentifier, "org.example.packages");
    EXPECT_EQ(items[0].pieceNumbers, (std::vector<int>{2, 1}));
}

TEST(DockStore, RunIdentifiersFollowSettingsAndTheDeviceModel) {
    FakeHost iPod;
    DeviceState state = iPod.deviceState();
    state.model = "iPod touch";
    iPod.setDeviceState(state);
    FakeHost iPhone;
    Settings::setString(settings::kPackageManagerIdentifier, "org.example.packages");
    // The contexts have to be made while the changed setting is in force, as it is put back before
    // they are used.
    const DockRunContext onIPod = DockStore::runContext(&iPod);
    const DockRunContext onIPhone = DockStore::runContext(&iPhone);
    const DockRunContext withoutHost = DockStore::runContext(nullptr);
    // Settings are shared by the whole process, so the default is restored to keep later tests
    // from seeing this identifier.
    Settings::setString(settings::kPackageManagerIdentifier,
                        Settings::defaults()[settings::kPackageManagerIdentifier].asString());

    // Phone is tried in three contexts because its answer depends on the model: an iPod touch gets
    // FaceTime, while an iPhone, or no host at all, gets the phone application.
    const struct {
        const char* key;
        const DockRunContext& context;
        const char* identifier;
    } cases[] = {
        {"Cydia", onIPod, "org.example.packages"},
        {"Phone", onIPod, "com.apple.facetime"},
        {"Phone", onIPhone, "com.apple.mobilephone"},
        {"Phone", withoutHost, "com.apple.mobilephone"},
        {"Music", onIPhone, "com.apple.Music"},
        {"Facebook", onIPhone, "com.facebook.Facebook"},
        {"Settings", onIPhone, "com.apple.Preferences"},
        {"Safari", onIPhone, "com.apple.mobilesafari"},
        {"Email", onIPhone, "com.apple.mobilemail"},
        {"Twitter", onIPhone, "com.atebits.Tweetie2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DockStore::runIdentifierForKey(c.key, c.context), c.identifier)
            << c.key << " on " << c.context.deviceModel;
    }
}

TEST_F(DockStoreFileTest, MissingFileIsCreatedWithEveryShortcut) {
    const LoadedDock dock = DockStore::loadDockItems(nullptr);
    // A missing file reads as an empty optional, which compares unequal, so this also proves that
    // the file was written.
    EXPECT_EQ(readPlistFile(DockStore::dockPlistPath()), PlistValue(withAllKeys(true)));
    EXPECT_EQ(dock.dockDictionary, withAllKeys(true));
    EXPECT_EQ(numbersOf(dock.dockEntries), (std::vector<int>{4, 0, 8, 5, 7, 6, 3, 9}));
    // The ring starts at rest, as after a reload.
    EXPECT_FLOAT_EQ(dock.dockOrbitRotation, 2.199113f);
    EXPECT_EQ(dock.dockOrbitVelocity, 0.0f);
    EXPECT_EQ(dock.dockItemOffset, 0);
}

TEST_F(DockStoreFileTest, UnreadableOrMisshapenFileIsReplacedByTheDefaults) {
    // The first text does not parse at all. The second is a valid property list whose root is an
    // array, so a successful parse is not enough: the root must be a dictionary.
    for (const char* contents : {"not a property list",
                                 "<?xml version=\"1.0\"?><plist "
                                 "version=\"1.0\"><array/></plist>"}) {
        ASSERT_TRUE(writeFileAtomically(DockStore::dockPlistPath(), contents));
        const LoadedDock dock = DockStore::reloadDockItems(nullptr);
        EXPECT_EQ(readPlistFile(DockStore::dockPlistPath()), PlistValue(withAllKeys(true)))
            << contents;
        EXPECT_EQ(dock.dockEntries.size(), 8u) << contents;
        // What the user had is kept beside the new file.
        std::vector<std::string> kept;
        const std::string directory = Paths::dataDirectory();
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            // Only the prefix is matched, because the rest of the backup's name is not fixed.
            if (entry.path().filename().string().starts_with("dock.plist.broken-")) {
                kept.push_back(entry.path().string());
            }
        }
        ASSERT_EQ(kept.size(), 1u) << contents;
        EXPECT_EQ(readFile(kept[0]), std::string(contents));
        // The next round expects exactly one backup, so this one has to go first.
        std::filesystem::remove(kept[0]);
    }
}

TEST_F(DockStoreFileTest, ExistingChoiceIsKeptAsWritten) {
    // Names two of the eight keys. The absent ones count as off and are not added to the file, so
    // Safari's 7 is followed by two fillers.
    PlistDict choice = {{"Safari", true}, {"Phone", false}};
    ASSERT_TRUE(writePlistFile(DockStore::dockPlistPath(), choice));
    const LoadedDock dock = DockStore::loadDockItems(nullptr);
    EXPECT_EQ(dock.dockDictionary, choice);
    EXPECT_EQ(readPlistFile(DockStore::dockPlistPath()), PlistValue(choice));
    EXPECT_EQ(numbersOf(dock.dockEntries), (std::vector<int>{7, -1, -1}));
}

TEST_F(DockStoreFileTest, FailedWriteIsLoggedAndLeavesThreeFillers) {
    // A data "directory" that is a plain file cannot hold dock.plist.
    const std::string blocker = directory_.file("blocker");
    ASSERT_TRUE(writeFileAtomically(blocker, "x"));
    // The switch comes after the blocker is written, since the blocker itself lives in the first
    // data directory.
    useDataDirectory(blocker);
    const LoadedDock dock = DockStore::loadDockItems(nullptr);
    // When the defaults cannot be saved they are not used in memory either: the dictionary stays
    // empty, which yields three fillers.
    EXPECT_TRUE(dock.dockDictionary.empty());
    EXPECT_EQ(numbersOf(dock.dockEntries), (std::vector<int>{-1, -1, -1}));
    EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "Lumora: Error writing dock.plist"),
              logLines_.end());
}
