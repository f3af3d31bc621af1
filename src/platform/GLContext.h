#pragma once
// OpenGL ES 2.0 contexts: an EGL surfaceless context for runs without a display. The SDL2
// window's context lives in WindowSurface.cpp. Both render the scene into a SceneFramebuffer.
#include <memory>
#include <string>

#include "platform/GL.h"

namespace lumora {

class HeadlessContext {
public:
    // Creates and makes current an ES 2.0 context on Mesa's surfaceless platform; nullptr
    // (with a log line) when none can be made.
    static std::unique_ptr<HeadlessContext> create();
    // Initialises the surfaceless display, which loads and starts the GL driver, and makes no
    // context: a window system's GL started afterwards finds the driver loaded. Quiet on
    // failure (the window's own GL then reports it).
    static void initialiseDriver();
    ~HeadlessContext();
    bool makeCurrent();
    static void* procAddress(const char* name);

    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

private:
    HeadlessContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace lumora
