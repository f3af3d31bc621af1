#pragma once
// The apps the user took out of the catalogue where the host cannot uninstall them (desktop
// entries belong to the system's package manager): leftOutApps.plist in the user data
// directory, an array of bundle identifiers. Reconciliation does not add them back while they
// stay installed, so a delete in the organizer outlasts the next load; once one is uninstalled
// it is forgotten, so that installing it again brings it back as any new app.
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lumora {

class LeftOutApps {
public:
    static std::string path();
    // Empty when the file is missing or unreadable; entries that are not strings are skipped.
    static std::set<std::string> read();
    // As read, but absent when the file exists and cannot be used: it is then moved aside as
    // "leftOutApps.plist.broken-<date>" (logged), and which apps were left out is unknown.
    static std::optional<std::set<std::string>> readOrKeepBroken();
    // Adds the identifiers to those stored; false (logged) when the file could not be written.
    static bool add(const std::set<std::string>& bundleIdentifiers);
    // Forgets the stored identifiers missing from `installed` and answers those that remain.
    // The file is rewritten only when one was forgotten; a failed write is logged, and the
    // next reconciliation tries again. When the file could not be used (see
    // readOrKeepBroken), every app installed now counts as left out until the process ends:
    // what the user took out does not come back for good from a damaged file.
    static std::set<std::string> forgetUninstalled(const std::vector<std::string>& installed);

private:
    static bool write(const std::set<std::string>& bundleIdentifiers);
    // The file found broken this run and the apps installed then.
    static std::pair<std::string, std::set<std::string>>& unknownThisRun();
};

}  // namespace lumora
