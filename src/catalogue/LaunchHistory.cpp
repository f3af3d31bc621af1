/*
 * Reads launch records from a plist into a map, updates them there, writes them back and ranks two
 * of them against each other. Reading applies the limits on apps and counts, and recordLaunch
 * keeps to them after each launch. A launch changes memory only: it reaches the disk when the
 * caller calls write afterwards.
 */
#include "catalogue/LaunchHistory.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Paths.h"
#include "base/PropertyList.h"

namespace lumora {

std::string LaunchHistory::path() {
    return Paths::dataPath("launchHistory.plist");
}

LaunchHistory LaunchHistory::read() {
    LaunchHistory history;
    std::optional<PlistValue> file = readPlistFile(path());
    if (!file || !file->isDict()) return history;
    for (const auto& [identifier, value] : file->dict()) {
        if (!value.isDict()) continue;
        const PlistDict& entry = value.dict();
        const auto count = entry.find("count");
        const auto last = entry.find("last");
        if (count == entry.end() || last == entry.end() || !count->second.isNumber() ||
            !last->second.isNumber()) {
            continue;
        }
        // A stored count of -5 becomes 0 and one of 2000000 becomes kMaxCount.
        const long launches = std::clamp<long>(count->second.asInteger(), 0, kMaxCount);
        history.records_[identifier] = {launches, last->second.asReal()};
    }
    // Drops the oldest app on each pass: a file with 300 apps loses 44 here.
    while (history.records_.size() > kMaxApps) {
        history.records_.erase(std::ranges::min_element(
            history.records_, {}, [](const auto& r) { return r.second.lastLaunch; }));
    }
    return history;
}

void LaunchHistory::recordLaunch(const std::string& bundleIdentifier, double when) {
    LaunchRecord& record = records_[bundleIdentifier];
    record.count = std::min(record.count + 1, kMaxCount);
    // A clock set back does not make an app look older: with 500 stored, a launch at 400 leaves
    // 500.
    record.lastLaunch = std::max(record.lastLaunch, when);
    if (records_.size() <= kMaxApps) return;
    // At most one app was added above, so removing one restores the limit. It can be the new app
    // itself, if its time is the earliest.
    records_.erase(
        std::ranges::min_element(records_, {}, [](const auto& r) { return r.second.lastLaunch; }));
}

bool LaunchHistory::write() const {
    PlistDict file;
    for (const auto& [identifier, record] : records_) {
        file[identifier] = PlistValue(PlistDict{{"count", PlistValue(int64_t(record.count))},
                                                {"last", PlistValue(record.lastLaunch)}});
    }
    if (!writePlistFile(path(), PlistValue(std::move(file)))) {
        log("Error writing launchHistory.plist");
        return false;
    }
    return true;
}

const LaunchRecord* LaunchHistory::find(const std::string& bundleIdentifier) const {
    const auto found = records_.find(bundleIdentifier);
    return found == records_.end() ? nullptr : &found->second;
}

// A null record ranks as zero launches at time 0. Two equal records answer false both ways round,
// as a sort needs.
bool launchedMoreOrLater(const LaunchRecord* a, const LaunchRecord* b) {
    const LaunchRecord none;
    const LaunchRecord& left = a ? *a : none;
    const LaunchRecord& right = b ? *b : none;
    if (left.count != right.count) return left.count > right.count;
    return left.lastLaunch > right.lastLaunch;
}

}  // namespace lumora
