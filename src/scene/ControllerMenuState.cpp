// The organizer's, the dock chooser's and the region menu's fields in the controller's state
// dump.
#include "menus/AppsMenu.h"
#include "menus/DockMenu.h"
#include "menus/RegionMenu.h"
#include "scene/LumoraViewController.h"

namespace lumora {
namespace {

PlistValue describeEntry(const OrganizerEntry& entry) {
    return PlistValue(PlistDict{{"isNode", entry.isNode}, {"name", entry.name}});
}

// Keeps the vector's order, so entry 0 becomes element 0 of the array; an empty vector gives an
// empty array, not a missing value.
PlistValue describeEntries(const std::vector<OrganizerEntry>& entries) {
    PlistArray array;
    for (const OrganizerEntry& entry : entries) array.push_back(describeEntry(entry));
    return PlistValue(std::move(array));
}

// Most fields come from the organizer behind the menu, but the selection offset is read from the
// menu itself. Two keys are conditional, so a reader of the dump must allow for their absence.
PlistValue describeOrganizer(const AppsMenu& menu) {
    const AppsOrganizer& o = menu.organizer();
    PlistDict d;
    d["_mode"] = int(o.mode());
    d["_currentNode"] = o.currentNode();
    PlistArray stack;
    for (const std::string& node : o.nodeStack()) stack.emplace_back(node);
    d["_nodeStack"] = std::move(stack);
    d["_selectedIconNum"] = o.selectedIndex();
    d["_currentSelectionOffset"] = double(menu.currentSelectionOffset());
    d["_currentSubNodesAndIcons"] = describeEntries(o.entries());
    // With nothing on the clipboard the key is left out altogether, rather than written as false
    // or an empty dictionary.
    if (const auto& clip = o.clipboard()) {
        d["_copiedNodeOrIcon"] = PlistDict{{"sourceNode", clip->sourceNode},
                                           {"name", clip->entry.name},
                                           {"isNode", clip->entry.isNode},
                                           {"isCut", clip->isCut}};
    }
    d["_message"] = o.message().text;
    d["_highMessage"] = o.highMessage().text;
    // The private copy's record of the node under view (the "All" list has none).
    if (auto node = o.catalogue().find(o.currentNode()); node != o.catalogue().end()) {
        d["_subNodeDictionaryCurrentNode"] = node->second;
    }
    return PlistValue(std::move(d));
}

// An absent message becomes an empty string, so the key is present either way, but the dump can't
// tell "no message" from a message whose text is empty.
PlistValue messageText(const std::optional<RegionChoice::Message>& message) {
    return PlistValue(message ? message->text : std::string());
}

PlistValue describeRegionMenu(const RegionMenu& menu) {
    PlistDict d;
    d["_mode"] = menu.mode();
    d["_regionDictionary"] = menu.choice().region();
    d["_fadeIn"] = int(menu.fadeIn());
    d["_fadeOut"] = int(menu.fadeOut());
    d["_currentFade"] = double(menu.currentFade());
    d["_message"] = messageText(menu.choice().message());
    d["_highMessage"] = messageText(menu.choice().highMessage());
    d["_isSearching"] = menu.choice().searching();
    // Typing is derived from the presence of a text input, the same test by which keyPressed
    // leaves keys to the region menu.
    d["_isTyping"] = menu.textInput() != nullptr;
    d["userInputText"] = menu.userInputText();
    d["foundLocationText"] = menu.foundLocationText().text;
    d["woeidText"] = menu.text(RegionMenu::kWOEIDCaption).text;
    return PlistValue(std::move(d));
}

}  // namespace

// The transparencies come from the controller's fade table, not from the menu objects, so they are
// written even when a menu is closed. With only the organizer open, _appsMenu is a dictionary
// while _dockMenu and _regionMenu are false, yet all three transparencies appear. A menu that is
// fading out is still described in full, because advanceMenuFades closes it only when the fade
// finishes.
void LumoraViewController::dumpOrganizerAndDockChooser(PlistDict& s) const {
    s["_menuAppsTransparency"] = double(menuFade(MenuMode::AppsOrganizer).transparency);
    s["_menuDockTransparency"] = double(menuFade(MenuMode::DockChooser).transparency);
    const AppsMenu* organizer = appsMenu();
    s["_appsMenu"] = organizer ? describeOrganizer(*organizer) : PlistValue(false);
    const DockMenu* chooser = dockMenu();
    s["_dockMenu"] =
        chooser ? PlistValue(PlistDict{{"_dockDictionary", chooser->choice().dockDictionary()}})
                : PlistValue(false);
    s["_menuRegionTransparency"] = double(menuFade(MenuMode::RegionMenu).transparency);
    const RegionMenu* region = regionMenu();
    s["_regionMenu"] = region ? describeRegionMenu(*region) : PlistValue(false);
}

}  // namespace lumora
