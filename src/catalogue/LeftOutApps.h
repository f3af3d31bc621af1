#pragma once
// The apps the user took out of the catalogue where the host cannot uninstall them (desktop
// entries belong to the system's package manager): leftOutApps.plist in the user data
// directory, an array of bundle identifiers. Reconciliation does not add them back while they
// stay installed, so a delete in the organizer outlasts the next load; once one is uninstalled
// it is forgotten, so that installing it again brings it back as any new app.
#include <set>
#include <string>
#include <vector>

namespace lumora {

class LeftOutApps {
public:
    static std::string path();
    // Empty when the file is missing or unreadable; entries that are not strings are skipped.
    static std::set<std::string> read();
    // Adds the identifiers to those stored; false (logged) when the file could not be written.
    static bool add(const std::set<std::string>& bundleIdentifiers);
    // Forgets the stored identifiers missing from `installed` and answers those that remain.
    // The file is rewritten only when one was forgotten; a failed write is logged, and the
    // next reconciliation tries again.
    static std::set<std::string> forgetUninstalled(const std::vector<std::string>& installed);

private:
    static bool write(const std::set<std::string>& bundleIdentifiers);
};

}  // namespace lumora
