#pragma once
// The desktop host as the module liblumora-desktop.so: the executable opens it when the desktop
// is asked for and calls its one entry; everything else of lumora the module takes from the
// executable. A build tree has the module beside the executable, an installation in
// <prefix>/lib/lumora.
#include "desktop/DesktopHost.h"

namespace lumora {

inline constexpr const char* kDesktopModuleFile = "liblumora-desktop.so";
inline constexpr const char* kDesktopModuleEntry = "lumora_desktop_host_create";
using DesktopHostCreate = SessionHost* (*)(const DesktopHostOptions& options);

}  // namespace lumora

// A new desktop host, owned by the caller.
extern "C" lumora::SessionHost* lumora_desktop_host_create(
    const lumora::DesktopHostOptions& options);
