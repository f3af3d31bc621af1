#pragma once
// The weather's first place: on a first start (no region.plist) the device's position is looked
// up in reverse at the provider's place service, and region.plist is written from the answer (also
// when nothing is found or the service cannot be reached: then with "isLocationValid" NO).
#include <functional>
#include <memory>
#include <string>

namespace lumora {

class WeatherProvider;

// A position as the device reports it (metres of accuracy; negative: not valid).
struct GeoPosition {
    double latitude = 0;
    double longitude = 0;
    double horizontalAccuracy = 0;
};

class FirstRunLocation {
public:
    using MakeProvider = std::function<std::unique_ptr<WeatherProvider>()>;
    // `written` runs (on the main thread) after region.plist was written.
    FirstRunLocation(MakeProvider makeProvider, std::string regionPath,
                     std::function<void()> written);
    ~FirstRunLocation();

    // Starts the reverse lookup of a position; a negative accuracy means no valid position:
    // nothing is looked up or written, and false is answered.
    bool processLocation(double latitude, double longitude, double horizontalAccuracy);
    // Drops a lookup still under way (the user chose a place meanwhile).
    void stop();
    bool running() const { return running_; }

private:
    MakeProvider makeProvider_;
    std::string regionPath_;
    std::function<void()> written_;
    std::unique_ptr<WeatherProvider> provider_;
    bool running_ = false;
};

}  // namespace lumora
