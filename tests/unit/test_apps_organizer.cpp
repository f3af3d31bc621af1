/*
 * Drives AppsOrganizer, which edits a catalogue of named nodes listing apps and other nodes,
 * through scripted steps against a fake host. Small helpers turn a name into the select, mode and
 * action calls; a table of cases runs through one routine that checks the lists and both message
 * lines, commits, and loads the written file again to see that no app was lost. The later tests
 * take up renames, the list of everything, button looks, failed saves, apps left out and late
 * uninstall answers. They share the data directory, so the order of writes, commits and loads
 * matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "base/FileUtil.h"
#include "base/Paths.h"
#include "catalogue/AppsOrganizer.h"
#include "catalogue/CatalogueEdits.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueReach.h"
#include "catalogue/IconCatalogue.h"
#include "catalogue/LeftOutApps.h"
#include "fonts/TextImageCache.h"
#include "support/CatalogueFixture.h"
#include "support/DataDirectory.h"

namespace lumora {
namespace {

using Steps = std::function<void(AppsOrganizer&, FakeHost&)>;

// Selects the entry of the list on view with this name (nodes as "Node:Name").
void pick(AppsOrganizer& o, const std::string& name) {
    // The prefix is five characters long, hence substr(5). The flag is part of the comparison, so
    // a node and an app with the same name are not mixed up.
    const bool isNode = name.starts_with("Node:");
    const OrganizerEntry wanted{isNode ? name.substr(5) : name, isNode};
    const auto& list = o.entries();
    auto found = std::find(list.begin(), list.end(), wanted);
    // A failed ASSERT leaves this helper but not its caller, which goes on with the earlier
    // selection; the first failure reported is the one to look at.
    ASSERT_NE(found, list.end()) << name << " is not on view in " << o.currentNode();
    o.select(int(found - list.begin()));
}

void open(AppsOrganizer& o, const std::string& node) {
    pick(o, "Node:" + node);
    ASSERT_TRUE(o.openSelected());
}

// The entry stays in its list after this. It leaves when a paste succeeds, which is why the cases
// can still open a node that has been cut and why a refused paste loses nothing.
void cut(AppsOrganizer& o, const std::string& name) {
    pick(o, name);
    o.toggleEdit();
    o.cut();
}

void copy(AppsOrganizer& o, const std::string& name) {
    pick(o, name);
    o.toggleEdit();
    o.copy();
}

// beginPaste returns false when the paste is refused, with the reason left in the message line;
// finishPaste carries out an accepted one.
void paste(AppsOrganizer& o) {
    o.toggleEdit();
    if (o.beginPaste()) o.finishPaste();
}

// finishDelete is called even if the delete was refused or waits for the host's answer. The cases
// expect it to change nothing then, so a later yes needs a finishDelete of its own.
void remove(AppsOrganizer& o, const std::string& name) {
    pick(o, name);
    o.toggleEdit();
    o.deleteSelected();
    o.finishDelete();
}

// The shape number is row times ten plus column: column 3, row 7 gives 73. The texts are submitted
// in turn, as if typed one after the other.
void name(AppsOrganizer& o, int column, int row, const std::vector<std::string>& typed) {
    o.pickShape(column, row);
    for (const std::string& text : typed) o.submitName(text);
}

// One row of the operations table. The constructor's defaults let a row stop early, but what is
// left out is still checked: an empty message means that the line must be blank after the steps.
struct Case {
    Case(const char* description, Steps steps,
         std::map<std::string, std::vector<std::string>> expected, std::string message = {},
         std::string highMessage = {}, PlistDict catalogue = {})
        : description(description),
          steps(std::move(steps)),
          expected(std::move(expected)),
          message(std::move(message)),
          highMessage(std::move(highMessage)),
          catalogue(std::move(catalogue)) {}

    const char* description;
    // Receives the host as well, so that a row can answer an uninstall or change what the host
    // offers.
    Steps steps;
    // The nodes to check after the steps, in the fixture's notation; an absent node: {"absent"}.
    std::map<std::string, std::vector<std::string>> expected;
    std::string message;      // the lower line afterwards
    std::string highMessage;  // the upper line afterwards
    // An empty dictionary stands for the standard catalogue, so a row cannot start from a
    // catalogue with no nodes.
    PlistDict catalogue;      // the starting catalogue when not the standard one
};

class AppsOrganizerTest : public testing::CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        addApps(host_);
    }

    // Takes the host as a parameter because several tests build hosts of their own with the same
    // five apps. The lower-case "sudoku" is there for the sorting test: by plain character codes
    // it would come after "Tools".
    static void addApps(FakeHost& host) {
        host.addStoreApp("com.example.chess", "Chess");
        host.addStoreApp("com.example.sudoku", "sudoku");
        host.addStoreApp("com.example.jigsaw", "Jigsaw");
        host.addStoreApp("com.example.notes", "Notes");
        host.addBuiltInApp("com.apple.mobilesafari", "Safari");
    }

    // Chess is listed twice, in Games and Tools, and the other apps once, which decides whether a
    // delete drops a listing or concerns the app itself. Puzzles hangs below Games alone. All five
    // installed apps are listed, so a load has nothing to add to "Unsorted".
    static PlistDict standard() {
        return {{"-",
                 node(-1, {"Node:Games", "Node:Tools", "Node:Unsorted", "com.apple.mobilesafari"})},
                {"Games", node(96, {"com.example.chess", "com.example.sudoku", "Node:Puzzles"})},
                {"Puzzles", node(12, {"com.example.jigsaw"})},
                {"Tools", node(33, {"com.example.notes", "com.example.chess"})},
                {"Unsorted", node(201, {})}};
    }

    // Every installed app but those left out, and every listed app, is reached from the root.
    static void expectEveryAppReached(const PlistDict& catalogue, const FakeHost& host) {
        // The set's keys put the node flag first, the other way round from OrganizerEntry; false
        // asks for an app.
        const CatalogueReach::Reached reached = CatalogueReach::reachable(catalogue);
        const std::set<std::string> leftOut = LeftOutApps::read();
        for (const HostApp& app : host.allApplications()) {
            // Apps left out are installed yet listed nowhere on purpose, so they would fail the
            // check below.
            if (leftOut.contains(app.bundleIdentifier)) continue;
            EXPECT_TRUE(reached.contains({false, app.bundleIdentifier})) << app.bundleIdentifier;
        }
        // This second pass finds apps that are listed, but in a node cut off from the root.
        for (const std::string& app : CatalogueEdits::appIdentifiers(catalogue)) {
            EXPECT_TRUE(reached.contains({false, app})) << app;
        }
    }

    // Runs one row from a known state. The fixture is set up once for the whole table, so the
    // stored catalogue, the list of apps left out and the host have to be renewed here, or one
    // row's deletes would show up in the next.
    void run(const Case& c) {
        SCOPED_TRACE(c.description);
        const PlistDict start = c.catalogue.empty() ? standard() : c.catalogue;
        ASSERT_TRUE(CatalogueFile::write(start));
        // Removing a file that does not exist is no error, so the first row needs no special case.
        std::filesystem::remove(LeftOutApps::path());
        FakeHost host;  // each case uninstalls on its own host
        addApps(host);
        AppsOrganizer organizer(start, host);
        c.steps(organizer, host);
        for (const auto& [nodeName, expected] : c.expected) {
            // The word "absent" tells a node that must have no record from one that must exist
            // with an empty list, written {}.
            if (expected == std::vector<std::string>{"absent"}) {
                EXPECT_FALSE(organizer.catalogue().contains(nodeName)) << nodeName;
            } else {
                EXPECT_EQ(entries(organizer.catalogue(), nodeName), expected) << nodeName;
            }
        }
        // Read before commit, since a commit that fails puts its own text in the message line.
        EXPECT_EQ(organizer.message().text, c.message);
        EXPECT_EQ(organizer.highMessage().text, c.highMessage);
        ASSERT_TRUE(organizer.commit());
        // The loader takes the written catalogue as it stands.
        IconCatalogue loaded(host);
        loaded.load();
        // Compares the whole catalogue as text, so a load that adds, drops or reorders anything
        // fails here, for instance by putting a removed app back into "Unsorted".
        EXPECT_EQ(serializePlistXml(PlistValue(loaded.subNodeDictionary())),
                  serializePlistXml(PlistValue(organizer.catalogue())));
        // Done after the commit, which is what stores the apps left out that this check reads.
        expectEveryAppReached(loaded.subNodeDictionary(), host);
    }
};

// These two repeat the lists in standard() for rows that expect no change, so they have to be
// altered together with it.
const std::vector<std::string> kStandardRoot = {"Node:Games", "Node:Tools", "Node:Unsorted",
                                                "com.apple.mobilesafari"};
const std::vector<std::string> kStandardGames = {"com.example.chess", "com.example.sudoku",
                                                 "Node:Puzzles"};
const char* const kLeftOutMessage = "Removed here only! App stays installed!";

TEST_F(AppsOrganizerTest, Operations) {
    // The table is built anew inside the test, and the starting catalogues given by lambdas are
    // made at that moment, since the lambdas are called on the spot.
    const std::vector<Case> cases = {
        {"cut an app and paste it into another node",
         [](AppsOrganizer& o, FakeHost&) {
             open(o, "Games");
             cut(o, "com.example.sudoku");
             o.top();
             open(o, "Tools");
             // A paste goes in before the selected entry: with Chess selected at index 1, sudoku
             // lands between Notes and Chess.
             o.select(1);
             paste(o);
         },
         {{"Games", {"com.example.chess", "Node:Puzzles"}},
          {"Tools", {"com.example.notes", "com.example.sudoku", "com.example.chess"}}}},
        {"copy a node into the root lists it twice",
         [](AppsOrganizer& o, FakeHost&) {
             open(o, "Games");
             copy(o, "Node:Puzzles");
             o.top();
             // Index 3 is Safari, so the node goes in just before it. Both listings lead to the
             // one Puzzles record; its contents are not doubled.
             o.select(3);
             paste(o);
         },
         {{"-",
           {"Node:Games", "Node:Tools", "Node:Unsorted", "Node:Puzzles", "com.apple.mobilesafari"}},
          {"Games", kStandardGames}}},
        {"a cut pasted back where it came from is refused",
         [](AppsOrganizer& o, FakeHost&) {
             open(o, "Games");
             cut(o, "com.example.chess");
             paste(o);
         },
         {{"Games", kStandardGames}},
         "Can't paste! App already exists here!"},
        {"a node cut and pasted into itself is refused",
         [](AppsOrganizer& o, FakeHost&) {
             cut(o, "Node:Games");
             // Opens the very node that is on the clipboard, so the paste would make it an entry
             // of itself.
             open(o, "Games");
             paste(o);
         },
         {{"-", kStandardRoot}, {"Games", kStandardGames}},
         "Can't paste! Node can't go inside itself!"},
        {"a node cut and pasted below itself is refused",
         [](AppsOrganizer& o, FakeHost&) {
             // Puzzles lies inside Games, so the paste would close a ring and, with the root's
             // listing gone, take both nodes away from the root.
             cut(o, "Node:Games");
             open(o, "Games");
             open(o, "Puzzles");
             paste(o);
         },
         {{"-", kStandardRoot}, {"Puzzles", {"com.example.jigsaw"}}},
         "Can't paste! Node can't go inside itself!"},
        {"a node copied below itself is refused",
         [](AppsOrganizer& o, FakeHost&) {
             // A copy would leave the root's listing in place, yet the ring is refused all the
             // same.
             copy(o, "Node:Games");
             open(o, "Games");
             open(o, "Puzzles");
             paste(o);
         },
         {{"Puzzles", {"com.example.jigsaw"}}},
         "Can't paste! Node can't go inside itself!"},
        {"a node with entries listed only here cannot be deleted",
         [](AppsOrganizer& o, FakeHost&) { remove(o, "Node:Games"); },
         {{"-", kStandardRoot}, {"Games", kStandardGames}},
         "Can't Delete!  Node must be emptied first!"},
        {"an empty node is deleted with its record",
         [](AppsOrganizer& o, FakeHost&) { remove(o, "Node:Unsorted"); },
         {{"-", {"Node:Games", "Node:Tools", "com.apple.mobilesafari"}}, {"Unsorted", {"absent"}}}},
        {"a node listed twice loses only this occurrence",
         [](AppsOrganizer& o, FakeHost&) {
             open(o, "Games");
             copy(o, "Node:Puzzles");
             o.top();
             // Once the root lists Puzzles too, the delete in Games may go ahead although the node
             // is not empty: its record and its app stay reachable.
             paste(o);
             open(o, "Games");
             remove(o, "Node:Puzzles");
         },
         {{"Games", {"com.example.chess", "com.example.sudoku"}},
          {"Puzzles", {"com.example.jigsaw"}}}},
        {"an app listed twice loses this occurrence without asking the host",
         [](AppsOrganizer& o, FakeHost& host) {
             open(o, "Tools");
             remove(o, "com.example.chess");
             // Chess is still listed in Games, so only the listing goes and no uninstall is
             // requested.
             EXPECT_FALSE(host.hasPendingUninstall());
         },
         {{"Tools", {"com.example.notes"}}, {"Games", kStandardGames}}},
        {"a built-in app cannot be deleted",
         [](AppsOrganizer& o, FakeHost& host) {
             remove(o, "com.apple.mobilesafari");
             EXPECT_FALSE(host.hasPendingUninstall());
         },
         {{"-", kStandardRoot}},
         "Can't Delete iOS or Cydia apps!"},
        // A host without uninstall (the desktop's): the load after OK must not bring the app
        // back into "Unsorted", which the comparison of the loaded catalogue checks.
        {"without uninstall, a store app listed once leaves the catalogue only, and says so",
         [](AppsOrganizer& o, FakeHost& host) {
             host.setOffersUninstall(false);
             open(o, "Games");
             remove(o, "com.example.sudoku");
             // The app remains installed and the host was not asked; what changes is the catalogue
             // and, on commit, the list of apps left out.
             EXPECT_FALSE(host.hasPendingUninstall());
             EXPECT_TRUE(host.applicationWithDisplayIdentifier("com.example.sudoku"));
         },
         {{"Games", {"com.example.chess", "Node:Puzzles"}}, {"Unsorted", {}}},
         kLeftOutMessage},
        {"without uninstall, a built-in app listed once leaves the catalogue only",
         [](AppsOrganizer& o, FakeHost& host) {
             host.setOffersUninstall(false);
             remove(o, "com.apple.mobilesafari");
         },
         {{"-", {"Node:Games", "Node:Tools", "Node:Unsorted"}}, {"Unsorted", {}}},
         kLeftOutMessage},
        {"without uninstall, an app listed twice loses this occurrence and nothing is said",
         [](AppsOrganizer& o, FakeHost& host) {
             host.setOffersUninstall(false);
             open(o, "Tools");
             remove(o, "com.example.chess");
         },
         {{"Tools", {"com.example.notes"}}, {"Games", kStandardGames}}},
        {"a store app listed once: the host asks, no changes nothing",
         [](AppsOrganizer& o, FakeHost& host) {
             open(o, "Games");
             remove(o, "com.example.sudoku");
             // The finishDelete inside remove has already run by now and left the entry in place,
             // because the host has yet to answer.
             EXPECT_EQ(host.pendingUninstallIdentifier(), "com.example.sudoku");
             host.answerPendingUninstall(false);
             EXPECT_EQ(o.mode(), AppsOrganizer::kBrowse);
         },
         {{"Games", kStandardGames}}},
        {"a store app listed once: yes uninstalls it and it leaves the catalogue",
         [](AppsOrganizer& o, FakeHost& host) {
             open(o, "Games");
             remove(o, "com.example.sudoku");
             host.answerPendingUninstall(true);
             // A yes with the entry still selected starts the delete but does not end it; the
             // entry goes with the finishDelete below.
             EXPECT_EQ(o.mode(), AppsOrganizer::kDelete);
             EXPECT_EQ(o.deletedEntry(), (OrganizerEntry{"com.example.sudoku", false}));
             o.finishDelete();
         },
         {{"Games", {"com.example.chess", "Node:Puzzles"}}}},
        {"a yes arriving after the selection moved still drops the app",
         [](AppsOrganizer& o, FakeHost& host) {
             open(o, "Games");
             remove(o, "com.example.sudoku");
             // Moves the view away from Games while the question is open. The answer then takes
             // the app out at once and leaves the mode at browse, with no finishDelete to follow.
             o.top();
             host.answerPendingUninstall(true);
             EXPECT_EQ(o.mode(), AppsOrganizer::kBrowse);
         },
         {{"Games", {"com.example.chess", "Node:Puzzles"}}}},
        {"a delete that would cut a loop off the root is refused",
         [](AppsOrganizer& o, FakeHost&) { remove(o, "Node:Games"); },
         {{"-", kStandardRoot}},
         "Can't Delete!  Items would be lost!",
         "",
         [] {
             // Games is now listed in the root and in Puzzles, so it does not count as listed only
             // here. Without the root's listing, though, Games and Puzzles would lead to each
             // other and nothing else would lead to them, and sudoku and Jigsaw would go with
             // them.
             PlistDict looped = standard();
             looped["Puzzles"] = node(12, {"com.example.jigsaw", "Node:Games"});
             return looped;
         }()},
        {"the root listed in a node cannot be deleted",
         [](AppsOrganizer& o, FakeHost&) {
             open(o, "Tools");
             remove(o, "Node:-");
         },
         {{"Tools", {"com.example.notes", "com.example.chess", "Node:-"}}},
         "The top folder can't be deleted!!",
         "",
         [] {
             // Tools lists the root, so the root can be selected like an ordinary node and the
             // refusal can be tried.
             PlistDict withRoot = standard();
             withRoot["Tools"] = node(33, {"com.example.notes", "com.example.chess", "Node:-"});
             return withRoot;
         }()},
        {"a cut pasted into a node the root does not reach is refused",
         [](AppsOrganizer& o, FakeHost&) {
             open(o, "Tools");
             cut(o, "com.example.notes");
             // The list of everything also shows nodes that the root does not reach, which makes
             // it the way to Box.
             o.all();
             open(o, "Box");
             paste(o);
         },
         {{"Tools", {"com.example.notes", "com.example.chess"}}, {"Box", {"Node:Attic"}}},
         "Can't paste! Items would be lost!",
         "",
         [] {
             // Attic and Box list each other and no other node lists them. Notes is listed in
             // Tools alone, so moving it to Box would put it out of reach.
             PlistDict attic = standard();
             attic["Attic"] = node(3, {"Node:Box"});
             attic["Box"] = node(4, {"Node:Attic"});
             return attic;
         }()},
        {"a new node with a shape and a typed name",
         [](AppsOrganizer& o, FakeHost&) {
             // The new node goes in before the selected index: Music takes place 1 and pushes
             // Tools to 2.
             o.select(1);
             o.toggleNew();
             name(o, 3, 7, {"Music"});
             EXPECT_EQ(o.shapeOf("Music"), 73);
         },
         {{"-",
           {"Node:Games", "Node:Music", "Node:Tools", "Node:Unsorted", "com.apple.mobilesafari"}},
          {"Music", {}}}},
        {"empty, blank, used and reserved names are refused",
         [](AppsOrganizer& o, FakeHost&) {
             o.toggleNew();
             o.pickShape(0, 0);
             // The upper line keeps the text of the last refusal, and the row expects the one for
             // reserved names, so a reserved name has to stay at the end of this list.
             for (const char* refused :
                  {"", "  ", "Games", "-", "iOS", "Cydia", "_________ALL_________"}) {
                 EXPECT_FALSE(o.submitName(refused)) << refused;
                 // A refusal leaves the organizer in the naming step, ready for another try.
                 EXPECT_EQ(o.mode(), AppsOrganizer::kNameNewNode);
             }
             o.back();
             o.toggleNew();
         },
         {{"-", kStandardRoot}, {"iOS", {"absent"}}},
         "",
         "Name is reserved!!"},
        {"a rename reaches every parent list, the stack and the current node",
         [](AppsOrganizer& o, FakeHost&) {
             open(o, "Games");
             open(o, "Puzzles");
             // Closing both nodes leads back to the root, whose list holds the entry to be
             // renamed.
             o.closeNode();
             o.closeNode();
             pick(o, "Node:Games");
             o.toggleChange();
             // The change starts from the node's present shape, the 96 given in standard().
             EXPECT_EQ(o.pickedShape(), 96);
             name(o, 5, 14, {"Play"});
             // Column 5, row 14: 14 times ten plus 5.
             EXPECT_EQ(o.shapeOf("Play"), 145);
         },
         {{"-", {"Node:Play", "Node:Tools", "Node:Unsorted", "com.apple.mobilesafari"}},
          {"Play", kStandardGames},
          {"Games", {"absent"}}}},
        {"a node may keep its own name with a new shape",
         [](AppsOrganizer& o, FakeHost&) {
             pick(o, "Node:Tools");
             o.toggleChange();
             // "Tools" is already in use, but by the node being changed, so it is accepted. Column
             // 1, row 2 gives shape 21.
             name(o, 1, 2, {"Tools"});
             EXPECT_EQ(o.shapeOf("Tools"), 21);
         },
         {{"Tools", {"com.example.notes", "com.example.chess"}}}},
        {"apps and the reserved folders cannot be changed",
         [](AppsOrganizer& o, FakeHost&) {
             pick(o, "Node:Unsorted");
             o.toggleChange();
             // Checked here because the refusal for Safari replaces this text before the row's
             // message is compared.
             EXPECT_EQ(o.message().text, "The Unsorted folder can't be changed!!");
             pick(o, "com.apple.mobilesafari");
             o.toggleChange();
             EXPECT_EQ(o.mode(), AppsOrganizer::kBrowse);
         },
         {{"-", kStandardRoot}},
         "Apps can't be changed!!"},
        {"swap puts the lifted entry one past the end",
         [](AppsOrganizer& o, FakeHost&) {
             o.toggleSwap();
             // With Games lifted out, three entries remain at 0 to 2, so the highest place to drop
             // it is 3. The 99 is brought down to that, and the second toggleSwap puts Games last.
             o.select(99);
             EXPECT_EQ(o.selectedIndex(), 3);
             o.toggleSwap();
         },
         {{"-", {"Node:Tools", "Node:Unsorted", "com.apple.mobilesafari", "Node:Games"}}}},
    };
    // A fatal failure ends that row's run and the loop goes on with the next, so one broken
    // operation does not hide the others.
    for (const Case& c : cases) run(c);
}

TEST_F(AppsOrganizerTest, RenamingTheNodeOnViewFollowsIntoTheStackAndClipboard) {
    AppsOrganizer o(standard(), host_);
    open(o, "Games");
    cut(o, "Node:Puzzles");
    open(o, "Puzzles");
    o.closeNode();
    pick(o, "Node:Puzzles");
    o.toggleChange();
    name(o, 2, 0, {"Riddles"});
    // The clipboard may be empty, so it is tested before it is read. Its entry must take the new
    // name, or a later paste would insert a node that has no record.
    ASSERT_TRUE(o.clipboard());
    EXPECT_EQ(o.clipboard()->entry, (OrganizerEntry{"Riddles", true}));
    EXPECT_EQ(o.currentNode(), "Games");
    // The stack holds the nodes above the one on view, not that node itself, so in Games it is
    // just the root.
    EXPECT_EQ(o.nodeStack(), std::vector<std::string>{"-"});
}

TEST_F(AppsOrganizerTest, TheAllListHoldsEachEntryOnceByDisplayName) {
    AppsOrganizer o(standard(), host_);
    o.all();
    std::vector<std::string> names;
    for (const OrganizerEntry& entry : o.entries()) names.push_back(o.displayName(entry));
    // Four nodes and five apps make nine names: Chess appears once though two nodes list it, and
    // the root is not shown. The order ignores case, which puts "sudoku" between "Safari" and
    // "Tools".
    EXPECT_EQ(names, (std::vector<std::string>{"Chess", "Games", "Jigsaw", "Notes", "Puzzles",
                                               "Safari", "sudoku", "Tools", "Unsorted"}));
    EXPECT_EQ(o.look(AppsOrganizer::kSwapButton), AppsOrganizer::kUnavailable);
    EXPECT_EQ(o.look(AppsOrganizer::kEditButton), AppsOrganizer::kUnavailable);
    EXPECT_EQ(o.look(AppsOrganizer::kNewButton), AppsOrganizer::kUnavailable);
}

// In "All" the renamed node keeps its place in the list and the selection stays on it, though
// its new name would sort elsewhere.
TEST_F(AppsOrganizerTest, ARenameInTheAllListReplacesTheEntryWhereItStands) {
    AppsOrganizer o(standard(), host_);
    o.all();
    pick(o, "Node:Games");
    const int at = o.selectedIndex();
    const auto names = [&o] {
        std::vector<std::string> list;
        for (const OrganizerEntry& entry : o.entries()) list.push_back(entry.name);
        return list;
    };
    // Built from the list as it was before the rename with one name replaced, so a list sorted
    // anew would fail the comparison.
    std::vector<std::string> expected = names();
    expected[size_t(at)] = "Zithers";
    o.toggleChange();
    name(o, 2, 0, {"Zithers"});
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(o.selectedIndex(), at);
    // The rename has to reach the stored catalogue as well as the list on view; Games stood first
    // in the root.
    EXPECT_EQ(entries(o.catalogue(), "-").front(), "Node:Zithers");
}

TEST_F(AppsOrganizerTest, ButtonLooksFollowTheListAndTheMode) {
    AppsOrganizer o(standard(), host_);
    open(o, "Games");
    open(o, "Puzzles");
    // Puzzles holds a single entry, so there is nothing to swap it with.
    EXPECT_EQ(o.look(AppsOrganizer::kSwapButton), AppsOrganizer::kUnavailable);
    // The button looks normal although that entry is an app; the refusal comes as a message when
    // it is pressed.
    EXPECT_EQ(o.look(AppsOrganizer::kChangeButton), AppsOrganizer::kNormal);
    o.toggleEdit();
    EXPECT_EQ(o.look(AppsOrganizer::kEditButton), AppsOrganizer::kPressed);
    // Nothing has been cut or copied yet.
    EXPECT_EQ(o.look(AppsOrganizer::kPasteButton), AppsOrganizer::kUnavailable);
    o.cut();
    o.toggleNew();
    EXPECT_EQ(o.look(AppsOrganizer::kNewButton), AppsOrganizer::kPressed);
    // While a new node is being made, the buttons for leaving and for going to the root are out of
    // reach.
    EXPECT_EQ(o.look(AppsOrganizer::kOKButton), AppsOrganizer::kUnavailable);
    EXPECT_EQ(o.look(AppsOrganizer::kTopButton), AppsOrganizer::kUnavailable);
}

TEST_F(AppsOrganizerTest, MessagesFadeAfterFourSeconds) {
    AppsOrganizer o(standard(), host_);
    o.toggleNew();
    o.pickShape(0, 0);
    o.submitName("");
    // The ages add up: 3.9 seconds leaves the text standing, and 0.2 more makes 4.1, past the
    // limit.
    o.ageMessages(3.9f);
    EXPECT_EQ(o.highMessage().text, "You must choose a name!");
    o.ageMessages(0.2f);
    EXPECT_EQ(o.highMessage().text, "");
}

TEST_F(AppsOrganizerTest, LeavingWithoutCommitLeavesFileAndTextImagesAlone) {
    // Stored beforehand so that there is an image to lose: the rename below takes the name "Games"
    // out of the edited copy.
    ASSERT_TRUE(TextImageCache::store("Games", TextImageCache::Nodes, "Games", false));
    ASSERT_TRUE(CatalogueFile::write(standard()));
    {
        // The block destroys the organizer without a commit, so the checks after it also cover
        // what its destructor does.
        AppsOrganizer o(standard(), host_);
        pick(o, "Node:Games");
        o.toggleChange();
        name(o, 0, 0, {"Play"});
        remove(o, "Node:Unsorted");
    }
    EXPECT_EQ(storedCatalogue(), standard());
    const std::vector<std::string> nodes = textKeys("Nodes");
    EXPECT_NE(std::find(nodes.begin(), nodes.end(), "Games"), nodes.end());
}

TEST_F(AppsOrganizerTest, CommitDropsTheTextImagesOfNamesThatLeft) {
    ASSERT_TRUE(TextImageCache::store("Games", TextImageCache::Nodes, "Games", false));
    AppsOrganizer o(standard(), host_);
    pick(o, "Node:Games");
    o.toggleChange();
    name(o, 0, 0, {"Play"});
    ASSERT_TRUE(o.commit());
    const std::vector<std::string> nodes = textKeys("Nodes");
    EXPECT_EQ(std::find(nodes.begin(), nodes.end(), "Games"), nodes.end());
    // The test stored no image for "Play", so finding one shows that the new name was given its
    // own on the way to the commit.
    EXPECT_NE(std::find(nodes.begin(), nodes.end(), "Play"), nodes.end());
}

TEST_F(AppsOrganizerTest, AFailedWriteKeepsTheEditsAndSaysSo) {
    AppsOrganizer o(standard(), host_);
    remove(o, "Node:Unsorted");
    // Taken before the failure, to show later that the failed commit altered nothing in the edited
    // copy.
    const PlistDict edited = o.catalogue();
    // A plain file stands where the data directory should be, so nothing can be created beneath it
    // and the write fails.
    const std::string occupied = dataDirectory_ + "/occupied";
    ASSERT_TRUE(writeFileAtomically(occupied, "a file"));
    PathConfig config = Paths::current();
    config.dataDirectory = occupied;
    Paths::set(config);
    EXPECT_FALSE(o.commit());
    EXPECT_EQ(o.message().text, "Can't save! Changes are kept here!");
    EXPECT_EQ(o.catalogue(), edited);
    // With the proper directory back, the same organizer saves the same edits without their being
    // made again.
    config.dataDirectory = dataDirectory_;
    Paths::set(config);
    EXPECT_TRUE(o.commit());
    EXPECT_EQ(storedCatalogue(), edited);
}

// What the user left out stays out at every later load while it stays installed, and only
// what was committed is left out.
// A second "OK" that cannot save closes the organizer all the same; the scene's catalogue keeps
// the copy for the run (reloads take it, not the file) and writes it once it can.
TEST_F(AppsOrganizerTest, ASecondFailedSaveClosesAndTheCatalogueKeepsTheCopy) {
    ASSERT_TRUE(CatalogueFile::write(standard()));
    AppsOrganizer o(standard(), host_);
    remove(o, "Node:Unsorted");
    const PlistDict edited = o.catalogue();
    const std::string occupied = dataDirectory_ + "/occupied";
    ASSERT_TRUE(writeFileAtomically(occupied, "a file"));
    PathConfig config = Paths::current();
    config.dataDirectory = occupied;
    Paths::set(config);
    EXPECT_FALSE(o.commit());
    EXPECT_TRUE(o.saveFailed());
    // The second commit returns true although the write failed again: true means that the
    // organizer may close, and saved() has to be asked whether the file was written.
    EXPECT_TRUE(o.commit());
    EXPECT_FALSE(o.saved());
    IconCatalogue catalogue(host_);
    catalogue.keepUnsaved(o.catalogue());
    // Released first so that the load has to fetch its contents again. The data directory is still
    // unusable here, so they can come only from the copy that was kept.
    catalogue.release();
    catalogue.load();
    EXPECT_EQ(catalogue.subNodeDictionary(), edited);
    config.dataDirectory = dataDirectory_;
    Paths::set(config);
    // The file still holds the catalogue from before the edit, so the next load has a stale one to
    // choose wrongly.
    EXPECT_EQ(storedCatalogue(), standard());
    catalogue.release();
    catalogue.load();
    EXPECT_EQ(catalogue.subNodeDictionary(), edited);
    // That load also wrote the kept copy to the file, with no organizer involved.
    EXPECT_EQ(storedCatalogue(), edited);
}

TEST_F(AppsOrganizerTest, AppsLeftOutStayOutAtLaterLoads) {
    host_.setOffersUninstall(false);
    ASSERT_TRUE(CatalogueFile::write(standard()));
    {
        // Dropped without a commit, so Safari must not reach the stored list; the empty read below
        // confirms it.
        AppsOrganizer dropped(standard(), host_);
        remove(dropped, "com.apple.mobilesafari");
    }
    EXPECT_TRUE(LeftOutApps::read().empty());
    AppsOrganizer o(standard(), host_);
    open(o, "Games");
    remove(o, "com.example.sudoku");
    ASSERT_TRUE(o.commit());
    EXPECT_EQ(LeftOutApps::read(), std::set<std::string>{"com.example.sudoku"});
    // An app installed meanwhile still joins "Unsorted"; the one left out does not.
    host_.addStoreApp("com.example.maze", "Maze");
    // The host now has both an app that is new and one left out, neither of them listed, and the
    // load must tell them apart.
    IconCatalogue loaded(host_);
    loaded.load();
    EXPECT_EQ(entries(loaded.subNodeDictionary(), "Games"),
              (std::vector<std::string>{"com.example.chess", "Node:Puzzles"}));
    EXPECT_EQ(entries(loaded.subNodeDictionary(), "Unsorted"),
              std::vector<std::string>{"com.example.maze"});
}

// Looks through the whole catalogue, not one node, since an app that came back could turn up
// anywhere.
bool lists(const PlistDict& catalogue, const std::string& app) {
    const std::vector<std::string> apps = CatalogueEdits::appIdentifiers(catalogue);
    return std::find(apps.begin(), apps.end(), app) != apps.end();
}

// A damaged leftOutApps.plist is moved aside and, for the rest of the run, none of the apps it
// may have held comes back (nor is written into icons.plist); an app installed later joins.
TEST_F(AppsOrganizerTest, ADamagedLeftOutListBringsNothingBack) {
    host_.setOffersUninstall(false);
    AppsOrganizer o(standard(), host_);
    open(o, "Games");
    remove(o, "com.example.sudoku");
    ASSERT_TRUE(o.commit());
    // Overwrites the good list with one that breaks off inside an identifier, so the name of the
    // app left out cannot be recovered from it.
    ASSERT_TRUE(writeFileAtomically(LeftOutApps::path(), "<plist><array><string>com.exa"));
    test::LogCapture log;
    // Two loads, because the first moves the damaged file away and the second finds none; sudoku
    // must not return for want of a list.
    for (int load = 0; load < 2; ++load) {
        IconCatalogue loaded(host_);
        loaded.load();
        EXPECT_FALSE(lists(loaded.subNodeDictionary(), "com.example.sudoku")) << load;
        EXPECT_FALSE(lists(CatalogueFile::read().value_or(PlistDict{}), "com.example.sudoku"))
            << load;
    }
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dataDirectory_)) {
        if (entry.path().filename().string().starts_with("leftOutApps.plist.broken-"))
            kept.push_back(entry.path().string());
    }
    // One copy after two loads: the second had nothing left to move aside.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readFile(kept[0]), "<plist><array><string>com.exa");
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [&](const std::string& line) {
        return line.find("kept as " + kept[0]) != std::string::npos;
    }));
    host_.addStoreApp("com.example.maze", "Maze");
    IconCatalogue later(host_);
    later.load();
    // An exact comparison: the app installed since has joined and sudoku, still installed and
    // unlisted, has not.
    EXPECT_EQ(entries(later.subNodeDictionary(), "Unsorted"),
              std::vector<std::string>{"com.example.maze"});
}

// An app left out and uninstalled since is forgotten at the next load, so that installing it
// again brings it into "Unsorted" as any new app; the ones still installed stay out. A host
// that lists no apps (its registry unreadable) makes nothing forgotten, whether the catalogue
// lists apps or none.
TEST_F(AppsOrganizerTest, AnAppLeftOutIsForgottenOnceUninstalled) {
    // Safari and sudoku are taken out of the nodes to match the stored list of apps left out;
    // Chess, Jigsaw and Notes stay listed.
    PlistDict catalogue = standard();
    catalogue["-"] = node(-1, {"Node:Games", "Node:Tools", "Node:Unsorted"});
    catalogue["Games"] = node(96, {"com.example.chess", "Node:Puzzles"});
    const std::set<std::string> both = {"com.apple.mobilesafari", "com.example.sudoku"};
    ASSERT_TRUE(LeftOutApps::add(both));
    const PlistDict noApps = {{"-", node(-1, {"Node:Unsorted"})}, {"Unsorted", node(201, {})}};
    for (const PlistDict& stored : {noApps, catalogue}) {
        ASSERT_TRUE(CatalogueFile::write(stored));
        // This host is given no apps. If its empty answer were believed, both apps would look
        // uninstalled and be forgotten.
        FakeHost unreadable;
        IconCatalogue(unreadable).load();
        EXPECT_EQ(LeftOutApps::read(), both);
    }

    FakeHost uninstalled;
    addApps(uninstalled);
    // The request alone uninstalls nothing; the answer on the next line does. The callback is
    // empty because no organizer is waiting.
    uninstalled.requestUninstall("com.example.sudoku", [](bool) {});
    ASSERT_TRUE(uninstalled.answerPendingUninstall(true));
    IconCatalogue(uninstalled).load();
    const std::set<std::string> safari = {"com.apple.mobilesafari"};
    EXPECT_EQ(LeftOutApps::read(), safari);

    // The fixture's own host still has sudoku, so loading with it plays the part of installing the
    // app again.
    IconCatalogue reinstalled(host_);
    reinstalled.load();
    EXPECT_EQ(entries(reinstalled.subNodeDictionary(), "Unsorted"),
              std::vector<std::string>{"com.example.sudoku"});
    EXPECT_EQ(entries(reinstalled.subNodeDictionary(), "-"),
              (std::vector<std::string>{"Node:Games", "Node:Tools", "Node:Unsorted"}));
    EXPECT_EQ(LeftOutApps::read(), safari);
}

// The request outlives the organizer that made it, so the answer arrives when that object is gone
// and must not reach into it. The host carries out the uninstall regardless.
TEST_F(AppsOrganizerTest, AnUninstallAnsweredAfterTheOrganizerClosedChangesNothing) {
    {
        AppsOrganizer o(standard(), host_);
        open(o, "Games");
        remove(o, "com.example.sudoku");
    }
    EXPECT_TRUE(host_.answerPendingUninstall(true));
    EXPECT_FALSE(host_.applicationWithDisplayIdentifier("com.example.sudoku"));
}

}  // namespace
}  // namespace lumora
