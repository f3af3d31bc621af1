#pragma once
// What the settings tab measures on a Linux desktop: the partition of the home directory, the
// user's music, pictures and videos (the XDG user directories) and the apps installed for the
// user with their data (desktop entries, Flatpak and Snap).
#include "host/Host.h"

namespace lumora {

// Directories that user-dirs.dirs turns off (set to the home directory itself) are left out,
// and a directory named twice is measured once.
StorageDirectories desktopStorageDirectories();

}  // namespace lumora
