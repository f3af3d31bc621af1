#pragma once
// Where the weather comes from. A provider fills the same data whichever service it speaks to:
// the report of a weather tab (WeatherReport: current condition, temperatures and unit,
// humidity, feels-like, sunrise and sunset, today's and tomorrow's highs, lows and conditions,
// the place line) and the places the region menu and the first start look up
// (PlaceLookupResult: names with region and country, an identifier stored as region.plist's
// "WOEID", and the position). Two providers exist: the keyless public service (Open-Meteo, with
// a reverse lookup for the first start), the default, and the RSS feed with its geo lookup.
// Answers arrive on the main thread; destroying a provider drops those still to come.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/MainQueue.h"
#include "base/PropertyList.h"
#include "weathermodel/PlaceLookup.h"
#include "weathermodel/WeatherService.h"

namespace lumora {

class ForecastCache;

class WeatherProvider : public FeedFetcher {
public:
    using PlaceDone =
        std::function<void(PlaceLookupOutcome, const std::optional<PlaceLookupResult>&)>;

    // The forecast's address for region.plist's place; nothing while it names none this
    // provider can ask for.
    virtual std::optional<std::string> forecastUrl(const PlistDict& region) = 0;
    // A typed place (the region menu).
    virtual void searchPlace(const std::string& text, PlaceDone done) = 0;
    // The place at a position (the first start).
    virtual void reversePlace(double latitude, double longitude, PlaceDone done) = 0;
    // The region menu's line when the place service cannot be reached.
    virtual const char* unreachableMessage() const = 0;
};

enum class WeatherProviderKind { OpenMeteo, Feed };

// The provider and its endpoints, as settings.plist names them.
struct WeatherEndpoints {
    WeatherProviderKind kind = WeatherProviderKind::OpenMeteo;
    std::string feedURL;
    std::string geoLookupURL;
    std::string forecastURL;
    std::string geocodingURL;
    std::string reverseGeocodingURL;

    // An unknown "weatherProvider" is logged and the keyless service serves.
    static WeatherEndpoints fromSettings();
};

// The picture after "provided by:" on the expanded tab (the service's name under a sun).
const char* weatherLogoName(WeatherProviderKind kind);

// The forecast address for a region without making a provider.
std::optional<std::string> forecastUrlFor(const WeatherEndpoints& endpoints,
                                          const PlistDict& region);

// `cache` is shared by every provider of the keyless service (its requests are rate limited
// per place across all weather tabs); the feed provider ignores it.
std::unique_ptr<WeatherProvider> makeWeatherProvider(const WeatherEndpoints& endpoints,
                                                     std::shared_ptr<ForecastCache> cache,
                                                     MainQueue& queue = MainQueue::shared());

}  // namespace lumora
