/*
 * Counts the pixels whose channels stray too far from the golden and paints them into a faded copy
 * of it.
 */
#include "ImageDiff.h"

#include <cstdlib>

namespace lumora {

ImageComparison compareImages(const Image& actual, const Image& golden, int channelTolerance) {
    ImageComparison result;
    result.sameSize = actual.width == golden.width && actual.height == golden.height;
    // The defaults stay in place here: a fraction of 1 and no marked picture. Leaving on an empty
    // golden also avoids dividing by zero below.
    if (!result.sameSize || golden.empty()) return result;
    result.marked = golden;
    for (int y = 0; y < golden.height; ++y) {
        for (int x = 0; x < golden.width; ++x) {
            const uint8_t* a = actual.pixel(x, y);
            const uint8_t* g = golden.pixel(x, y);
            bool differs = false;
            // Alpha counts as well. With a tolerance of 24, a difference of 24 passes and 25 does
            // not.
            for (int c = 0; c < 4; ++c)
                differs = differs || std::abs(a[c] - g[c]) > channelTolerance;
            uint8_t* m = result.marked.pixel(x, y);
            if (differs) {
                ++result.differingPixels;
                m[0] = 255, m[1] = 0, m[2] = 0, m[3] = 255;
            } else {
                m[3] = 60;
            }
        }
    }
    result.differingFraction =
        double(result.differingPixels) / (double(golden.width) * golden.height);
    return result;
}

}  // namespace lumora
