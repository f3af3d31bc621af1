/*
 * Joins two endpoints with one WeatherService that carries out the requests. A forecast takes two
 * steps: forecastUrl makes the address from a region, and the caller hands it to fetchFeed. Place
 * searches build their address themselves. Callbacks are moved on to the service, so nothing about
 * a request is kept here.
 */
#pragma once
// The RSS feed addressed by WOEID and the YQL geo lookup (forward and reverse), as a provider.
#include "weathermodel/WeatherProvider.h"

namespace lumora {

class FeedProvider : public WeatherProvider {
public:
    FeedProvider(std::string feedEndpoint, std::string geoEndpoint,
                 MainQueue& queue = MainQueue::shared(), HttpRequest limits = weatherRequest(""))
        : feedEndpoint_(std::move(feedEndpoint)),
          geoEndpoint_(std::move(geoEndpoint)),
          service_(queue, std::move(limits)) {}

    std::optional<std::string> forecastUrl(const PlistDict& region) override;
    // Uses the address exactly as given; feedEndpoint_ plays no part here.
    void fetchFeed(const std::string& url, const WeatherReport& current, FeedDone done) override {
        service_.fetchFeed(url, current, std::move(done));
    }
    void searchPlace(const std::string& text, PlaceDone done) override;
    void reversePlace(double latitude, double longitude, PlaceDone done) override;
    const char* unreachableMessage() const override { return "Can't access Yahoo! geo database!!"; }

private:
    std::string feedEndpoint_;
    std::string geoEndpoint_;
    WeatherService service_;
};

}  // namespace lumora
