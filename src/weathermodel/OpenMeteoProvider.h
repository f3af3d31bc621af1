#pragma once
// The keyless public provider: Open-Meteo's forecast (asked by the place's position, in the
// unit of region.plist's "unitsF") and its place search for the region menu, and a keyless
// reverse lookup (Nominatim's JSON) for the first start. Forecast requests go through the
// shared ForecastCache, so a place is asked for at most once in ten minutes.
#include <memory>
#include <set>

#include "weathermodel/OpenMeteoReply.h"
#include "weathermodel/WeatherProvider.h"

namespace lumora {

class OpenMeteoProvider : public WeatherProvider {
public:
    OpenMeteoProvider(const WeatherEndpoints& endpoints, std::shared_ptr<ForecastCache> cache,
                      MainQueue& queue = MainQueue::shared(),
                      HttpRequest limits = weatherRequest(""));
    ~OpenMeteoProvider() override;

    // Remembers the region's names, which the forecast (naming no place) is shown with.
    std::optional<std::string> forecastUrl(const PlistDict& region) override;
    void fetchFeed(const std::string& url, const WeatherReport& current, FeedDone done) override;
    void searchPlace(const std::string& text, PlaceDone done) override;
    void reversePlace(double latitude, double longitude, PlaceDone done) override;
    const char* unreachableMessage() const override {
        return "Can't access the Open-Meteo place search!!";
    }

private:
    struct Lifetime {};
    void lookup(const std::string& url, PlaceDone done,
                std::function<std::optional<PlaceLookupResult>(const std::string&)> parse);
    HttpRequest request(const std::string& url) const;

    std::string forecastEndpoint_;
    std::string geocodingEndpoint_;
    std::string reverseEndpoint_;
    std::shared_ptr<ForecastCache> cache_;
    MainQueue& queue_;
    HttpRequest limits_;
    ForecastPlace place_;
    std::set<std::string> requesting_;  // places whose request this provider sent
    std::shared_ptr<Lifetime> lifetime_ = std::make_shared<Lifetime>();
    std::unique_ptr<HttpClient> client_;
};

// The forecast's address: latitude, longitude, the current and daily variables the tab shows,
// the place's own time zone, two days, and "&temperature_unit=fahrenheit" last when asked.
std::string openMeteoForecastUrl(const std::string& endpoint, double latitude, double longitude,
                                 bool unitsF);
// The part of a forecast address that names the place (the unit left out).
std::string forecastPlaceKey(const std::string& url);
// The place search's address for a typed text (what stands before a comma is the name).
std::string openMeteoSearchUrl(const std::string& endpoint, const std::string& text);
std::string reverseGeocodingUrl(const std::string& endpoint, double latitude, double longitude);

}  // namespace lumora
