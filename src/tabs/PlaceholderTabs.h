#pragma once
// The placeholder ("Facebook") tab: for now a slab with its label and an empty window.
#include "tabs/Tab.h"

namespace lumora {

class TabFacebook : public Tab {
public:
    TabFacebook(float x, float y, float z) : Tab(TabKind::Facebook, x, y, z) {}
};

}  // namespace lumora
