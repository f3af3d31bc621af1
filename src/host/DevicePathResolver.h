#pragma once
// Maps the phone's absolute paths ("/Applications/Chess.app/Info.plist",
// "/private/var/mobile/Applications/<uuid>/Chess.app/../iTunesMetadata.plist") to files of a
// device image directory, refusing any path that would leave the image.
#include <filesystem>
#include <optional>
#include <string>

namespace lumora {

class DevicePathResolver {
public:
    explicit DevicePathResolver(std::string imageRoot);

    // The file of the image for an absolute device path; absent for relative paths, paths whose
    // ".." components climb above the device root and paths that leave the image through a
    // symbolic link. "/private/var" and "/var" name the same directory, as on the phone.
    std::optional<std::string> imagePath(const std::string& devicePath) const;

    const std::string& imageRoot() const { return imageRoot_; }
    // Whether a symbolic link may stand on the way to the device path's file (a component that
    // cannot be looked at counts as one).
    bool mayPassALink(const std::string& devicePath) const;

private:
    std::string imageRoot_;
    std::optional<std::filesystem::path> realRoot_;  // absent when it cannot be resolved
};

}  // namespace lumora
