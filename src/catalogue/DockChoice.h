#pragma once
// The dock chooser's own copy of the dock settings: which of the eight shortcuts are ticked.
// Nothing reaches dock.plist before commit(); the chooser's drawing lives in menus/DockMenu.
#include <string>

#include "base/PropertyList.h"

namespace lumora {

class DockChoice {
public:
    explicit DockChoice(PlistDict dockDictionary) : dockDictionary_(std::move(dockDictionary)) {}

    // A missing key counts as off; flipping it stores on.
    bool isTicked(const std::string& key) const;
    void flip(const std::string& key);
    const PlistDict& dockDictionary() const { return dockDictionary_; }

    // Writes the copy whole and atomically to dock.plist; on failure logs
    // "Error writing dock.plist" and answers false (the file keeps its old contents).
    bool commit() const;

private:
    PlistDict dockDictionary_;
};

}  // namespace lumora
