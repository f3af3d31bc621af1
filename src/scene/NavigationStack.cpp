/*
 * Takes levels off the ring's navigation history and writes that history out for the state dump.
 */
#include "scene/NavigationStack.h"

namespace lumora {

NavigationLevel NavigationStack::pop() {
    // Copied before pop_back, which destroys the stored level and would leave a reference
    // dangling.
    const NavigationLevel level = levels_.back();
    levels_.pop_back();
    return level;
}

void NavigationStack::writeTo(PlistDict& dump) const {
    PlistArray rotations, offsets, selectedSlots, rowBits;
    // One pass fills all four arrays, so an index means the same level in each.
    for (const NavigationLevel& level : levels_) {
        rotations.emplace_back(double(level.rotation));
        offsets.emplace_back(level.offset);
        selectedSlots.emplace_back(level.selectedSlot);
        rowBits.emplace_back(level.rowBit);
    }
    dump["_iconRotationStack"] = std::move(rotations);
    dump["_iconOffsetStack"] = std::move(offsets);
    dump["_numberOfSelectedIconStack"] = std::move(selectedSlots);
    dump["_iconAboveBelowRotationBitStack"] = std::move(rowBits);
}

}  // namespace lumora
