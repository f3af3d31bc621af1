#pragma once
// The standalone application: makes the window's root scene and keeps it for the life of
// the process.
#include <memory>

namespace lumora {

class Host;
class LumoraViewController;
class Platform;

class LumoraAppDelegate {
public:
    LumoraAppDelegate();
    ~LumoraAppDelegate();

    // Creates the scene controller as the root of the window and starts it; answers true.
    // The home button is left to whoever wires the host's events to the scene (the shell).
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
};

}  // namespace lumora
