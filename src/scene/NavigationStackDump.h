#pragma once
// The parent levels in the state dump.
#include "base/PropertyList.h"
#include "layout/NavigationStack.h"

namespace lumora {

// Writes the levels as four parallel arrays, outermost first: _iconRotationStack,
// _iconOffsetStack, _numberOfSelectedIconStack and _iconAboveBelowRotationBitStack.
void writeNavigationStack(const NavigationStack& stack, PlistDict& dump);

}  // namespace lumora
