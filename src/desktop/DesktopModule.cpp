/*
 * Builds the host behind an unmangled, exported name, so that a lookup by string finds it.
 */
#include "desktop/DesktopModule.h"

extern "C" __attribute__((visibility("default"))) lumora::SessionHost* lumora_desktop_host_create(
    const lumora::DesktopHostOptions& options) {
    return new lumora::DesktopHost(options);
}
