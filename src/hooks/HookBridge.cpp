#include "hooks/HookBridge.h"

#include "scene/LumoraViewController.h"

namespace lumora {

HookBridge::HookBridge(Host& host, LumoraViewController& controller)
    : host_(host), controller_(controller) {
    host_.addObserver(this);
}

HookBridge::~HookBridge() { host_.removeObserver(this); }

void HookBridge::homeButtonPressed() {
    // With an app in front the home button belongs to the host, which minimises the app.
    if (!host_.frontApplication().empty()) {
        host_.returnToHomeScreen();
        return;
    }
    controller_.homeButtonPressed();
}

void HookBridge::homeButtonDoublePressed() {
    if (!host_.frontApplication().empty()) return;
    controller_.homeButtonDoublePressed();
}

}  // namespace lumora
