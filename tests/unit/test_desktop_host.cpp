/*
 * Exercises the host that presents desktop entries as applications, and passes its answers on to
 * the indexer, catalogue, search and dock that build on it. Most tests make a host that does not
 * watch for changes and query it directly. Those that follow changes or running programs turn
 * watching on, register a RecordingObserver and drain the main queue until the expected event has
 * been recorded. The fixture's folders are shared: several tests count on its eight visible
 * entries, so a test that adds files has to remove them again.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "base/FileUtil.h"
#include "base/MainQueue.h"
#include "catalogue/AppIndexer.h"
#include "catalogue/AppSearch.h"
#include "catalogue/DockStore.h"
#include "catalogue/IconCatalogue.h"
#include "catalogue/LaunchHistory.h"
#include "desktop/DesktopDefaults.h"
#include "desktop/DesktopEntries.h"
#include "desktop/DesktopHost.h"
#include "support/CatalogueFixture.h"
#include "support/DesktopFixture.h"
#include "support/RecordingObserver.h"

namespace lumora {
namespace {

using test::DesktopFixture;

// The device directories come from the fixture and system services are off, so the results do not
// depend on the computer that runs the tests. Pass true for watch where a test waits for files to
// change or programs to end.
DesktopHostOptions fixtureOptions(bool watch) {
    DesktopHostOptions options;
    options.watchApplications = watch;
    options.useSystemServices = false;
    options.powerSupplyDirectory = DesktopFixture::sysClass() + "/power_supply";
    options.backlightDirectory = DesktopFixture::sysClass() + "/backlight";
    options.rfkillDirectory = DesktopFixture::sysClass() + "/rfkill";
    return options;
}

// Runs the main queue until the condition holds; false when it never did (the events being
// waited for come from other threads, so the wait is bounded rather than timed).
bool runMainQueueUntil(const std::function<bool()>& condition) {
    // At most 1000 rounds with 10 ms of sleep each, so it gives up after roughly ten seconds. The
    // queue is drained before the condition is tested, so work that is already queued counts in
    // the first round.
    for (int i = 0; i < 1000; ++i) {
        MainQueue::shared().drain(0);
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Tells only that the event was recorded at some time, not when or how often. To wait for an
// event, choose one that cannot have been recorded before.
bool heard(const RecordingObserver& observer, const std::string& event) {
    return std::find(observer.events.begin(), observer.events.end(), event) !=
           observer.events.end();
}

// Signal 0 delivers nothing and only checks that the process can be signalled. A child that has
// ended but has not been reaped still counts as existing, which lets a test see the reaping.
bool processExists(int pid) {
    return kill(pid, 0) == 0;
}

class DesktopHostTest : public testing::CatalogueFixture {
protected:
    // The result of root() is dropped: the call matters for what it does, and it has to come
    // before the base class's set-up and before a test makes its host.
    void SetUp() override {
        DesktopFixture::root();
        CatalogueFixture::SetUp();
    }
};

}  // namespace

// Every rule of the listing at once: a user entry masks a system one of the same ID, Hidden
// removes, NoDisplay, OnlyShowIn, NotShowIn and a missing TryExec hide, sub-folders make IDs
// with dashes, names are localized.
TEST_F(DesktopHostTest, ListsTheEntriesTheRulesShow) {
    DesktopHost host(fixtureOptions(false));
    // Joining ID and name into one string checks both along with the order, which follows the
    // displayed name and not the ID: games-puzzle.desktop comes after Player because it is shown
    // as Puzzle.
    std::vector<std::string> listed;
    for (const HostApp& app : host.allApplications())
        listed.push_back(app.bundleIdentifier + "=" + app.displayName);
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "org.example.Chat.desktop=Chat",
                          "org.example.Duplicate.desktop=Duplicate (home)",
                          "org.example.Notes.desktop=Notes",
                          "org.example.Player.desktop=Player",
                          "games-puzzle.desktop=Puzzle",
                          "org.example.Settings.desktop=Test Settings",
                          "org.example.Editor.desktop=Texteditor",
                          "org.example.Viewer.desktop=Viewer",
                      }));
    // The path shows that the user's file was taken, not just its name.
    EXPECT_EQ(host.applicationWithDisplayIdentifier("org.example.Duplicate.desktop")->path,
              DesktopFixture::userApplications() + "/org.example.Duplicate.desktop");
    // A masked entry cannot be reached by its ID either.
    EXPECT_FALSE(host.applicationWithDisplayIdentifier("org.example.Masked.desktop"));
}

TEST_F(DesktopHostTest, FirstIndexingSortsEntriesIntoTheirNodes) {
    DesktopHost host(fixtureOptions(false));
    PlistDict catalogue = AppIndexer(host).buildCatalogue();

    // "-" is the top list; it holds the nodes in order, and each node's own list is found under
    // its name.
    EXPECT_EQ(entries(catalogue, "-"),
              (std::vector<std::string>{"Node:Utilities", "Node:Social Networking",
                                        "Node:Productivity", "Node:Photo & Video", "Node:Music",
                                        "Node:Games", "Node:TestDE", "Node:Unsorted"}));
    EXPECT_EQ(entries(catalogue, "Utilities"),
              std::vector<std::string>{"org.example.Editor.desktop"});
    EXPECT_EQ(entries(catalogue, "Social Networking"),
              std::vector<std::string>{"org.example.Chat.desktop"});
    EXPECT_EQ(entries(catalogue, "Productivity"),
              std::vector<std::string>{"org.example.Duplicate.desktop"});
    EXPECT_EQ(entries(catalogue, "Photo & Video"),
              std::vector<std::string>{"org.example.Viewer.desktop"});
    EXPECT_EQ(entries(catalogue, "Music"), std::vector<std::string>{"org.example.Player.desktop"});
    EXPECT_EQ(entries(catalogue, "Games"), std::vector<std::string>{"games-puzzle.desktop"});
    // An entry that counts as part of the system goes into the node named after the desktop.
    EXPECT_EQ(entries(catalogue, "TestDE"),
              std::vector<std::string>{"org.example.Settings.desktop"});
    // Notes has no genre, so no genre's node can take it.
    EXPECT_EQ(entries(catalogue, "Unsorted"),
              std::vector<std::string>{"org.example.Notes.desktop"});
    // The top list and its eight nodes.
    EXPECT_EQ(catalogue.size(), 9u);
    EXPECT_EQ(identifier(catalogue, "Music"), 64);
    // The desktop's node and "Unsorted" have neighbouring identifiers, in the same order as in the
    // top list.
    EXPECT_EQ(identifier(catalogue, "TestDE"), 200);
    EXPECT_EQ(identifier(catalogue, "Unsorted"), 201);
}

TEST_F(DesktopHostTest, DescribesEntriesAsTheCatalogueReadsThem) {
    DesktopHost host(fixtureOptions(false));
    HostApp player = *host.applicationWithDisplayIdentifier("org.example.Player.desktop");
    // The entry's path is a .desktop file, so nothing can lie below it on disk. The host
    // recognises the path and answers from the entry, which lets the catalogue read it like an
    // installed app's bundle.
    auto info = host.readDevicePlist(player.path + "/Info.plist");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->find("CFBundleIdentifier")->asString(), "org.example.Player.desktop");
    auto metadata = host.readDevicePlist(player.path + "/../iTunesMetadata.plist");
    ASSERT_TRUE(metadata);
    EXPECT_EQ(metadata->find("genreId")->asInteger(), 6011);
    EXPECT_EQ(metadata->find("genre")->asString(), "Music");

    HostApp notes = *host.applicationWithDisplayIdentifier("org.example.Notes.desktop");
    // Without a genre there is no metadata at all, rather than a dictionary lacking the genre.
    EXPECT_FALSE(host.readDevicePlist(notes.path + "/../iTunesMetadata.plist"));
    EXPECT_FALSE(host.readDevicePlist(notes.path + "/Other.plist"));
    // The right file name is not enough; the part before it must be an entry the host knows.
    EXPECT_FALSE(host.readDevicePlist("/etc/passwd/Info.plist"));

    EXPECT_EQ(host.applicationOrigin(player), AppOrigin::Store);
    EXPECT_EQ(host.applicationOrigin(
                  *host.applicationWithDisplayIdentifier("org.example.Settings.desktop")),
              AppOrigin::System);
}

// The search finds an entry by its generic name, its keywords and its program's file name too.
TEST_F(DesktopHostTest, SearchTermsAreTheGenericNameKeywordsAndProgram) {
    DesktopHost host(fixtureOptions(false));
    // The order is generic name, keywords, program. Notes has only its program, and an unknown ID
    // gives an empty list, not an error.
    EXPECT_EQ(host.searchTerms("org.example.Player.desktop"),
              (std::vector<std::string>{"Music Player", "song", "MP3", "true"}));
    EXPECT_EQ(host.searchTerms("org.example.Notes.desktop"), (std::vector<std::string>{"true"}));
    EXPECT_TRUE(host.searchTerms("org.example.Missing.desktop").empty());

    const LaunchHistory none;
    // The terms are passed beside the displayed name. "Player" contains neither "mp3" nor "music",
    // so the hits below can come only from the terms, and the empty history cannot influence them.
    const AppSearchIndex index(
        {{"org.example.Player.desktop", "Player", host.searchTerms("org.example.Player.desktop")},
         {"org.example.Notes.desktop", "Notes", host.searchTerms("org.example.Notes.desktop")}});
    // The keyword is written "MP3", so the search ignores case.
    EXPECT_EQ(index.search("mp3", none), (std::vector<std::string>{"org.example.Player.desktop"}));
    EXPECT_EQ(index.search("music", none),
              (std::vector<std::string>{"org.example.Player.desktop"}));
}

TEST_F(DesktopHostTest, IconsComeFromTheThemeAtTextureSize) {
    DesktopHost host(fixtureOptions(false));
    for (const char* id : {"org.example.Player.desktop", "games-puzzle.desktop",
                           "org.example.Editor.desktop", "org.example.Viewer.desktop"}) {
        auto image = host.iconImage(id);
        ASSERT_TRUE(image) << id;
        EXPECT_EQ(image->width, DesktopHost::kIconSize) << id;
        EXPECT_EQ(image->height, DesktopHost::kIconSize) << id;
    }
    // The theme's blue editor, not hicolor's red one.
    std::optional<Image> editor = host.iconImage("org.example.Editor.desktop");
    ASSERT_TRUE(editor);
    // Channel 0 is red and channel 2 blue. The bounds tell the two icons apart without fixing the
    // exact shade.
    const uint8_t* centre = editor->pixel(60, 80);
    EXPECT_GT(centre[2], 200);
    EXPECT_LT(centre[0], 60);
    EXPECT_FALSE(host.iconImage("org.example.Notes.desktop"));  // the default picture shows
    EXPECT_FALSE(host.iconImage("org.example.Gone.desktop"));
}

// Files that would stall GIO's or librsvg's own opening: a FIFO named like an entry, a link
// back up the applications folder, a FIFO where the theme has an SVG icon. The listing ends,
// takes the entries around them (an ID from a sub-folder included) and the icon is skipped.
class HostileDesktopFiles {
public:
    HostileDesktopFiles() {
        const std::string apps = DesktopFixture::userApplications();
        std::filesystem::create_directories(apps + "/kde");
        // The paths are noted before anything is made, so the destructor also clears up after a
        // step that failed; removing a path that does not exist is no error.
        made_ = {apps + "/org.example.Fifo.desktop", apps + "/loop", apps + "/kde", fifoIcon()};
        // Opening a FIFO to read blocks until something opens it to write, and nothing here does.
        // A listing that opened it would hang, not fail.
        EXPECT_EQ(mkfifo(made_[0].c_str(), 0600), 0);
        // The target "." is the applications folder itself, so a walk that followed links would go
        // through loop/loop and so on.
        std::filesystem::create_directory_symlink(".", apps + "/loop");
        // The icon name leads the lookup to the FIFO made next, while the entry itself is valid
        // and has to be listed.
        EXPECT_TRUE(writeFileAtomically(apps + "/kde/foo.desktop",
                                        "[Desktop Entry]\nType=Application\nName=KFoo\n"
                                        "Exec=true\nIcon=fifoicon\n"));
        EXPECT_EQ(mkfifo(fifoIcon().c_str(), 0600), 0);
    }
    ~HostileDesktopFiles() {
        // remove_all deletes a symbolic link without following it, so removing "loop" leaves the
        // applications folder's contents alone.
        for (const std::string& path : made_) std::filesystem::remove_all(path);
    }
    // A copy would delete the same files when it ended, while the first object still needed them.
    HostileDesktopFiles(const HostileDesktopFiles&) = delete;
    HostileDesktopFiles& operator=(const HostileDesktopFiles&) = delete;

private:
    static std::string fifoIcon() {
        return DesktopFixture::systemShare() + "/icons/TestTheme/scalable/apps/fifoicon.svg";
    }
    std::vector<std::string> made_;
};

TEST_F(DesktopHostTest, FifosAndLinkLoopsDoNotStallTheListing) {
    // Declared before the host, so the files are there when it lists the folders and go only after
    // it has been destroyed.
    HostileDesktopFiles hostile;
    DesktopHost host(fixtureOptions(false));
    std::vector<std::string> listed;
    for (const HostApp& app : host.allApplications()) listed.push_back(app.bundleIdentifier);
    // The fixture's eight entries and kde-foo.desktop.
    EXPECT_EQ(listed.size(), 9u);
    EXPECT_TRUE(host.applicationWithDisplayIdentifier("kde-foo.desktop"));
    EXPECT_FALSE(host.applicationWithDisplayIdentifier("org.example.Fifo.desktop"));
    // Had the link been followed, the editor would be listed a second time with the link's name in
    // its ID.
    EXPECT_FALSE(host.applicationWithDisplayIdentifier("loop-org.example.Editor.desktop"));
    EXPECT_FALSE(host.iconImage("kde-foo.desktop"));
    EXPECT_TRUE(host.iconImage("org.example.Player.desktop"));  // the theme's real SVG
}

TEST_F(DesktopHostTest, NothingIsUninstalled) {
    DesktopHost host(fixtureOptions(false));
    EXPECT_FALSE(host.offersUninstall());
    // Empty means that no answer has come. An empty optional does not equal false, so the
    // comparison below also proves that the callback ran before requestUninstall returned.
    std::optional<bool> answer;
    host.requestUninstall("org.example.Chat.desktop", [&](bool removed) { answer = removed; });
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(host.applicationWithDisplayIdentifier("org.example.Chat.desktop"));
}

// The storage bar measures the home's partition and the user's folders (not "??" as before).
TEST_F(DesktopHostTest, StorageIsTheHomesPartitionAndTheUsersFolders) {
    DesktopHost host(fixtureOptions(false));
    const std::optional<StorageDirectories> storage = host.storageDirectories();
    ASSERT_TRUE(storage.has_value());
    const std::string home = DesktopFixture::root() + "/home";
    EXPECT_EQ(storage->fileSystemPath, home);
    EXPECT_EQ(storage->musicDirectories, std::vector<std::string>{home + "/Music"});
    EXPECT_EQ(storage->appsDirectories.front(), DesktopFixture::userApplications());
    // The host names the places to measure and leaves the space itself unset.
    EXPECT_FALSE(storage->space.has_value());
}

// The host hears the entry come and go; the catalogue, reconciled as the scene does when the
// host reports a change, gains it in "Unsorted" (as an install on a device) and loses it.
TEST_F(DesktopHostTest, EntriesWrittenWhileRunningComeAndGo) {
    DesktopHost host(fixtureOptions(true));
    IconCatalogue catalogue(host);
    // Loaded before the new file is written, so the entry is new to the catalogue and not part of
    // its first indexing.
    catalogue.load();
    const std::vector<std::string> unsorted = {"org.example.Notes.desktop"};
    ASSERT_EQ(entries(catalogue.subNodeDictionary(), "Unsorted"), unsorted);
    RecordingObserver observer;
    // Registered before the file is written, so the event cannot be missed.
    host.addObserver(&observer);
    const std::string id = "org.example.Live.desktop";
    const std::string file = DesktopFixture::userApplications() + "/" + id;
    // The category is Game, yet the entry must end up in "Unsorted": genres sort entries at the
    // first indexing, not those that arrive later.
    ASSERT_TRUE(writeFileAtomically(
        file, "[Desktop Entry]\nType=Application\nName=Live\nExec=true\nCategories=Game;\n"));

    ASSERT_TRUE(runMainQueueUntil([&] { return heard(observer, "installed:" + id); }));
    EXPECT_EQ(host.applicationWithDisplayIdentifier(id)->displayName, "Live");
    EXPECT_EQ(host.allApplications().size(), 9u);
    EXPECT_TRUE(catalogue.checkIconPlistForInconsistentApps());
    // The new entry goes to the end, although Live sorts before Notes by name.
    EXPECT_EQ(entries(catalogue.subNodeDictionary(), "Unsorted"),
              (std::vector<std::string>{"org.example.Notes.desktop", id}));

    std::filesystem::remove(file);
    ASSERT_TRUE(runMainQueueUntil([&] { return heard(observer, "removed:" + id); }));
    EXPECT_FALSE(host.applicationWithDisplayIdentifier(id));
    EXPECT_EQ(host.allApplications().size(), 8u);
    EXPECT_TRUE(catalogue.checkIconPlistForInconsistentApps());
    EXPECT_EQ(entries(catalogue.subNodeDictionary(), "Unsorted"), unsorted);

    // A sub-folder made while running is watched too; its entries take its name in their ID.
    const std::string folder = DesktopFixture::userApplications() + "/tools";
    ASSERT_TRUE(createDirectories(folder));
    // The file may be written before the new folder is being watched. The wait then succeeds only
    // if the host also looks at what the folder already holds.
    ASSERT_TRUE(writeFileAtomically(folder + "/live.desktop",
                                    "[Desktop Entry]\nType=Application\nName=Tool\nExec=true\n"));
    EXPECT_TRUE(runMainQueueUntil([&] { return heard(observer, "installed:tools-live.desktop"); }));
    // The whole folder goes at once, and its entry must still be reported as removed.
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(runMainQueueUntil([&] { return heard(observer, "removed:tools-live.desktop"); }));
    // The observer is declared after the host and so is destroyed first; the host must not keep a
    // pointer to it.
    host.removeObserver(&observer);
}

TEST_F(DesktopHostTest, LaunchedProgramsAreListedUntilEnded) {
    DesktopHost host(fixtureOptions(true));
    RecordingObserver observer;
    host.addObserver(&observer);
    const std::string editor = "org.example.Editor.desktop";  // runs "sleep 300"

    ASSERT_TRUE(host.launchApplication(editor));
    std::vector<int> pids = host.runningProcesses(editor);
    // Has to hold before pids[0] is used.
    ASSERT_EQ(pids.size(), 1u);
    EXPECT_TRUE(processExists(pids[0]));
    EXPECT_EQ(host.switcherIdentifiers(), std::vector<std::string>{editor});
    EXPECT_EQ(host.frontApplication(), "");  // the program has its own window
    // The main queue has not been drained yet, so these events must come from within
    // launchApplication, in this order and with no others.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"added:" + editor, "launched:" + editor,
                                                         "minimized:" + editor}));

    // The list and the event change at once, before the process is known to be gone; its end is
    // waited for separately below.
    host.quitApplication(editor);
    EXPECT_TRUE(host.switcherIdentifiers().empty());
    EXPECT_TRUE(heard(observer, "quit:" + editor));
    // The watcher reaps the ended child; then its number is free.
    EXPECT_TRUE(runMainQueueUntil([&] { return !processExists(pids[0]); }));
    host.removeObserver(&observer);
}

TEST_F(DesktopHostTest, AProgramThatEndsByItselfLeavesTheList) {
    DesktopHost host(fixtureOptions(true));
    RecordingObserver observer;
    host.addObserver(&observer);
    const std::string editor = "org.example.Editor.desktop";
    const std::string notes = "org.example.Notes.desktop";  // runs "true"
    ASSERT_TRUE(host.launchApplication(editor));
    ASSERT_TRUE(host.launchApplication(notes));
    // The latest launch comes first. Notes may have ended by now, so this relies on its end taking
    // effect only when the main queue is drained below.
    EXPECT_EQ(host.switcherIdentifiers(), (std::vector<std::string>{notes, editor}));

    ASSERT_TRUE(runMainQueueUntil([&] { return heard(observer, "quit:" + notes); }));
    EXPECT_EQ(host.switcherIdentifiers(), std::vector<std::string>{editor});
    EXPECT_TRUE(host.runningProcesses(notes).empty());
    // The editor's program would otherwise sleep on after the test.
    host.quitApplication(editor);
    EXPECT_FALSE(host.launchApplication("org.example.Gone.desktop"));
    host.removeObserver(&observer);
}

}  // namespace lumora

namespace lumora {

// The desktop's texts name the desktop and its software centre; none names the phone, which a
// device image keeps.
TEST_F(DesktopHostTest, TextsNameTheDesktopNotThePhone) {
    const HostTexts desktop = DesktopHost(fixtureOptions(false)).texts();
    EXPECT_EQ(desktop.systemNode, "TestDE");
    EXPECT_EQ(desktop.packageManager, "Software");
    // An empty desktop name falls back to "System", both as the node's name and inside sentences,
    // while the software centre's name is used as given.
    const HostTexts nameless = HostTexts::desktop("", "Discover");
    EXPECT_EQ(nameless.systemNode, "System");
    EXPECT_EQ(nameless.systemAppsKept, "Can't Delete System or Discover apps!");
    // Both the fixture's texts and the fallback ones are searched, so a phone word left in either
    // is found.
    for (const HostTexts& texts : {desktop, nameless}) {
        for (const std::string& text :
             {texts.systemNode, texts.packageManager, texts.indexingAsk, texts.indexingDone,
              texts.systemNodeLocked, texts.systemAppsKept, texts.browser, texts.phone}) {
            for (const char* phone : {"iOS", "iDevice", "Cydia", "Apple", "Safari", "Phone"})
                EXPECT_EQ(text.find(phone), std::string::npos) << text;
        }
    }
    // Texts made without arguments are the device's; a desktop gets its own from
    // HostTexts::desktop.
    const HostTexts phone = HostTexts{};
    EXPECT_EQ(phone.systemNode, "iOS");
    EXPECT_EQ(phone.indexingAsk, "Lumora is going to search your iDevice to");
}

TEST(DesktopDefaultsTest, TheDesktopIsCalledByItsName) {
    struct Case {
        std::vector<std::string> currentDesktops;
        std::string name;
    };
    // The first usable item decides: "ubuntu" wins over "GNOME", while "X-" has nothing left after
    // its prefix and gives way to "LXQt". Some names are replaced and not just tidied, as KDE
    // becomes Plasma. An empty list gives an empty name, for which the texts have their fallback.
    for (const Case& c : std::vector<Case>{{{"GNOME"}, "GNOME"},
                                           {{"KDE"}, "Plasma"},
                                           {{"X-Cinnamon"}, "Cinnamon"},
                                           {{"ubuntu", "GNOME"}, "Ubuntu"},
                                           {{"XFCE"}, "Xfce"},
                                           {{"X-", "LXQt"}, "LXQt"},
                                           {{}, ""}}) {
        EXPECT_EQ(DesktopDefaults::desktopName(c.currentDesktops), c.name)
            << ::testing::PrintToString(c.currentDesktops);
    }
}

}  // namespace lumora

namespace lumora {

// The dock's shortcuts open the fixture desktop's defaults (tests/data/desktop's mimeapps.list
// picks the browser among two https handlers); roles this desktop has no program for name
// what is missing.
TEST_F(DesktopHostTest, DockShortcutsOpenTheDesktopsDefaultPrograms) {
    const DesktopHost host(fixtureOptions(false));
    // The expected values stand in the order program, address, missing text. A web shortcut is the
    // browser's entry with an address, so Twitter and Facebook share Safari's program.
    const struct {
        const char* key;
        HostShortcut shortcut;
    } cases[] = {
        {"Safari", {"org.example.Viewer.desktop", "", ""}},
        {"Twitter", {"org.example.Viewer.desktop", "https://twitter.com/", ""}},
        {"Facebook", {"org.example.Viewer.desktop", "https://www.facebook.com/", ""}},
        {"Email", {"org.example.Chat.desktop", "", ""}},
        {"Music", {"org.example.Player.desktop", "", ""}},
        {"Settings", {"org.example.Settings.desktop", "", ""}},
        {"Cydia", {"", "", "This computer has no software centre"}},
        {"Phone", {"", "", "This computer has no terminal"}},
    };
    for (const auto& c : cases) {
        const std::optional<HostShortcut> shortcut = host.dockShortcut(c.key);
        // A known role gives a value even when no program fills it, and the reason is then in the
        // missing text. Only a key that is no role gives nothing, as "Calculator" does below.
        ASSERT_TRUE(shortcut) << c.key;
        EXPECT_EQ(shortcut->runIdentifier, c.shortcut.runIdentifier) << c.key;
        EXPECT_EQ(shortcut->address, c.shortcut.address) << c.key;
        EXPECT_EQ(shortcut->missing, c.shortcut.missing) << c.key;
    }
    EXPECT_FALSE(host.dockShortcut("Calculator"));
    // The dock built on this host: dimmed entries where a role has no program.
    const std::vector<DockEntry> dock = DockStore::dockEntriesFromDictionary(
        DockStore::defaultDockDictionary(), DockStore::runContext(&host));
    std::vector<std::string> missing;
    for (const DockEntry& entry : dock)
        if (!entry.missing.empty()) missing.push_back(entry.missing);
    // Exactly these two, in the dock's order, so the other default entries have found what they
    // open.
    EXPECT_EQ(missing, (std::vector<std::string>{"This computer has no software centre",
                                                 "This computer has no terminal"}));
}

}  // namespace lumora
