// The surface of runs without a display: a surfaceless EGL context and nothing to show.
#include "platform/GLContext.h"
#include "platform/Surface.h"

namespace lumora {
namespace {

class HeadlessSurface : public Surface {
public:
    explicit HeadlessSurface(std::unique_ptr<HeadlessContext> context)
        : context_(std::move(context)) {}

    bool headless() const override { return true; }
    bool pumpEvents(InputMapper&, double) override { return true; }
    void present(Presenter&, GLuint) override {}

private:
    std::unique_ptr<HeadlessContext> context_;
};

}  // namespace

std::unique_ptr<Surface> openHeadlessSurface() {
    auto context = HeadlessContext::create();
    if (!context) return nullptr;
    return std::make_unique<HeadlessSurface>(std::move(context));
}

}  // namespace lumora
