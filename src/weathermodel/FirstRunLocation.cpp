#include "weathermodel/FirstRunLocation.h"

#include "weathermodel/RegionFile.h"
#include "weathermodel/WeatherService.h"

namespace lumora {

FirstRunLocation::FirstRunLocation(std::string geoEndpoint, std::string regionPath,
                                   std::function<void()> written, MainQueue& queue)
    : geoEndpoint_(std::move(geoEndpoint)),
      regionPath_(std::move(regionPath)),
      written_(std::move(written)),
      queue_(queue) {}

FirstRunLocation::~FirstRunLocation() = default;

bool FirstRunLocation::processLocation(double latitude, double longitude,
                                       double horizontalAccuracy) {
    if (horizontalAccuracy < 0) return false;
    service_ = std::make_unique<WeatherService>(queue_);
    running_ = true;
    service_->lookupPlace(
        reverseLookupUrl(geoEndpoint_, latitude, longitude),
        [this](PlaceLookupOutcome, const std::optional<PlaceLookupResult>& result) {
            running_ = false;
            writeRegionFile(regionPath_,
                            regionFromLookup("???", true, result ? &*result : nullptr));
            if (written_) written_();
        });
    return true;
}

void FirstRunLocation::stop() {
    service_.reset();  // its pending completion is dropped with it
    running_ = false;
}

}  // namespace lumora
