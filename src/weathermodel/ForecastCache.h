#pragma once
// The keyless service's usage rule: at most one forecast request per place in ten minutes,
// however often the weather tabs ask. Within the interval an asker gets the last answer (or
// waits for the request still under way). Only requests the service answered count (whatever
// the answer): one that never reached it (no network) holds back no retry, so the tabs ask
// again as soon as the network comes back. Time is the wall clock (base/WallClock), so
// stepped runs and tests move it exactly.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "weathermodel/OpenMeteoReply.h"

namespace lumora {

class ForecastCache {
public:
    static constexpr double kMinimumInterval = 600.0;  // seconds between requests for a place

    using Result = std::optional<OpenMeteoForecast>;  // nothing: the request failed
    using Waiter = std::function<void(const Result&)>;

    // Answers true when the caller is to send the request now and report it with finish().
    // Otherwise `waiter` gets the cached answer at once, or that of the request under way when
    // it is finished.
    bool request(const std::string& place, Waiter waiter);
    // `answered`: the service replied (any status), so the request counts.
    void finish(const std::string& place, const Result& result, bool answered);

private:
    struct Entry {
        double requestedAt = 0;
        double answeredAt = -kMinimumInterval;  // the last request that counts
        bool pending = false;
        Result result;
        std::vector<Waiter> waiters;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace lumora
