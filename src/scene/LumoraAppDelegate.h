#pragma once
// The standalone application: makes the window's root scene and keeps it for the life of
// the process.
#include <memory>

namespace lumora {

class Host;
class HookBridge;
class LumoraViewController;
class Platform;

class LumoraAppDelegate {
public:
    LumoraAppDelegate();
    ~LumoraAppDelegate();

    // Creates the scene controller as the root of the window and starts it; answers true.
    bool applicationDidFinishLaunchingWithOptions(Platform& window, Host& host);
    void applicationWillResignActive() {}
    void applicationDidEnterBackground() {}
    void applicationWillEnterForeground() {}
    void applicationDidBecomeActive() {}
    void applicationWillTerminate() {}

    Platform* window() const { return window_; }
    LumoraViewController* viewController() const { return viewController_.get(); }

private:
    Platform* window_ = nullptr;
    std::unique_ptr<LumoraViewController> viewController_;
    std::unique_ptr<HookBridge> hooks_;
};

}  // namespace lumora
