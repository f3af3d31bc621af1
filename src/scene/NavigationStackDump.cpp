/*
 * Turns the stack of opened parent levels into four arrays of equal length in the state dump,
 * where index i in each array describes the same level and the outermost level has index 0.
 */
#include "scene/NavigationStackDump.h"

namespace lumora {

void writeNavigationStack(const NavigationStack& stack, PlistDict& dump) {
    PlistArray rotations, offsets, selectedSlots, rowBits;
    for (const NavigationLevel& level : stack.levels()) {
        rotations.emplace_back(double(level.ring.rotation));
        offsets.emplace_back(level.ring.offset);
        selectedSlots.emplace_back(level.selectedSlot);
        rowBits.emplace_back(level.ring.rowBit);
    }
    dump["_iconRotationStack"] = std::move(rotations);
    dump["_iconOffsetStack"] = std::move(offsets);
    dump["_numberOfSelectedIconStack"] = std::move(selectedSlots);
    dump["_iconAboveBelowRotationBitStack"] = std::move(rowBits);
}

}  // namespace lumora
