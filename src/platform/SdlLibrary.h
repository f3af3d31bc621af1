#pragma once
// SDL2, opened when a window is first asked for (see base/SharedLibrary.h for why): the window
// calls SDL through this table, whose members carry SDL's own names.
#include <SDL2/SDL.h>

namespace lumora {

// clang-format off
#define LUMORA_SDL_FUNCTIONS(X)                                                               \
    X(SDL_Init) X(SDL_Quit) X(SDL_GetCurrentVideoDriver) X(SDL_CreateWindow)                  \
    X(SDL_DestroyWindow) X(SDL_SetWindowIcon) X(SDL_GetWindowSize)                            \
    X(SDL_CreateRGBSurfaceWithFormatFrom) X(SDL_FreeSurface) X(SDL_GL_SetAttribute)           \
    X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext) X(SDL_GL_GetDrawableSize)                 \
    X(SDL_GL_SetSwapInterval) X(SDL_GL_SwapWindow) X(SDL_GL_GetProcAddress)                   \
    X(SDL_StartTextInput) X(SDL_RegisterEvents) X(SDL_PushEvent) X(SDL_PollEvent)             \
    X(SDL_WaitEventTimeout) X(SDL_GetTicks) X(SDL_SetHint) X(SDL_WasInit)                  \
    X(SDL_GetDisplayUsableBounds) X(SDL_GetDisplayDPI)
// clang-format on

struct SdlLibrary {
#define LUMORA_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    LUMORA_SDL_FUNCTIONS(LUMORA_SDL_MEMBER)
#undef LUMORA_SDL_MEMBER

    // The process's table, opened on first use and kept open; nullptr, with the reason logged
    // once, when libSDL2 cannot be opened or lacks one of the functions.
    static const SdlLibrary* shared();
};

}  // namespace lumora
