// PNG bytes: decoding never crashes nor sets aside more than the decoder's budget, and a
// decoded picture encodes and decodes to the same pixels.
#include "FuzzTarget.h"
#include "base/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lumora;
    std::optional<Image> image = decodePng(fuzz::bytesOf(data, size));
    if (!image) return 0;
    fuzz::check(image->rgba.size() == size_t(image->width) * image->height * 4, "pixel count");
    std::optional<Image> again = decodePng(encodePng(*image));
    fuzz::check(again && again->rgba == image->rgba, "a decoded picture round-trips");
    return 0;
}
