/*
 * Keeps an editable list of the node on view, entries_, beside the whole catalogue copy it was
 * loaded from. Opening or closing a node reloads that list, while swap and paste change it and
 * then write it back into the copy. The mode decides which step may run next: swap lifts an entry
 * and later drops it, and paste is checked first and carried out when its animation ends. Before a
 * cut entry moves, the result is tried on a second copy to see that the root still reaches
 * everything. Only commit stores the outcome.
 */
#include "catalogue/AppsOrganizer.h"

#include <algorithm>

#include "base/Log.h"
#include "catalogue/CatalogueEdits.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueLayout.h"
#include "catalogue/CatalogueReach.h"
#include "catalogue/CatalogueReconciler.h"
#include "catalogue/LeftOutApps.h"
#include "fonts/TextImageCache.h"
#include "host/Host.h"

namespace lumora {

using namespace catalogue;

AppsOrganizer::AppsOrganizer(PlistDict catalogue, Host& host)
    : catalogue_(std::move(catalogue)), host_(host), self_(std::make_shared<AppsOrganizer*>(this)) {
    openNode(kRootNode, false);
}

AppsOrganizer::~AppsOrganizer() = default;

// ---- State ----

void AppsOrganizer::select(int index) {
    // The lifted entry is missing from the list during a swap, so the place after the last entry
    // is valid too: 3 remaining entries allow 0 to 3, otherwise 0 to 2. An empty list gives -1
    // here, which the max below raises to 0 to keep the clamp's bounds in order.
    const int last = int(entries_.size()) - (mode_ == kSwap ? 0 : 1);
    selectedIndex_ = std::clamp(index, 0, std::max(last, 0));
}

int AppsOrganizer::shapeOf(const std::string& nodeName) const {
    if (nodeName == kRootNode) return kRootNodeIdentifier;
    return int(CatalogueEdits::nodeIdentifierOf(catalogue_, nodeName));
}

std::string AppsOrganizer::displayName(const OrganizerEntry& entry) const {
    if (entry.isNode) return entry.name;
    std::optional<HostApp> app = host_.applicationWithDisplayIdentifier(entry.name);
    return app ? app->displayName : entry.name;
}

// The same app may be listed in several nodes, so the source node has to match as well as the
// entry.
bool AppsOrganizer::isCutFromHere(const OrganizerEntry& entry) const {
    return clipboard_ && clipboard_->isCut && clipboard_->sourceNode == currentNode_ &&
           clipboard_->entry == entry;
}

AppsOrganizer::Look AppsOrganizer::look(Button button) const {
    if (mode_ != kBrowse && mode_ != kEdit) return modeLook(button);
    const bool empty = entries_.empty();
    switch (button) {
        case kSwapButton:
            // A swap needs a second entry to move past, and "All" is a computed list with no order
            // of its own to store.
            return entries_.size() < 2 || showsAll() ? kUnavailable : kNormal;
        case kChangeButton:
            return empty ? kUnavailable : kNormal;
        case kEditButton:
            if (showsAll()) return kUnavailable;
            return mode_ == kEdit ? kPressed : kNormal;
        case kNewButton:
            return showsAll() ? kUnavailable : kNormal;
        case kCutButton:
        case kCopyButton:
        case kDeleteButton:
            return empty ? kUnavailable : kNormal;
        case kPasteButton:
            return clipboard_ ? kNormal : kUnavailable;
        default:
            return kNormal;
    }
}

// While a mode other than browse and edit runs, only its own button is lit; the rest of the
// main buttons cannot be used.
AppsOrganizer::Look AppsOrganizer::modeLook(Button button) const {
    // Indexed by the mode's number, so the order must follow the Mode enum: mode 4, kDelete, gives
    // kDeleteButton. The slots for browse and edit are only placeholders, as look() answers those
    // modes itself.
    static constexpr Button kOwnButton[] = {kOKButton,    kSwapButton,   kEditButton,
                                            kPasteButton, kDeleteButton, kNewButton,
                                            kNewButton,   kChangeButton, kChangeButton};
    if (button == kOwnButton[mode_]) return kPressed;
    if (button == kBackButton) return kNormal;
    return kUnavailable;
}

// ---- Lists ----

std::vector<OrganizerEntry> AppsOrganizer::listOf(const std::string& nodeName) const {
    // An entry without a name gets an empty one, and an entry without the node flag counts as an
    // app.
    std::vector<OrganizerEntry> list;
    for (const PlistValue& entry : CatalogueEdits::entriesOf(catalogue_, nodeName)) {
        const PlistValue* isNode = entry.find(kIsNodeKey);
        const PlistValue* name = entry.find(kNameKey);
        list.push_back({name ? name->asString() : std::string(), isNode && isNode->asBool()});
    }
    return list;
}

std::vector<OrganizerEntry> AppsOrganizer::alphabeticalList() const {
    std::vector<OrganizerEntry> list;
    for (const auto& [nodeName, node] : catalogue_) {
        for (const OrganizerEntry& entry : listOf(nodeName)) {
            // An app listed in two nodes appears once. The comparison includes the node flag, so a
            // node and an app with equal names both stay.
            if (!listHas(list, entry)) list.push_back(entry);
        }
    }
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
        return CatalogueReconciler::compareCaseInsensitive(displayName(a), displayName(b)) < 0;
    });
    return list;
}

bool AppsOrganizer::listHas(const std::vector<OrganizerEntry>& list,
                            const OrganizerEntry& entry) const {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// Whether a node other than the one on view (and, for a node, other than itself) lists it.
bool AppsOrganizer::listedElsewhere(const OrganizerEntry& entry) const {
    return std::any_of(catalogue_.begin(), catalogue_.end(), [&](const auto& node) {
        if (node.first == currentNode_ || (entry.isNode && node.first == entry.name)) return false;
        return listHas(listOf(node.first), entry);
    });
}

// Replaces entries_ from the catalogue copy, so changes not yet written back are lost.
void AppsOrganizer::loadList() {
    entries_ = showsAll() ? alphabeticalList() : listOf(currentNode_);
}

void AppsOrganizer::writeBack() {
    // "All" is not a node of the catalogue; writing it back would create one under that name.
    if (!showsAll()) writeBack(currentNode_, entries_);
}

void AppsOrganizer::writeBack(const std::string& nodeName,
                              const std::vector<OrganizerEntry>& list) {
    setList(catalogue_, nodeName, list);
}

void AppsOrganizer::setList(PlistDict& catalogue, const std::string& nodeName,
                            const std::vector<OrganizerEntry>& list) {
    PlistArray array;
    for (const OrganizerEntry& entry : list)
        array.push_back(entryDictionary(entry.name, entry.isNode));
    // The node is rebuilt whole, so its identifier, which is also its shape, has to be carried
    // over from the old one.
    catalogue[nodeName] =
        nodeDictionary(CatalogueEdits::nodeIdentifierOf(catalogue, nodeName), std::move(array));
}

// Compares what the root reaches before and after; newly reached items do no harm. If A, B and C
// are reached now and the candidate reaches A and B, it fails, unless C is the entry that is
// leaving.
bool AppsOrganizer::keepsReach(const PlistDict& candidate,
                               const std::optional<OrganizerEntry>& leaving) const {
    CatalogueReach::Reached expected = CatalogueReach::reachable(catalogue_);
    const CatalogueReach::Reached reached = CatalogueReach::reachable(candidate);
    if (leaving) expected.erase({leaving->isNode, leaving->name});
    return std::includes(reached.begin(), reached.end(), expected.begin(), expected.end());
}

// ---- Browse ----

void AppsOrganizer::openNode(const std::string& nodeName, bool animated) {
    // Pushed before currentNode_ changes. An unanimated opening records no way back.
    if (animated) nodeStack_.push_back(currentNode_);
    selectedIndex_ = 0;
    currentNode_ = nodeName;
    loadList();
    // The root and "All" start a fresh path, dropping even the node just pushed. A node opened
    // from "All" leaves "All" on the stack, so going back returns there.
    if (nodeName == kRootNode || nodeName == kAllNode) nodeStack_.clear();
}

bool AppsOrganizer::closeNode() {
    if (isRoot() || showsAll() || nodeStack_.empty()) return false;
    // Taken before currentNode_ is overwritten, so the parent's list can select the node just
    // left; if it is no longer listed there, the first entry is selected.
    const OrganizerEntry closed{currentNode_, true};
    currentNode_ = nodeStack_.back();
    nodeStack_.pop_back();
    loadList();
    auto found = std::find(entries_.begin(), entries_.end(), closed);
    selectedIndex_ = found == entries_.end() ? 0 : int(found - entries_.begin());
    return true;
}

bool AppsOrganizer::openSelected() {
    if (selectedIndex_ < 0 || selectedIndex_ >= int(entries_.size())) {
        log("Error: Selected icon is out of bounds");
        return false;
    }
    // A copy, because openNode replaces entries_ and still reads the name afterwards; a reference
    // into the list would dangle.
    const OrganizerEntry entry = entries_[size_t(selectedIndex_)];
    if (!entry.isNode) return false;
    openNode(entry.name, true);
    return true;
}

// ---- Swap and clipboard ----

void AppsOrganizer::toggleSwap() {
    if (mode_ == kSwap) {
        // The end of the list is allowed: lifting A from A, B, C leaves B, C, and dropping it at 2
        // gives B, C, A.
        const int at = std::clamp(selectedIndex_, 0, int(entries_.size()));
        if (movedEntry_) entries_.insert(entries_.begin() + at, *movedEntry_);
        movedEntry_.reset();
        writeBack();
        mode_ = kBrowse;
        return;
    }
    if (mode_ != kBrowse || look(kSwapButton) == kUnavailable) return;
    select(selectedIndex_);
    // Until the entry is dropped, the catalogue copy still lists it at its old place; only
    // entries_ lacks it.
    movedEntry_ = entries_[size_t(selectedIndex_)];
    entries_.erase(entries_.begin() + selectedIndex_);
    mode_ = kSwap;
}

void AppsOrganizer::toggleEdit() {
    if (mode_ == kEdit) {
        mode_ = kBrowse;
    } else if (mode_ == kBrowse && !showsAll()) {
        mode_ = kEdit;
    }
}

// Even a cut leaves the lists alone; the entry goes from its source only in finishPaste. A second
// cut or copy replaces the first.
void AppsOrganizer::putOnClipboard(bool isCut) {
    if (mode_ != kEdit || entries_.empty()) return;
    select(selectedIndex_);
    clipboard_ = OrganizerClipboard{currentNode_, entries_[size_t(selectedIndex_)], isCut};
    mode_ = kBrowse;
}

// ---- Paste ----

bool AppsOrganizer::beginPaste() {
    if (!clipboard_) {
        log("Error: Attempting to paste without item on clipboard");
        mode_ = kBrowse;
        return false;
    }
    // A refusal keeps the clipboard, so the user can try another node.
    if (pasteRefused()) {
        mode_ = kBrowse;
        return false;
    }
    mode_ = kPaste;
    return true;
}

// A node pasted into itself or below itself would hang off its own subtree: a cut would lose
// it from the tree and even a copy would make the tree endless.
bool AppsOrganizer::pasteRefused() {
    const OrganizerEntry& entry = clipboard_->entry;
    // Also stops a cut from being pasted back into its source. finishPaste relies on this: it
    // writes the source list last, which would overwrite the pasted list if both were the same
    // node.
    if (listHas(entries_, entry)) {
        setMessage(entry.isNode ? "Can't paste! Node already exists here!"
                                : "Can't paste! App already exists here!");
        return true;
    }
    if (entry.isNode && CatalogueReach::nodeIsWithin(catalogue_, currentNode_, entry.name)) {
        setMessage("Can't paste! Node can't go inside itself!");
        return true;
    }
    if (clipboard_->isCut && !cutPasteKeepsTreeWhole()) {
        setMessage("Can't paste! Items would be lost!");
        return true;
    }
    return false;
}

// A cut entry moved into a node the root does not reach (one opened from "All") would leave
// the tree with everything below it.
bool AppsOrganizer::cutPasteKeepsTreeWhole() const {
    // The move is tried on a copy. The entry goes to the end of the list, as its position has no
    // bearing on what can be reached.
    PlistDict candidate = catalogue_;
    std::vector<OrganizerEntry> here = entries_;
    here.push_back(clipboard_->entry);
    std::vector<OrganizerEntry> source = listOf(clipboard_->sourceNode);
    std::erase(source, clipboard_->entry);
    setList(candidate, clipboard_->sourceNode, source);
    setList(candidate, currentNode_, here);
    return keepsReach(candidate, std::nullopt);
}

void AppsOrganizer::finishPaste() {
    if (mode_ != kPaste || !clipboard_) return;
    const OrganizerClipboard clip = *clipboard_;
    // Read afresh, since the source may have changed after the cut or copy. If it no longer lists
    // the entry, nothing is pasted, but the clipboard is still emptied.
    std::vector<OrganizerEntry> source = listOf(clip.sourceNode);
    auto found = std::find(source.begin(), source.end(), clip.entry);
    if (found == source.end()) {
        log("Error: Unable to find node to paste");
    } else {
        const int at = std::clamp(selectedIndex_, 0, int(entries_.size()));
        entries_.insert(entries_.begin() + at, clip.entry);
        writeBack();
        if (clip.isCut) {
            source.erase(found);
            // The iterator points into the local source list, so the write-back of the node on
            // view above did not disturb it.
            writeBack(clip.sourceNode, source);
        }
    }
    clipboard_.reset();
    mode_ = kBrowse;
}

// ---- Messages ----

void AppsOrganizer::setMessage(const std::string& text) {
    // Replaces any message still shown and restarts its lifetime.
    message_ = {text, 0};
}

void AppsOrganizer::setHighMessage(const std::string& text) {
    highMessage_ = {text, 0};
}

void AppsOrganizer::ageMessages(float dt) {
    for (OrganizerMessage* line : {&message_, &highMessage_}) {
        if (line->text.empty()) continue;
        line->age += dt;
        // A message goes only once it is past its lifetime: in steps of 0.5 seconds it is still
        // shown at 4.0 and cleared by the ninth step.
        if (line->age > kMessageLifetime) *line = {};
    }
}

// ---- OK ----

bool AppsOrganizer::commit() {
    // The organizer stays open with every edit kept, so the user may try again. The apps left
    // out are stored first: a catalogue written without them must not get them back at load.
    saved_ = (leftOut_.empty() || LeftOutApps::add(leftOut_)) && CatalogueFile::write(catalogue_);
    if (!saved_) {
        // True here means the organizer may close, not that anything was stored; saved() tells the
        // two apart.
        if (saveFailed_) return true;
        saveFailed_ = true;
        setMessage("Can't save! Changes are kept here!");
        return false;
    }
    // Reached only after a successful write. Each queued name is checked against the final
    // catalogue, as a name that left may have come back since, for example when a new node took
    // it, and its image is then still needed.
    for (const auto& [type, key] : textImagesToRemove_) {
        const bool stillListed = type == TextImageCache::Nodes
                                     ? catalogue_.contains(key)
                                     : CatalogueEdits::containsApp(catalogue_, key);
        if (!stillListed) TextImageCache::remove(TextImageCache::Type(type), key);
    }
    textImagesToRemove_.clear();
    leftOut_.clear();
    return true;
}

}  // namespace lumora
