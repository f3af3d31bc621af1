#pragma once
// Writes a store app into a device image the way the phone lays one out:
// var/mobile/Applications/<uuid>/<Name>.app/{Info.plist, Icon.png} and, with a genre,
// var/mobile/Applications/<uuid>/iTunesMetadata.plist.
#include <string>

#include "host/DeviceHost.h"

namespace lumora {

class StoreAppWriter {
public:
    // False when the spec is unusable, the container exists already or a write failed (a
    // partly written container is removed again).
    static bool write(const std::string& imageRoot, const StoreAppSpec& spec);

    // Removes the hidden staging folders (".<container>.installing") that installs killed
    // part-way left in the applications folder; answers how many went. Only folders named as
    // write names them are touched, never through a link.
    static size_t removeStaleStaging(const std::string& applicationsFolder);

    // A stable container name for the identifier, shaped like a UUID.
    static std::string containerName(const std::string& bundleIdentifier);
    // The bundle directory name: the display name reduced to safe characters, plus ".app".
    static std::string bundleDirectoryName(const std::string& displayName);
    // An icon in a colour taken from the identifier, showing the name's first letter (when
    // the resource font is at hand).
    static Image generatedIcon(const std::string& bundleIdentifier, const std::string& displayName);
};

}  // namespace lumora
