/*
 * Turns a weather condition code into a symbol picture and its words by indexing a constant table,
 * with no search. The row position is the code itself, so rows can't be reordered, and a row left
 * out shifts the later codes. Codes that are no row fall through to one of two looks with the
 * unknown symbol. The strings are literals, so the returned pointers stay valid for the whole run.
 */
#include "weathermodel/ConditionCodes.h"

#include <array>
#include <cstddef>

namespace lumora {
namespace {

// Index = code, 0 to 47.
constexpr std::array<ConditionLook, 48> kLooks{{
    {"weatherTornado", "Tornado", nullptr},
    {"weatherTropicalStorm", "Tropical", "Storm"},
    {"weatherTropicalStorm", "Hurricane", nullptr},
    {"weatherLightning", "Severe", "T-Storms"},
    {"weatherLightning", "T-Storms", nullptr},
    {"weatherRainSnow", "Mix: Rain", "and Snow"},
    {"weatherSleet", "Mix: Rain", "and Sleet"},
    {"weatherSleetSnow", "Mix: Snow", "and Sleet"},
    {"weatherFreezingDrizzle", "Freezing", "Drizzle"},
    {"weatherDrizzle", "Drizzle", nullptr},
    {"weatherFreezingDrizzle", "Freezing", "Rain"},
    {"weatherShowers", "Showers", nullptr},
    {"weatherShowers", "Showers", nullptr},
    {"weatherFlurries", "Flurries", nullptr},
    {"weatherFlurries", "Light", "Snow"},
    {"weatherSnow", "Blowing", "Snow"},
    {"weatherSnow", "Snow", nullptr},
    {"weatherHail", "Hail", nullptr},
    {"weatherSleet", "Sleet", nullptr},
    {"weatherFog", "Dust", nullptr},
    {"weatherFog", "Foggy", nullptr},
    {"weatherHaze", "Haze", nullptr},
    {"weatherHaze", "Smoky", nullptr},
    {"weatherWind", "Blustery", nullptr},
    {"weatherWind", "Windy", nullptr},
    {"weatherCold", "Cold", nullptr},
    {"weatherCloud", "Cloudy", nullptr},
    {"weatherCloudyMoon", "Mostly", "Cloudy"},
    {"weatherCloudySun", "Mostly", "Cloudy"},
    {"weatherCloudyMoon", "Partly", "Cloudy"},
    {"weatherCloudySun", "Partly", "Cloudy"},
    {"weatherMoon", "Clear", nullptr},
    {"weatherSun", "Sunny", nullptr},
    {"weatherMoon", "Fair", nullptr},
    {"weatherSun", "Fair", nullptr},
    {"weatherRainHail", "Mix: Rain", "and Hail"},
    {"weatherHot", "Hot", nullptr},
    {"weatherLightning", "Isolated", "T-Storms"},
    {"weatherLightning", "Scattered", "T-Storms"},
    {"weatherLightning", "Scattered", "T-Storms"},
    {"weatherShowers", "Scattered", "Showers"},
    {"weatherSnow", "Heavy", "Snow"},
    {"weatherSnow", "Scattered", "Snow Shrs"},
    {"weatherSnow", "Heavy", "Snow"},
    {"weatherCloudySun", "Partly", "Cloudy"},
    {"weatherLightning", "T-Showers", nullptr},
    {"weatherSnow", "Snow", "Showers"},
    {"weatherLightning", "Isolated", "T-Showers"},
}};

// Lies outside the row indices, so it needs its own test after the table lookup.
constexpr int kNotAvailable = 3200;

}  // namespace

ConditionLook conditionLook(int code) {
    if (code >= 0 && code < static_cast<int>(kLooks.size())) {
        return kLooks[static_cast<size_t>(code)];
    }
    // Worded differently from the other codes outside the table, so the user can tell this code
    // from one the table does not know.
    if (code == kNotAvailable) return {"weatherUnknown", "Unknown", nullptr};
    return {"weatherUnknown", "??????", nullptr};
}

}  // namespace lumora
