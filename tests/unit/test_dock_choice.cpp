/*
 * Checks that ticking dock shortcuts changes only a working copy until it is committed. A
 * DockChoice is built from a dictionary, flip inverts keys in its copy, and commit writes the copy
 * to dock.plist, which DockStore then reads back. The fixture gives each test its own data
 * directory and collects log lines, so the failure path can be checked by its return value and its
 * message.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "catalogue/DockChoice.h"
#include "catalogue/DockStore.h"
#include "support/DataDirectory.h"

using namespace lumora;

namespace {

// Takes the keys from DockStore::keys() instead of a list of its own, so a key added there is
// covered here without an edit.
PlistDict withAllKeys(bool enabled) {
    PlistDict dictionary;
    for (const std::string& key : DockStore::keys()) dictionary[key] = enabled;
    return dictionary;
}

class DockChoiceTest : public ::testing::Test {
protected:
    void useDataDirectory(const std::string& path) { data_.use(path); }

    test::ScopedDataDirectory data_;
    // Bound to a part of data_, so data_ has to stay declared above it: members are initialised in
    // the order of declaration. The same holds for log_ and logLines_.
    const test::TempDirectory& directory_ = data_.directory();
    test::LogCapture log_;
    std::vector<std::string>& logLines_ = log_.lines;
};

TEST_F(DockChoiceTest, FlipsWorkOnTheCopyUntilCommitted) {
    const struct {
        const char* name;
        PlistDict start;
        std::vector<std::string> flips;
        PlistDict expected;
    } cases[] = {
        {"one tick from all off",
         withAllKeys(false),
         {"Music"},
         [] {
             PlistDict d = withAllKeys(false);
             d["Music"] = true;
             return d;
         }()},
        {"two flips restore the first value",
         withAllKeys(true),
         {"Phone", "Phone"},
         withAllKeys(true)},
        {"a missing key flips to on", {}, {"Email"}, PlistDict{{"Email", true}}},
        {"two shortcuts unticked",
         withAllKeys(true),
         {"Twitter", "Facebook"},
         [] {
             PlistDict d = withAllKeys(true);
             d["Twitter"] = false;
             d["Facebook"] = false;
             return d;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file first receives the same dictionary the choice starts from. Without it the check
        // before the commit could not tell an untouched file from one written too early.
        ASSERT_TRUE(writePlistFile(DockStore::dockPlistPath(), PlistValue(c.start)));
        DockChoice choice(c.start);
        // Flips apply one after the other, so a repeated key counts each time: Phone goes from
        // true to false and back to true. A key that is absent counts as off, so Email becomes
        // true.
        for (const std::string& key : c.flips) choice.flip(key);
        EXPECT_EQ(DockStore::readDockDictionary(), c.start);  // nothing written yet
        ASSERT_TRUE(choice.commit());
        EXPECT_EQ(DockStore::readDockDictionary(), c.expected);
    }
}

TEST_F(DockChoiceTest, TheRebuiltDockLosesTheUntickedShortcuts) {
    DockChoice choice(withAllKeys(true));
    choice.flip("Twitter");
    choice.flip("Facebook");
    ASSERT_TRUE(choice.commit());
    // Reads the dock from the file that commit has just written, so the result depends on what was
    // saved and not on the choice object.
    const LoadedDock dock = DockStore::reloadDockItems(nullptr);
    std::vector<int> numbers;
    for (const DockEntry& entry : dock.dockEntries) numbers.push_back(entry.dockItemNumber);
    for (const char* key : {"Twitter", "Facebook"}) {
        const int number = DockStore::dockItemNumberForKey(key);
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), number), 0) << key;
    }
    // Music was left ticked and must appear exactly once. Without this check an empty dock would
    // pass the loop above.
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), DockStore::dockItemNumberForKey("Music")),
              1);
}

TEST_F(DockChoiceTest, AFailedWriteIsLoggedAndAnswered) {
    const std::string occupied = directory_.path() + "/occupied";
    ASSERT_TRUE(writeFileAtomically(occupied, "not a directory"));
    // The data directory now names a regular file, so no dock.plist can be created below it and
    // the commit has to fail.
    useDataDirectory(occupied);
    DockChoice choice(withAllKeys(true));
    EXPECT_FALSE(choice.commit());
    EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "Lumora: Error writing dock.plist"),
              logLines_.end());
}

}  // namespace
