#include "weathermodel/WmoCodes.h"

#include <algorithm>
#include <array>

namespace lumora {
namespace {

constexpr int kNotAvailable = 3200;

// WMO code, its meaning, then the condition code by day and by night.
constexpr std::array<WmoCondition, 28> kTable{{
    {0, 32, 31},   // clear sky: Sunny / Clear
    {1, 34, 33},   // mainly clear: Fair
    {2, 30, 29},   // partly cloudy
    {3, 26, 26},   // overcast: Cloudy
    {45, 20, 20},  // fog: Foggy
    {48, 20, 20},  // depositing rime fog: Foggy
    {51, 9, 9},    // drizzle, light
    {53, 9, 9},    // drizzle, moderate
    {55, 9, 9},    // drizzle, dense
    {56, 8, 8},    // freezing drizzle, light: Freezing Drizzle
    {57, 8, 8},    // freezing drizzle, dense
    {61, 40, 40},  // rain, slight: Scattered Showers
    {63, 11, 11},  // rain, moderate: Showers
    {65, 12, 12},  // rain, heavy: Showers
    {66, 10, 10},  // freezing rain, light: Freezing Rain
    {67, 10, 10},  // freezing rain, heavy
    {71, 14, 14},  // snow fall, slight: Light Snow
    {73, 16, 16},  // snow fall, moderate: Snow
    {75, 41, 41},  // snow fall, heavy: Heavy Snow
    {77, 13, 13},  // snow grains: Flurries
    {80, 40, 40},  // rain showers, slight: Scattered Showers
    {81, 11, 11},  // rain showers, moderate: Showers
    {82, 12, 12},  // rain showers, violent: Showers
    {85, 42, 42},  // snow showers, slight: Scattered Snow Showers
    {86, 46, 46},  // snow showers, heavy: Snow Showers
    {95, 4, 4},    // thunderstorm: T-Storms
    {96, 3, 3},    // thunderstorm with slight hail: Severe T-Storms
    {99, 17, 17},  // thunderstorm with heavy hail: Hail
}};

}  // namespace

std::span<const WmoCondition> wmoConditions() {
    return kTable;
}

int conditionCodeForWmo(int wmo, bool isDay) {
    auto found = std::lower_bound(kTable.begin(), kTable.end(), wmo,
                                  [](const WmoCondition& c, int code) { return c.wmo < code; });
    if (found == kTable.end() || found->wmo != wmo) return kNotAvailable;
    return isDay ? found->day : found->night;
}

}  // namespace lumora
