#pragma once
// Where the ring stood at each parent level of the open node, to turn back to on closing.
#include <vector>

#include "base/PropertyList.h"

namespace lumora {

struct NavigationLevel {
    float rotation = 0;    // the ring's rotation
    int offset = 0;        // the item in slot 0
    int selectedSlot = 0;  // the slot of the node that was opened
    int rowBit = 0;        // which slots were the upper row
};

class NavigationStack {
public:
    void push(const NavigationLevel& level) { levels_.push_back(level); }
    // Removes and answers the innermost level; the stack must not be empty.
    NavigationLevel pop();
    const NavigationLevel& top() const { return levels_.back(); }
    bool empty() const { return levels_.empty(); }
    size_t size() const { return levels_.size(); }
    void clear() { levels_.clear(); }

    // Writes the levels as the four parallel arrays of the state dump, outermost first:
    // _iconRotationStack, _iconOffsetStack, _numberOfSelectedIconStack and
    // _iconAboveBelowRotationBitStack.
    void writeTo(PlistDict& dump) const;

private:
    std::vector<NavigationLevel> levels_;
};

}  // namespace lumora
