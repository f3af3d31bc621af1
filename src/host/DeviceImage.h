#pragma once
// Finding and preparing the device image a DeviceHost serves.
#include <optional>
#include <string>

namespace lumora {

// Whether the directory is laid out like a device image: it holds Applications/ or
// var/mobile/Applications/.
bool isDeviceImage(const std::string& root);

// The working copy of the bundled demo image under the data directory ("devices/demo"). The
// first use copies the image into a temporary folder beside it and renames that into place,
// so an interrupted copy is never taken for the image; temporary folders left by an earlier
// interrupted copy are removed. Absent (and logged) when the copy cannot be made.
std::optional<std::string> prepareDemoCopy(const std::string& bundledImage,
                                           const std::string& dataDirectory);

}  // namespace lumora
