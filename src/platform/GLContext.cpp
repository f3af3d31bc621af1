/*
 * Makes an OpenGL ES 2.0 context that has no window or surface. Creation runs in a fixed order:
 * display, config, context, making it current, and then the steps that depend on a current
 * context, which are loading the extensions and resetting the tracked GL state. The resulting
 * object owns the context and releases it in its destructor, while the display is left running.
 */
#include "platform/GLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "base/Log.h"
#include "platform/GLStateScope.h"

namespace lumora {
namespace {

EGLDisplay surfacelessDisplay() {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // The function belongs to an EGL extension and is null where that is absent; then, or when it
    // yields no display, the default display is used instead.
    if (getPlatformDisplay) {
        EGLDisplay display =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY) return display;
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

void HeadlessContext::initialiseDriver() {
    EGLDisplay display = surfacelessDisplay();
    if (display != EGL_NO_DISPLAY) eglInitialize(display, nullptr, nullptr);
}

std::unique_ptr<HeadlessContext> HeadlessContext::create() {
    EGLDisplay display = surfacelessDisplay();
    // Initialising a display that initialiseDriver already started is allowed by EGL and has no
    // further effect.
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        log("Failed to initialise a headless EGL display");
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) {
        // Surfaceless displays may offer configs without surface types.
        const EGLint anyConfig[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        eglChooseConfig(display, anyConfig, &config, 1, &count);
    }
    // eglCreateContext makes a context for the API bound at that moment, so this has to come
    // first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // With no matching config the context is asked for without one, which works where EGL supports
    // config-less contexts and otherwise ends in the failure branch below.
    EGLContext context = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR,
                                          EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        log("Failed to create a headless ES context (EGL error 0x%x)", eglGetError());
        eglTerminate(display);
        return nullptr;
    }
    std::unique_ptr<HeadlessContext> result(new HeadlessContext());
    result->display_ = display;
    result->context_ = context;
    // On failure the returning unique_ptr runs the destructor, which destroys the context just
    // stored in it.
    if (!result->makeCurrent()) return nullptr;
    gl::loadGLExtensions(&HeadlessContext::procAddress);
    // The tracked copy may still describe an earlier context; left so, a scope would skip calls
    // that this new context needs.
    GLState::assumeInitialValues();
    return result;
}

HeadlessContext::~HeadlessContext() {
    if (!display_) return;
    // Unbound first, because EGL puts off destroying a context for as long as it is current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    // The display stays initialised: Mesa shares it across contexts in one process.
}

bool HeadlessContext::makeCurrent() {
    // Both surfaces are absent, so there is no default framebuffer to draw to and rendering needs
    // a framebuffer object.
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
        log("Failed to make the headless ES context current (EGL error 0x%x)", eglGetError());
        return false;
    }
    return true;
}

void* HeadlessContext::procAddress(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

}  // namespace lumora
