// The surface of runs without a display: a surfaceless EGL context and nothing to show.
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/GLContext.h"
#include "platform/Surface.h"

namespace lumora {
namespace {

class HeadlessSurface : public Surface {
public:
    explicit HeadlessSurface(std::unique_ptr<HeadlessContext> context)
        : context_(std::move(context)) {}

    bool headless() const override { return true; }
    PumpedEvents pumpEvents(InputMapper&, double) override { return {}; }
    // Nothing is shown, but the frame is finished as a swap would: without it the renderer
    // queues frame after frame, and their commands pile up in memory.
    void present(Presenter&, const SceneFramebuffer&) override { glFinish(); }

    // Without events, only a wake ends the sleep early.
    void waitForEvents(double seconds) override {
        std::unique_lock lock(mutex_);
        woken_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return awake_; });
        awake_ = false;
    }
    void wake() override {
        {
            std::lock_guard lock(mutex_);
            awake_ = true;
        }
        woken_.notify_one();
    }

private:
    std::unique_ptr<HeadlessContext> context_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool awake_ = false;
};

}  // namespace

std::unique_ptr<Surface> openHeadlessSurface() {
    auto context = HeadlessContext::create();
    if (!context) return nullptr;
    return std::make_unique<HeadlessSurface>(std::move(context));
}

}  // namespace lumora
