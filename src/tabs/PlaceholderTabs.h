#pragma once
// The weather and placeholder ("Facebook") tabs: for now slabs with their labels and empty
// windows.
#include "tabs/Tab.h"

namespace lumora {

class TabWeather : public Tab {
public:
    TabWeather(float x, float y, float z) : Tab(TabKind::Weather, x, y, z) {}
};

class TabFacebook : public Tab {
public:
    TabFacebook(float x, float y, float z) : Tab(TabKind::Facebook, x, y, z) {}
};

}  // namespace lumora
