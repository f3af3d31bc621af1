// KTX bytes: decoding never crashes nor allocates before the pixels are known to be there.
#include "FuzzTarget.h"
#include "fonts/Ktx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lumora;
    std::optional<Image> image = Ktx::decode(fuzz::bytesOf(data, size));
    if (!image) return 0;
    fuzz::check(size >= image->rgba.size() + 68, "the pixels came from the file");
    std::optional<Image> again = Ktx::decode(Ktx::encode(*image));
    fuzz::check(again && again->rgba == image->rgba, "a decoded sheet round-trips");
    return 0;
}
