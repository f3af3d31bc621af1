#pragma once
// How often and how recently each app was launched, for ordering search results that match
// equally well: launchHistory.plist in the user data directory, a dictionary from bundle
// identifier to {"count", "last"} (seconds since the epoch). Only the most recently launched
// kMaxApps are kept, so the file stays small however many apps come and go.
#include <map>
#include <string>

namespace lumora {

struct LaunchRecord {
    long count = 0;
    double lastLaunch = 0;  // seconds since the epoch
    bool operator==(const LaunchRecord&) const = default;
};

class LaunchHistory {
public:
    static constexpr size_t kMaxApps = 256;
    static constexpr long kMaxCount = 1000000;

    static std::string path();
    // Empty when the file is missing or unusable; entries of the wrong shape are skipped.
    static LaunchHistory read();

    // Counts one launch at `when`; past kMaxApps the least recently launched app is forgotten.
    void recordLaunch(const std::string& bundleIdentifier, double when);
    // Writes the whole history atomically; false (logged) on failure.
    bool write() const;

    // Null for an app never launched (or forgotten).
    const LaunchRecord* find(const std::string& bundleIdentifier) const;
    size_t size() const { return records_.size(); }

private:
    std::map<std::string, LaunchRecord> records_;
};

// Whether `a` ranks before `b` by launches: more launches first, then the more recent.
bool launchedMoreOrLater(const LaunchRecord* a, const LaunchRecord* b);

}  // namespace lumora
