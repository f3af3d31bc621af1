/*
 * Halves red, green and blue in each four-byte pixel but keeps alpha, so 255 becomes 127; iOS 6
 * builds skip this.
 */
#include "items/DownloadingLook.h"

namespace lumora {

Image downloadingLook(Image image) {
#if !LUMORA_IOS6
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            image.rgba[i + c] = static_cast<uint8_t>(image.rgba[i + c] / 2);
        }
    }
#endif
    return image;
}

}  // namespace lumora
