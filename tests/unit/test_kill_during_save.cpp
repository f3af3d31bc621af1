// A process killed while it saves the catalogue or the dock (the organizer's and the dock
// chooser's OK) leaves a file that reads back whole: the old contents or the new.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "base/Paths.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/DockChoice.h"
#include "catalogue/DockStore.h"
#include "hooks/SleepingAppsRecorder.h"
#include "support/DataDirectory.h"

namespace lumora {
namespace {

// A catalogue large enough that a write takes a while: many nodes of many apps.
PlistValue entry(const std::string& name) {
    PlistValue value;
    value.dict()["name"] = name;
    return value;
}

PlistValue node(int identifier, PlistArray items) {
    PlistValue value;
    value.dict()["identifier"] = identifier;
    value.dict()["items"] = std::move(items);
    return value;
}

PlistDict largeCatalogue(int generation) {
    PlistDict catalogue;
    PlistArray root;
    for (int n = 0; n < 200; ++n) {
        std::string name = "Node " + std::to_string(n);
        root.push_back(entry("Node:" + name));
        PlistArray items;
        for (int a = 0; a < 20; ++a)
            items.push_back(entry("com.example.app" + std::to_string(n * 20 + a)));
        catalogue[name] = node(generation, std::move(items));
    }
    catalogue["-"] = node(-1, std::move(root));
    return catalogue;
}

// Runs `save` over and over in a child process and kills it after a random pause.
void killWhileSaving(const std::function<void(int)>& save, std::mt19937& random) {
    pid_t child = fork();
    if (child == 0) {
        for (int generation = 0;; ++generation) save(generation);
    }
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(1000 + random() % 40000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(KillDuringSave, CatalogueAndDockAlwaysReadBackWhole) {
    test::ScopedDataDirectory data;
    ASSERT_TRUE(CatalogueFile::write(largeCatalogue(-1)));
    ASSERT_TRUE(DockChoice(DockStore::defaultDockDictionary()).commit());
    std::mt19937 random(20261214);
    for (int round = 0; round < 20; ++round) {
        killWhileSaving(
            [](int generation) { (void)CatalogueFile::write(largeCatalogue(generation)); }, random);
        std::optional<PlistDict> catalogue = CatalogueFile::read();
        ASSERT_TRUE(catalogue) << "round " << round;
        EXPECT_EQ(catalogue->size(), 201u);

        killWhileSaving(
            [](int generation) {
                PlistDict dock = DockStore::defaultDockDictionary();
                dock["Twitter"] = generation % 2 == 0;
                (void)DockChoice(dock).commit();
            },
            random);
        std::optional<PlistValue> dock = readPlistFile(DockStore::dockPlistPath());
        ASSERT_TRUE(dock && dock->isDict()) << "round " << round;
        EXPECT_EQ(dock->dict().size(), DockStore::keys().size());
    }
}

// sleepingApps.plist is read whole, changed and written whole on every launch and minimise; a
// kill at any point of that leaves a file that parses, with every app's entry whole.
TEST(KillDuringSave, SleepingAppsAlwaysReadBackWhole) {
    test::ScopedDataDirectory data;
    const std::string path = Paths::dataPath("sleepingApps.plist");
    SleepingAppsRecorder(path).appAddedToSwitcher("com.example.first");
    std::mt19937 random(20261215);
    for (int round = 0; round < 20; ++round) {
        killWhileSaving(
            [&path](int generation) {
                SleepingAppsRecorder recorder(path);
                const std::string app = "com.example.app" + std::to_string(generation % 300);
                if (generation % 3 == 0) recorder.appAddedToSwitcher(app);
                if (generation % 3 == 1) recorder.appMinimized(app);
                if (generation % 3 == 2) recorder.appQuit(app);
            },
            random);
        const std::optional<PlistValue> apps = readPlistFile(path);
        ASSERT_TRUE(apps && apps->isDict()) << "round " << round;
        for (const auto& [id, entry] : apps->dict()) {
            ASSERT_TRUE(entry.isDict()) << id;
            for (const auto& [key, value] : entry.dict()) EXPECT_TRUE(value.isString()) << key;
        }
    }
}

}  // namespace
}  // namespace lumora
