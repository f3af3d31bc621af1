#pragma once
// dock.plist in the user data directory: which of the eight fixed shortcuts the dock shows
// (a dictionary of booleans; a missing key counts as false), and the dock built from it.
//
// The store answers plain entries; the controller keeps the dictionary as `_dockDictionary` and
// makes the drawing items of `_arrayOfDockItems` from the entries.
#include <map>
#include <string>
#include <vector>

#include "base/PropertyList.h"
#include "host/Host.h"

namespace lumora {

// What the run identifiers depend on besides the key.
struct DockRunContext {
    std::string packageManagerIdentifier;
    std::string deviceModel;  // "iPod touch" has FaceTime in place of the phone
    // The host's own programs by shortcut key (the desktop's defaults); the rest open the
    // device's fixed apps.
    std::map<std::string, HostShortcut> hostShortcuts;
};

// One item of the dock as the store decides it: which model, which app it opens, and the
// further pieces drawn with it at the same place (the package manager's two lids).
struct DockEntry {
    static constexpr int kFillerNumber = -1;  // pads a short dock; draws and opens nothing
    static constexpr const char* kPieceIdentifier = "---";

    int dockItemNumber = kFillerNumber;
    std::string runIdentifier;      // ignored for fillers
    std::vector<int> pieceNumbers;  // in chain order, each piece owning the next
    std::string address;            // a web address the app opens; empty: the app alone
    // Set where the host has no program for the shortcut: it is drawn dimmed and a tap shows
    // this text.
    std::string missing;

    bool operator==(const DockEntry&) const = default;
};

// A freshly built dock with its ring at rest; the controller stores every field.
struct LoadedDock {
    PlistDict dockDictionary;
    std::vector<DockEntry> dockEntries;
    float dockOrbitRotation = 2.199113f;  // 0.7 pi
    float dockOrbitVelocity = 0;
    int dockItemOffset = 0;
};

class DockStore {
public:
    static constexpr const char* kFileName = "dock.plist";
    // A dock is padded with fillers up to this many items.
    static constexpr size_t kMinimumItemCount = 3;

    // The shortcut keys in dock order.
    static const std::vector<std::string>& keys();
    static std::string dockPlistPath();
    static PlistDict defaultDockDictionary();  // every key true
    // Writes the defaults; logs "Error writing dock.plist" and answers false on failure.
    static bool createDockPlist();
    // The file as read; when it is missing, unparsable or not a dictionary it is replaced by
    // the defaults and read again. Empty when even that fails.
    static PlistDict readDockDictionary();

    // Whether a key is switched on: booleans, numbers and strings by their boolean value.
    static bool isEnabled(const PlistDict& dockDictionary, const std::string& key);
    static int dockItemNumberForKey(const std::string& key);
    static std::string runIdentifierForKey(const std::string& key, const DockRunContext& context);
    // The entries of the enabled keys in dock order, the package manager with its two pieces,
    // padded with fillers to kMinimumItemCount. No file work.
    static std::vector<DockEntry> dockEntriesFromDictionary(const PlistDict& dockDictionary,
                                                            const DockRunContext& context);
    // The package manager from Settings, the device model and the host's own shortcuts from
    // the host (none: not an iPod, the fixed apps).
    static DockRunContext runContext(const Host* host);

    // Reads (creating when needed) and builds the dock: at start-up and whenever the dock
    // chooser changed the file (reloadDockItems). Both answer the ring at rest.
    static LoadedDock loadDockItems(const Host* host);
    static LoadedDock reloadDockItems(const Host* host) { return loadDockItems(host); }
};

}  // namespace lumora
