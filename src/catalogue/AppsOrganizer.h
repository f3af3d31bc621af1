#pragma once
// The apps organizer's working state over its own copy of the catalogue: the node on view and
// the way back to the root, the selection, the clipboard, the mode, the two message lines and
// every edit (swap, cut, copy, paste, delete, new node, change of shape and name). Nothing
// reaches icons.plist before commit(); dropping the organizer drops every edit.
//
// Edits that would lose part of the tree are refused with a message: a node pasted into
// itself or below itself, a name that is empty, reserved or in use, a delete that would leave
// a node or an app unreachable from the root, and a delete or change of the root. Where the
// host cannot uninstall (desktop entries), deleting an app's last place removes it from the
// catalogue only, says so, and keeps it out at later loads (LeftOutApps).
// Main thread only. The drawing menu (menus/AppsMenu) animates paste and delete and calls
// finishPaste()/finishDelete() when the animation ends.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/PropertyList.h"

namespace lumora {

class Host;

struct OrganizerEntry {
    std::string name;  // a node's name or an app's bundle identifier
    bool isNode = false;
    bool operator==(const OrganizerEntry&) const = default;
};

struct OrganizerClipboard {
    std::string sourceNode;  // the node the entry was cut or copied from
    OrganizerEntry entry;
    bool isCut = false;
};

struct OrganizerMessage {
    std::string text;  // empty: none shown
    float age = 0;     // seconds
};

class AppsOrganizer {
public:
    enum Mode {
        kBrowse = 0,
        kSwap = 1,
        kEdit = 2,
        kPaste = 3,
        kDelete = 4,
        kPickNewShape = 5,
        kNameNewNode = 6,
        kPickChangedShape = 7,
        kRenameNode = 8,
    };
    enum Button {
        kEditButton,
        kSwapButton,
        kNewButton,
        kOKButton,
        kTopButton,
        kChangeButton,
        kAllButton,
        kDeleteButton,
        kPasteButton,
        kCopyButton,
        kCutButton,
        kBackButton
    };
    enum Look { kNormal, kPressed, kUnavailable };

    static constexpr const char* kAllNode = "_________ALL_________";
    static constexpr int kShapeCount = 200;          // the picker offers 0 ... 199
    static constexpr float kMessageLifetime = 4.0f;  // seconds

    AppsOrganizer(PlistDict catalogue, Host& host);
    ~AppsOrganizer();
    AppsOrganizer(const AppsOrganizer&) = delete;
    AppsOrganizer& operator=(const AppsOrganizer&) = delete;

    // ---- State ----
    Mode mode() const { return mode_; }
    const PlistDict& catalogue() const { return catalogue_; }
    const std::string& currentNode() const { return currentNode_; }
    const std::vector<std::string>& nodeStack() const { return nodeStack_; }
    // The entries of the node on view (the alphabetical list for "All"); in swap mode without
    // the lifted entry, in delete mode without the entry being deleted.
    const std::vector<OrganizerEntry>& entries() const { return entries_; }
    int selectedIndex() const { return selectedIndex_; }
    // Selection follows the list's scroll position; held within the list (one past its end in
    // swap mode).
    void select(int index);
    const std::optional<OrganizerClipboard>& clipboard() const { return clipboard_; }
    const std::optional<OrganizerEntry>& movedEntry() const { return movedEntry_; }
    const std::optional<OrganizerEntry>& deletedEntry() const { return deletedEntry_; }
    const OrganizerMessage& message() const { return message_; }
    const OrganizerMessage& highMessage() const { return highMessage_; }
    // The shape being picked or given (modes 5 to 8); -1 otherwise.
    int pickedShape() const { return pickedShape_; }
    // The node being renamed (modes 7 and 8).
    const std::string& nodeBeingChanged() const { return nodeBeingChanged_; }
    bool showsAll() const { return currentNode_ == kAllNode; }
    bool isRoot() const { return currentNode_ == "-"; }
    int shapeOf(const std::string& nodeName) const;
    // An app's name as the host reports it, else its identifier; a node's name.
    std::string displayName(const OrganizerEntry& entry) const;
    // The button's look from the state alone (a finger on a button is the menu's concern).
    Look look(Button button) const;
    // Whether the entry is on the clipboard as cut from the node on view (drawn faded).
    bool isCutFromHere(const OrganizerEntry& entry) const;

    // ---- Browse ----
    void openNode(const std::string& nodeName, bool animated);
    // Back to the parent; false at the root, in "All" or with an empty stack.
    bool closeNode();
    void top() { openNode("-", true); }
    void all() { openNode(kAllNode, true); }
    // A tap on the selected entry: a node opens; false when nothing opened.
    bool openSelected();

    // ---- Swap and edit ----
    void toggleSwap();
    void toggleEdit();
    void cut() { putOnClipboard(true); }
    void copy() { putOnClipboard(false); }
    // Starts the paste animation (mode 3) or refuses with a message (mode 0).
    bool beginPaste();
    void finishPaste();

    // ---- Delete ----
    // The "Delete" button: confirmed false, no bundle identifier.
    void deleteSelected() { beginDeleteNode(false, {}); }
    // confirmed: the host removed the app with this identifier after the user agreed.
    void beginDeleteNode(bool confirmed, const std::string& bundleIdentifier);
    void finishDelete();

    // ---- New node and change ----
    void toggleNew();
    // Mode 5 or 7: the cell (column, row) was tapped; the name entry opens.
    void pickShape(int column, int row);
    // Mode 6 or 8: back to the picker.
    void back();
    // "Change" in browse (prepareForReselectNode); in mode 7 it cancels.
    void toggleChange();
    // The return key with the typed name; true when accepted (mode 0 again).
    bool submitName(const std::string& name);
    void nameTooLong() { setHighMessage("Name is too long!!"); }

    // ---- Messages ----
    void ageMessages(float dt);

    // ---- OK ----
    // Writes the copy to icons.plist atomically (after adding the apps left out to their file)
    // and drops the text images of the names that left it. False (logged, and a message) when
    // a file could not be written; the copy is kept. After such a message a further failure
    // answers true: the organizer closes and the scene keeps the copy unsaved.
    bool commit();
    // Whether the last commit wrote the files.
    bool saved() const { return saved_; }
    bool saveFailed() const { return saveFailed_; }

private:
    void loadList();
    void writeBack();
    void writeBack(const std::string& nodeName, const std::vector<OrganizerEntry>& list);
    std::vector<OrganizerEntry> listOf(const std::string& nodeName) const;
    std::vector<OrganizerEntry> alphabeticalList() const;
    bool listHas(const std::vector<OrganizerEntry>& list, const OrganizerEntry& entry) const;
    bool listedElsewhere(const OrganizerEntry& entry) const;
    void putOnClipboard(bool isCut);
    bool pasteRefused();
    bool cutPasteKeepsTreeWhole() const;
    // Whether the candidate still reaches everything the copy reaches, but the leaving entry.
    bool keepsReach(const PlistDict& candidate, const std::optional<OrganizerEntry>& leaving) const;
    static void setList(PlistDict& catalogue, const std::string& nodeName,
                        const std::vector<OrganizerEntry>& list);
    void askHostToUninstall(const std::string& bundleIdentifier);
    bool deletable(const OrganizerEntry& entry, bool confirmed) const;
    bool deleteKeepsTreeWhole(const OrganizerEntry& entry) const;
    void refuseDelete(const OrganizerEntry& entry);
    // An app the host cannot uninstall leaves the catalogue only; the message says so.
    void leaveOut(const std::string& bundleIdentifier);
    void removeSelectedForDelete();
    void dropUninstalledApp(const std::string& bundleIdentifier);
    void forgetEntryIfListedNowhere(const OrganizerEntry& entry);
    bool nameRefused(const std::string& name);
    void addNode(const std::string& name);
    void renameNode(const std::string& oldName, const std::string& newName);
    void setMessage(const std::string& text);
    void setHighMessage(const std::string& text);
    Look modeLook(Button button) const;

    PlistDict catalogue_;
    Host& host_;
    Mode mode_ = kBrowse;
    std::string currentNode_ = "-";
    std::vector<std::string> nodeStack_;
    std::vector<OrganizerEntry> entries_;
    bool saved_ = false;
    bool saveFailed_ = false;  // a commit failed and said so
    int selectedIndex_ = 0;
    std::optional<OrganizerClipboard> clipboard_;
    std::optional<OrganizerEntry> movedEntry_;
    std::optional<OrganizerEntry> deletedEntry_;
    OrganizerMessage message_;
    OrganizerMessage highMessage_;
    int pickedShape_ = -1;
    std::string nodeBeingChanged_;
    // Text images whose names left the copy; removed only when the copy is written.
    std::set<std::pair<int, std::string>> textImagesToRemove_;
    // Apps deleted where the host cannot uninstall them; recorded (LeftOutApps) on commit.
    std::set<std::string> leftOut_;
    // Tells a late answer of the host's uninstall question that the organizer is gone.
    std::shared_ptr<AppsOrganizer*> self_;
};

}  // namespace lumora
