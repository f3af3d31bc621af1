/*
 * Merges forecast requests by place. request() tells one asker to send, parks others while that
 * request is pending, and later answers from the stored result. A true from request() must be
 * matched by finish(), which is what answers the parked waiters.
 */
#include "weathermodel/ForecastCache.h"

#include "base/WallClock.h"

namespace lumora {

bool ForecastCache::request(const std::string& place, Waiter waiter) {
    const double now = WallClock::now();
    auto found = entries_.find(place);
    if (found != entries_.end() && now - found->second.requestedAt < kMinimumInterval) {
        Entry& entry = found->second;
        if (entry.pending) {
            entry.waiters.push_back(std::move(waiter));
        } else if (waiter) {
            waiter(entry.result);
        }
        return false;
    }
    Entry& entry = entries_[place];
    entry.requestedAt = now;
    entry.pending = true;
    entry.waiters.push_back(std::move(waiter));
    return true;
}

void ForecastCache::finish(const std::string& place, const Result& result, bool answered) {
    auto found = entries_.find(place);
    if (found == entries_.end() || !found->second.pending) return;
    Entry& entry = found->second;
    entry.pending = false;
    if (answered) {
        entry.answeredAt = entry.requestedAt;
    } else {
        // Falls back to the last request that counted. With none, answeredAt is -600, so at time 5
        // the age is 605 and a retry may go out.
        entry.requestedAt = entry.answeredAt;
    }
    entry.result = result;
    // Moved out before the calls, so a waiter that calls request() again cannot change the list
    // being walked.
    std::vector<Waiter> waiters = std::move(entry.waiters);
    entry.waiters.clear();
    for (const Waiter& waiter : waiters) {
        if (waiter) waiter(result);
    }
}

}  // namespace lumora
