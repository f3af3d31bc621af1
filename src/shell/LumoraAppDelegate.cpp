/*
 * Builds the scene controller for a window and a host, routes the window's input to it, and undoes
 * both on destruction. The window is kept as a plain pointer and used again in the destructor, so
 * it must outlive this object.
 */
#include "shell/LumoraAppDelegate.h"

#include "platform/Platform.h"
#include "scene/LumoraViewController.h"

namespace lumora {

LumoraAppDelegate::LumoraAppDelegate() = default;

LumoraAppDelegate::~LumoraAppDelegate() {
    // Input is detached before the controller is unloaded and destroyed, so the window keeps no
    // pointer to it. Both tests cover a delegate that was never launched.
    if (window_) {
        window_->input().setTouchReceiver(nullptr);
        window_->input().setHomeButtonReceiver(nullptr);
        window_->input().setTextReceiver(nullptr);
        window_->input().setKeyReceiver(nullptr);
    }
    if (viewController_) viewController_->viewDidUnload();
}

bool LumoraAppDelegate::applicationDidFinishLaunchingWithOptions(Platform& window, Host& host) {
    window_ = &window;
    SceneEnvironment environment;
    environment.host = &host;
    environment.viewWidth = window.viewWidth();
    environment.viewHeight = window.viewHeight();
    viewController_ = std::make_unique<LumoraViewController>(environment);
    window.input().setTouchReceiver(viewController_.get());
    window.input().setTextReceiver(viewController_.get());
    window.input().setKeyReceiver(viewController_.get());
    viewController_->viewDidLoad();
    return true;
}

}  // namespace lumora
