#pragma once
// A check of a property list's shape made before libplist sees the bytes. libplist parses and
// frees recursively, and its binary reader copies an object each time it is referenced, so a
// small hostile list can overflow the stack or expand without bound. This scan is iterative and
// linear in the input.
#include <cstddef>
#include <string_view>

namespace lumora {

struct PlistShapeLimits {
    int maxDepth = 256;          // containers inside containers
    size_t maxNodes = 1u << 22;  // values of the tree once shared binary objects are copied
};

// True when the bytes nest no deeper than the limits allow, hold no more values than allowed
// and, for a binary list, no reference cycle. Markup that never ends and binary objects that
// cannot be read fail: libplist might recurse before it noticed.
bool plistShapeWithinLimits(std::string_view bytes, const PlistShapeLimits& limits = {});

}  // namespace lumora
