#pragma once
// What a scan of a device image read, kept in a file between starts so that a warm start
// compares modification times instead of listing every container and parsing every
// Info.plist. A listing is kept under its directory's stamp, a bundle's identifier and name
// under the stamps of the bundle and its Info.plist. Nothing is kept for a symbolic link, so
// a path answered from the cache has no link below the image root (the scan checks the
// folders above the bundles itself). A file that is damaged, of another image or another
// format is ignored and written anew.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumora {

// What lstat says of a file, enough to see it changed; absent for a link or a missing file.
struct EntryStamp {
    int64_t modifiedNs = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    bool operator==(const EntryStamp&) const = default;
};
std::optional<EntryStamp> entryStamp(const std::string& path);

// The part of an Info.plist the scan uses; an empty identifier is a bundle without one.
struct ScannedInfo {
    std::string identifier;
    std::string displayName;
    bool operator==(const ScannedInfo&) const = default;
};

class DeviceScanCache {
public:
    // The cache file of an image: under $XDG_CACHE_HOME/lumora/device-scans, one per image root.
    static std::string defaultFile(const std::string& imageRoot);
    // The previous scan's file; empty when it is missing or not whole.
    static DeviceScanCache load(const std::string& file, const std::string& imageRoot);

    // What was kept under the stamp; absent when the stamp differs or is too recent to trust
    // (a change within the file system's timestamp step after the write would keep it).
    const std::vector<std::string>* listing(const std::string& directory,
                                            const EntryStamp& stamp) const;
    const ScannedInfo* info(const std::string& bundle, const EntryStamp& bundleStamp,
                            const EntryStamp& infoStamp) const;

    void keepListing(const std::string& directory, const EntryStamp& stamp,
                     std::vector<std::string> names);
    void keepInfo(const std::string& bundle, const EntryStamp& bundleStamp,
                  const EntryStamp& infoStamp, ScannedInfo info);

    // Writes the entries kept (for the image) when they differ from `previous`; false when
    // the file could not be written.
    bool saveIfChanged(const std::string& file, const std::string& imageRoot,
                       const DeviceScanCache& previous) const;

private:
    struct Listing {
        EntryStamp stamp;
        std::vector<std::string> names;
        bool operator==(const Listing&) const = default;
    };
    struct Info {
        EntryStamp bundleStamp, infoStamp;
        ScannedInfo info;
        bool operator==(const Info&) const = default;
    };
    bool trusted(const EntryStamp& stamp) const;

    int64_t writtenNs_ = 0;  // when the loaded file was written
    std::map<std::string, Listing> listings_;
    std::map<std::string, Info> infos_;
};

}  // namespace lumora
