/*
 * Copies the innermost level out before removing it.
 */
#include "layout/NavigationStack.h"

namespace lumora {

NavigationLevel NavigationStack::pop() {
    const NavigationLevel level = levels_.back();
    levels_.pop_back();
    return level;
}

}  // namespace lumora
