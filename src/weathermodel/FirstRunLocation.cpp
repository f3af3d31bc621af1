/*
 * Turns one reported position into a region file: processLocation makes a provider and starts its
 * reverse lookup, and the answer's callback writes the file and then tells the owner. The callback
 * captures this object, so the provider must not outlive it.
 */
#include "weathermodel/FirstRunLocation.h"

#include "weathermodel/RegionFile.h"
#include "weathermodel/WeatherProvider.h"

namespace lumora {

FirstRunLocation::FirstRunLocation(MakeProvider makeProvider, std::string regionPath,
                                   std::function<void()> written)
    : makeProvider_(std::move(makeProvider)),
      regionPath_(std::move(regionPath)),
      written_(std::move(written)) {}

// Defined here because destroying the unique_ptr needs the complete WeatherProvider, which the
// header only declares.
FirstRunLocation::~FirstRunLocation() = default;

bool FirstRunLocation::processLocation(double latitude, double longitude,
                                       double horizontalAccuracy) {
    if (horizontalAccuracy < 0) return false;
    // Replacing the provider drops an earlier lookup still pending.
    provider_ = makeProvider_();
    running_ = true;
    provider_->reversePlace(
        latitude, longitude,
        [this](PlaceLookupOutcome, const std::optional<PlaceLookupResult>& result) {
            running_ = false;
            writeRegionFile(regionPath_,
                            regionFromLookup("???", true, result ? &*result : nullptr));
            if (written_) written_();
        });
    return true;
}

void FirstRunLocation::stop() {
    provider_.reset();  // its pending answer is dropped with it
    running_ = false;
}

}  // namespace lumora
