#pragma once
// Adds up the sizes of the files under a directory, for the settings tab's storage bar. The
// walk never follows a symbolic link (a link counts as its own small size), enters each
// directory once (a bind mount or a hard-linked loop cannot trap it), and goes on past what it
// cannot read: an unreadable directory, a file or directory that vanishes mid-walk. It reports
// its running total as it goes and stops early when asked to.
#include <cstdint>
#include <functional>
#include <string>

namespace lumora {

struct StorageWalkResult {
    uint64_t bytes = 0;
    uint64_t files = 0;    // entries counted (files and links)
    uint64_t skipped = 0;  // entries or directories that could not be read
    bool stopped = false;  // keepGoing answered false
};

// `keepGoing` is asked after every entry with the bytes added since the last call; when it
// answers false the walk stops. An absent `keepGoing` walks to the end.
StorageWalkResult walkFolderSize(const std::string& directory,
                                 const std::function<bool(uint64_t addedBytes)>& keepGoing = {});

}  // namespace lumora
