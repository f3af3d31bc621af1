/*
 * Turns the weather settings into one WeatherEndpoints value and uses it for the tab's logo, the
 * forecast address and the provider object. The provider and the free function forecastUrlFor read
 * the same kind and addresses, so a caller that passes one value on gets answers that agree.
 */
#include "weathermodel/WeatherProvider.h"

#include "base/Log.h"
#include "base/Settings.h"
#include "weathermodel/FeedProvider.h"
#include "weathermodel/OpenMeteoProvider.h"
#include "weathermodel/RegionFile.h"

namespace lumora {

WeatherEndpoints WeatherEndpoints::fromSettings() {
    WeatherEndpoints endpoints;
    const std::string provider = Settings::string(settings::kWeatherProvider);
    // Only an exact match with the feed's name changes the kind. Every other value keeps the
    // OpenMeteo default from the struct, and one that isn't that provider's name is logged as
    // well.
    if (provider == settings::kWeatherProviderFeed) {
        endpoints.kind = WeatherProviderKind::Feed;
    } else if (provider != settings::kWeatherProviderOpenMeteo) {
        log("Unknown weatherProvider \"%s\"; using %s", provider.c_str(),
            settings::kWeatherProviderOpenMeteo);
    }
    endpoints.feedURL = Settings::string(settings::kWeatherFeedURL);
    endpoints.geoLookupURL = Settings::string(settings::kGeoLookupURL);
    endpoints.forecastURL = Settings::string(settings::kForecastURL);
    endpoints.geocodingURL = Settings::string(settings::kGeocodingURL);
    endpoints.reverseGeocodingURL = Settings::string(settings::kReverseGeocodingURL);
    return endpoints;
}

const char* weatherLogoName(WeatherProviderKind kind) {
    return kind == WeatherProviderKind::Feed ? "yahoo" : "openmeteo";
}

std::optional<std::string> forecastUrlFor(const WeatherEndpoints& endpoints,
                                          const PlistDict& region) {
    if (endpoints.kind == WeatherProviderKind::Feed) {
        return weatherFeedUrl(endpoints.feedURL, region);
    }
    // The forecast is asked for by coordinates, so a region marked valid but without a position
    // still gives nullopt.
    const std::optional<RegionPosition> position = regionPosition(region);
    if (!regionIsLocationValid(region) || !position) return std::nullopt;
    return openMeteoForecastUrl(endpoints.forecastURL, position->latitude, position->longitude,
                                regionUnitsF(region));
}

std::unique_ptr<WeatherProvider> makeWeatherProvider(const WeatherEndpoints& endpoints,
                                                     std::shared_ptr<ForecastCache> cache,
                                                     MainQueue& queue) {
    if (endpoints.kind == WeatherProviderKind::Feed) {
        return std::make_unique<FeedProvider>(endpoints.feedURL, endpoints.geoLookupURL, queue);
    }
    // The cache is handed on only here; the feed branch lets its reference go on return.
    return std::make_unique<OpenMeteoProvider>(endpoints, std::move(cache), queue);
}

}  // namespace lumora
