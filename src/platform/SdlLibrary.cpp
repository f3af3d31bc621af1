#include "platform/SdlLibrary.h"

#include "base/Log.h"
#include "base/SharedLibrary.h"

namespace lumora {
namespace {

const SdlLibrary* openSdl() {
    // Never closed: SDL's threads and exit handlers may outlive any owner here.
    static SharedLibrary* file = new SharedLibrary("libSDL2-2.0.so.0");
    static SdlLibrary table;
    bool complete = file->open();
#define LUMORA_SDL_BIND(name) complete = complete && file->bind(table.name, #name);
    LUMORA_SDL_FUNCTIONS(LUMORA_SDL_BIND)
#undef LUMORA_SDL_BIND
    if (complete) return &table;
    log("No window: SDL2 is missing (%s)", file->error().c_str());
    return nullptr;
}

}  // namespace

const SdlLibrary* SdlLibrary::shared() {
    static const SdlLibrary* library = openSdl();
    return library;
}

}  // namespace lumora
