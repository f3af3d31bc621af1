#pragma once
// A weather tab's data and timing without its drawing: the report, the fetch and refresh cycle
// (the feed's own time to live, 120 s otherwise, at once after Wi-Fi comes back) and the
// expanded view's alternation between sunrise/sunset and humidity/wind chill.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "weathermodel/WeatherReport.h"

namespace lumora {

class FeedFetcher;

class WeatherDisplayCycle {
public:
    // Modes 0 and 2 hold one group for 5 s, modes 1 and 3 cross-fade for 1 s.
    void advance(float dt);
    int displayMode() const { return mode_; }
    float timeSinceLastSwitch() const { return time_; }
    // 0 while the groups cross-fade; otherwise the seconds until the next fade starts.
    double secondsUntilChange() const;
    // Opacity of the sunrise/sunset group (A) and of the humidity/wind chill group (B).
    float groupAAlpha() const;
    float groupBAlpha() const { return 1.0f - groupAAlpha(); }

private:
    int mode_ = 0;
    float time_ = 0;
};

class WeatherFeedCycle {
public:
    static constexpr float kRetrySeconds = 120.0f;
    static constexpr float kInitialTimeToLive = 1'000'000.0f;

    // `now` reads the platform clock (seconds).
    WeatherFeedCycle(FeedFetcher& fetcher, std::function<double()> now);

    // Starts over with a new feed address (none: the region is not valid): clears the data,
    // then fetches as a new tab does.
    void reload(std::optional<std::string> url);
    // Starts a fetch; answers false when there is no address or the data is still valid.
    bool getWeatherData();
    void clearWeatherData();
    // The display cycle, then a refetch when the time to live has run out.
    void update(float dt);
    // Seconds until update next changes what is shown: the refetch when the time to live runs
    // out, and the display cycle when the expanded view shows it. A reply arrives as a task of
    // the main queue.
    double secondsUntilChange(bool displayShown) const;

    const WeatherReport& report() const { return report_; }
    const std::optional<std::string>& weatherUrl() const { return url_; }
    const WeatherDisplayCycle& display() const { return display_; }
    float timeToLive() const { return timeToLive_; }
    void setTimeToLive(float seconds) { timeToLive_ = seconds; }
    bool hasValidData() const { return report_.hasValidData; }
    // Counts report changes, so that the drawing knows when to rebuild its symbols and labels.
    uint64_t revision() const { return revision_; }
    bool fetching() const { return pending_ > 0; }

private:
    void startOrClear();
    void receive(uint64_t generation, std::optional<WeatherReport> report);

    FeedFetcher& fetcher_;
    std::function<double()> now_;
    std::optional<std::string> url_;
    WeatherReport report_;
    WeatherDisplayCycle display_;
    float timeToLive_ = kInitialTimeToLive;
    double timeOfLastFeedRead_ = 0;
    uint64_t revision_ = 0;
    uint64_t generation_ = 0;  // replies to an earlier address are dropped
    int pending_ = 0;
};

}  // namespace lumora
