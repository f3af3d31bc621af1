/*
 * Builds each address from the endpoint it belongs to, the feed's or the geo lookup's, and passes
 * lookups with their callback to the service, whose lookupPlace serves both directions.
 */
#include "weathermodel/FeedProvider.h"

#include "weathermodel/RegionFile.h"

namespace lumora {

std::optional<std::string> FeedProvider::forecastUrl(const PlistDict& region) {
    return weatherFeedUrl(feedEndpoint_, region);
}

void FeedProvider::searchPlace(const std::string& text, PlaceDone done) {
    service_.lookupPlace(forwardLookupUrl(geoEndpoint_, text), std::move(done));
}

void FeedProvider::reversePlace(double latitude, double longitude, PlaceDone done) {
    service_.lookupPlace(reverseLookupUrl(geoEndpoint_, latitude, longitude), std::move(done));
}

}  // namespace lumora
