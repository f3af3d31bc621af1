/*
 * Turns the stored on/off settings of the dock into the entries to draw. A load first reads the
 * dictionary, putting defaults on disk when it is unusable, then gathers a run context from
 * Settings and the host, and combines the two into entries. One constant table supplies the keys,
 * their order and the item numbers to all these steps. Building entries works on its arguments and
 * constants alone, so the disk matters only while reading or creating the file.
 */
#include "catalogue/DockStore.h"

#include <array>
#include <cctype>
#include <iterator>
#include <memory>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/Settings.h"
#include "catalogue/DockGeneration.h"

namespace lumora {
namespace {

struct Shortcut {
    const char* key;
    int dockItemNumber;
    const char* bundleIdentifier;  // empty where it depends on the generation, device or settings
};

// In dock order.
constexpr std::array<Shortcut, 8> kShortcuts{{
    {"Facebook", 4, "com.facebook.Facebook"},
    {"Cydia", 0, ""},
    {"Settings", 8, "com.apple.Preferences"},
    {"Music", 5, ""},
    {"Safari", 7, "com.apple.mobilesafari"},
    {"Phone", 6, ""},
    {"Email", 3, "com.apple.mobilemail"},
    {"Twitter", 9, "com.atebits.Tweetie2"},
}};

// The package manager's model is followed by its two lid pieces, each owning the next.
constexpr int kPackageManagerPieces[] = {2, 1};

// Matches the key exactly, letter case included. The pointer leads into the constant table, so it
// stays valid; an unknown key gives null, which callers must check.
const Shortcut* shortcutForKey(const std::string& key) {
    for (const Shortcut& shortcut : kShortcuts) {
        if (key == shortcut.key) return &shortcut;
    }
    return nullptr;
}

// A text's boolean value as the platform reads one: after blanks, a sign and leading zeros,
// "Y", "y", "T", "t" or a digit 1-9 mean true.
bool boolValueOfText(const std::string& text) {
    // Only the first character left after the skipping decides: " -01" skips the blank, the sign
    // and the zero and is true by its "1", while "No" stops at "N" and is false.
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    // Text used up by the skipping, such as "", "+" or "000", is false; this also guards the index
    // below.
    if (i == text.size()) return false;
    const char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::optional<PlistDict> readDictionaryAt(const std::string& path) {
    std::optional<PlistValue> value = readPlistFile(path);
    if (!value || !value->isDict()) return std::nullopt;
    return value->dict();
}

}  // namespace

const std::vector<std::string>& DockStore::keys() {
    // Built once on the first call, so the returned reference stays valid for later callers.
    static const std::vector<std::string> inDockOrder = [] {
        std::vector<std::string> keys;
        for (const Shortcut& shortcut : kShortcuts) keys.emplace_back(shortcut.key);
        return keys;
    }();
    return inDockOrder;
}

std::string DockStore::dockPlistPath() {
    return Paths::dataPath(kFileName);
}

PlistDict DockStore::defaultDockDictionary() {
    PlistDict defaults;
    for (const std::string& key : keys()) defaults[key] = true;
    return defaults;
}

bool DockStore::createDockPlist() {
    if (writePlistFile(dockPlistPath(), defaultDockDictionary())) return true;
    log("Error writing dock.plist");
    return false;
}

PlistDict DockStore::readDockDictionary() {
    const std::string path = dockPlistPath();
    if (auto dictionary = readDictionaryAt(path)) return *dictionary;
    // A file that exists at this point was unparsable or not a dictionary. It has to be moved
    // before createDockPlist writes to the same path.
    if (fileExists(path)) {
        std::optional<std::string> kept = keepBrokenFile(path);
        log("dock.plist could not be used; %s%s",
            kept ? "it is kept as " : "it could not be moved aside", kept ? kept->c_str() : "");
    }
    createDockPlist();
    // The reread shows whether the defaults arrived. If not, the empty dictionary switches every
    // key off and the dock becomes three fillers.
    return readDictionaryAt(path).value_or(PlistDict{});
}

bool DockStore::isEnabled(const PlistDict& dockDictionary, const std::string& key) {
    auto entry = dockDictionary.find(key);
    if (entry == dockDictionary.end()) return false;
    const PlistValue& value = entry->second;
    if (value.isString()) return boolValueOfText(value.asString());
    return value.asBool(false);
}

int DockStore::dockItemNumberForKey(const std::string& key) {
    const Shortcut* shortcut = shortcutForKey(key);
    return shortcut ? shortcut->dockItemNumber : DockEntry::kFillerNumber;
}

std::string DockStore::runIdentifierForKey(const std::string& key, const DockRunContext& context) {
    // These three keys have an empty identifier in the table, so they must be answered before the
    // lookup.
    if (key == "Cydia") return context.packageManagerIdentifier;
    if (key == "Phone") return dock_generation::phoneIdentifier(context.deviceModel);
    if (key == "Music") return dock_generation::musicIdentifier();
    const Shortcut* shortcut = shortcutForKey(key);
    return shortcut ? shortcut->bundleIdentifier : "";
}

std::vector<DockEntry> DockStore::dockEntriesFromDictionary(const PlistDict& dockDictionary,
                                                            const DockRunContext& context) {
    std::vector<DockEntry> entries;
    for (const Shortcut& shortcut : kShortcuts) {
        // Walking the table rather than the dictionary fixes the order and ignores unknown keys.
        if (!isEnabled(dockDictionary, shortcut.key)) continue;
        DockEntry entry;
        entry.dockItemNumber = shortcut.dockItemNumber;
        entry.runIdentifier = runIdentifierForKey(shortcut.key, context);
        if (auto own = context.hostShortcuts.find(shortcut.key);
            own != context.hostShortcuts.end()) {
            // The host's shortcut replaces the identifier set above, even with an empty one.
            entry.runIdentifier = own->second.runIdentifier;
            entry.address = own->second.address;
            entry.missing = own->second.missing;
        }
        // The key is a plain char pointer; without the std::string, == would compare addresses,
        // not text.
        if (std::string(shortcut.key) == "Cydia") {
            entry.pieceNumbers.assign(std::begin(kPackageManagerPieces),
                                      std::end(kPackageManagerPieces));
        }
        entries.push_back(std::move(entry));
    }
    while (entries.size() < kMinimumItemCount) entries.push_back(DockEntry{});
    // One enabled key gives one entry and two fillers; three or more get no filler.
    return entries;
}

DockRunContext DockStore::runContext(const Host* host) {
    DockRunContext context;
    context.packageManagerIdentifier = Settings::string(settings::kPackageManagerIdentifier);
    // Without a host the model stays empty, so "Phone" opens the phone app.
    if (!host) return context;
    context.deviceModel = host->deviceState().model;
    for (const std::string& key : keys()) {
        if (auto own = host->dockShortcut(key)) context.hostShortcuts[key] = *own;
    }
    return context;
}

LoadedDock DockStore::loadDockItems(const Host* host) {
    LoadedDock dock;
    dock.dockDictionary = readDockDictionary();
    dock.dockEntries = dockEntriesFromDictionary(dock.dockDictionary, runContext(host));
    return dock;
}

}  // namespace lumora
