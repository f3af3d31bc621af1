#pragma once
// The apps the user took out of the catalogue where the host cannot uninstall them (desktop
// entries belong to the system's package manager): leftOutApps.plist in the user data
// directory, an array of bundle identifiers. Reconciliation does not add them back while they
// stay installed, so a delete in the organizer outlasts the next load.
#include <set>
#include <string>

namespace lumora {

class LeftOutApps {
public:
    static std::string path();
    // Empty when the file is missing or unreadable; entries that are not strings are skipped.
    static std::set<std::string> read();
    // Adds the identifiers to those stored; false (logged) when the file could not be written.
    static bool add(const std::set<std::string>& bundleIdentifiers);
};

}  // namespace lumora
