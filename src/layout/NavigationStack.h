#pragma once
// Where the ring stood at each parent level of the open node, to turn back to on closing.
#include <cstddef>
#include <vector>

#include "layout/RingSpin.h"

namespace lumora {

struct NavigationLevel {
    RingPosition ring;     // the ring when the node was opened
    int selectedSlot = 0;  // the slot of the node that was opened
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
    // Outermost first.
    const std::vector<NavigationLevel>& levels() const { return levels_; }

private:
    std::vector<NavigationLevel> levels_;
};

}  // namespace lumora
