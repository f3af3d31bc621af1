#pragma once
// Comparison of a picture with its golden: a pixel differs when any channel differs by more
// than the channel tolerance; the pictures match when at most `tolerance` of the pixels differ.
#include "base/Png.h"

namespace lumora {

struct ImageComparison {
    bool sameSize = false;
    long differingPixels = 0;
    double differingFraction = 1;
    Image marked;  // the golden faded, with differing pixels in red

    bool matches(double tolerance) const { return sameSize && differingFraction <= tolerance; }
};

inline constexpr int kDefaultChannelTolerance = 24;
inline constexpr double kDefaultPixelTolerance = 0.005;

ImageComparison compareImages(const Image& actual, const Image& golden,
                              int channelTolerance = kDefaultChannelTolerance);

}  // namespace lumora
