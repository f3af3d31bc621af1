/*
 * Runs two independent timers: the display alternation advances by the frame's dt, while
 * refetching is measured on the platform clock. When the time to live runs out, update starts a
 * fetch through startOrClear and getWeatherData, and receive stores the reply together with its
 * own time to live. The generation number ties each reply to the address it was asked for.
 */
#include "weathermodel/WeatherFeedCycle.h"

#include <algorithm>

#include "weathermodel/WeatherService.h"

namespace lumora {

void WeatherDisplayCycle::advance(float dt) {
    time_ += dt;
    const float length = (mode_ % 2 == 0) ? 5.0f : 1.0f;
    if (time_ >= length) {
        // Excess time is dropped, so time_ is below the mode's length after each step and the
        // fades stay within 0 to 1. A full round takes 5 + 1 + 5 + 1 = 12 s.
        time_ = 0;
        mode_ = (mode_ + 1) % 4;
    }
}

double WeatherDisplayCycle::secondsUntilChange() const {
    if (mode_ % 2 != 0) return 0;
    return std::max(0.0, 5.0 - double(time_));
}

float WeatherDisplayCycle::groupAAlpha() const {
    switch (mode_) {
        case 0:
            return 1.0f;
        case 1:
            return 1.0f - time_;
        case 2:
            return 0.0f;
        default:
            return time_;
    }
}

WeatherFeedCycle::WeatherFeedCycle(FeedFetcher& fetcher, std::function<double()> now)
    : fetcher_(fetcher), now_(std::move(now)), timeOfLastFeedRead_(now_()) {}

void WeatherFeedCycle::reload(std::optional<std::string> url) {
    clearWeatherData();
    // Must come before the new fetch, which captures this number. Replies to older fetches return
    // early in receive without lowering pending_, so it is zeroed here.
    ++generation_;
    pending_ = 0;
    timeToLive_ = kInitialTimeToLive;
    timeOfLastFeedRead_ = now_();
    url_ = std::move(url);
    report_.hasValidData = false;
    startOrClear();
}

void WeatherFeedCycle::startOrClear() {
    if (getWeatherData()) return;
    timeOfLastFeedRead_ = now_();
    timeToLive_ = kRetrySeconds;
    clearWeatherData();
}

bool WeatherFeedCycle::getWeatherData() {
    if (!url_ || report_.hasValidData) return false;
    timeOfLastFeedRead_ = now_();
    // Set before the request so that a failed reply, or one without a time to live, leads to
    // another try after 120 s.
    timeToLive_ = kRetrySeconds;
    ++pending_;
    const uint64_t generation = generation_;
    fetcher_.fetchFeed(*url_, report_, [this, generation](std::optional<WeatherReport> report) {
        receive(generation, std::move(report));
    });
    return true;
}

void WeatherFeedCycle::receive(uint64_t generation, std::optional<WeatherReport> report) {
    if (generation != generation_) return;
    if (pending_ > 0) --pending_;
    if (!report) {
        clearWeatherData();
        return;
    }
    if (report->timeToLive) timeToLive_ = *report->timeToLive;
    report->timeToLive.reset();
    report_ = std::move(*report);
    ++revision_;
}

void WeatherFeedCycle::clearWeatherData() {
    report_ = WeatherReport{};
    ++revision_;
}

double WeatherFeedCycle::secondsUntilChange(bool displayShown) const {
    // Counted from the start of the fetch: a reply arriving after 3 s with a time to live of 900
    // leaves 897 s.
    const double refetch = std::max(0.0, double(timeToLive_) - (now_() - timeOfLastFeedRead_));
    return displayShown ? std::min(refetch, display_.secondsUntilChange()) : refetch;
}

void WeatherFeedCycle::update(float dt) {
    display_.advance(dt);
    if (now_() - timeOfLastFeedRead_ < timeToLive_) return;
    // getWeatherData refuses to fetch while the data is valid. With an address, the old values
    // stay in the report until the reply arrives.
    report_.hasValidData = false;
    startOrClear();
}

}  // namespace lumora
