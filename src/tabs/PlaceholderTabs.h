#pragma once
// The settings and placeholder ("Facebook") tabs: for now slabs with their labels and empty
// windows.
#include "tabs/Tab.h"

namespace lumora {

class TabSettings : public Tab {
public:
    TabSettings(float x, float y, float z) : Tab(TabKind::Settings, x, y, z) {}
};

class TabFacebook : public Tab {
public:
    TabFacebook(float x, float y, float z) : Tab(TabKind::Facebook, x, y, z) {}
};

}  // namespace lumora
