#include "catalogue/DockGeneration.h"

namespace lumora::dock_generation {

const char* musicIdentifier() {
#if LUMORA_IOS6
    return "com.apple.mobileipod";
#else
    return "com.apple.Music";
#endif
}

std::string phoneIdentifier([[maybe_unused]] const std::string& deviceModel) {
#if !LUMORA_IOS6
    // An iPod touch has no phone; its shortcut opens FaceTime.
    if (deviceModel == "iPod touch") return "com.apple.facetime";
#endif
    return "com.apple.mobilephone";
}

}  // namespace lumora::dock_generation
