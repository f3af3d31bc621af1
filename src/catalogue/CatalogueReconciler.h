#pragma once
// Brings a stored catalogue in line with the installed apps: apps no longer installed leave
// every node, apps installed meanwhile are appended to "Unsorted" (but for those the user left
// out, LeftOutApps, which forgets the ones no longer installed). Identifiers are matched
// without regard to letter case; text images follow the apps in and out.
#include <string>

#include "host/Host.h"

namespace lumora {

class CatalogueReconciler {
public:
    explicit CatalogueReconciler(const Host& host);

    // Answers whether the catalogue changed.
    bool reconcile(PlistDict& catalogue) const;

    // ASCII case-insensitive three-way comparison (bundle identifiers are ASCII).
    static int compareCaseInsensitive(const std::string& a, const std::string& b);

private:
    // Skips hidden apps and SpringBoard; answers whether the app was added.
    bool addInstalledApp(PlistDict& catalogue, const std::string& bundleIdentifier) const;
    static void removeCataloguedApps(PlistDict& catalogue,
                                     const std::vector<std::string>& bundleIdentifiers);

    const Host& host_;
};

}  // namespace lumora
