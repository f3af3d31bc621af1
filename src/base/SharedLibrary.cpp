/*
 * Owns one dlopen handle, where null means not open; symbol() looks names up in it, and the
 * addresses found must not be used after close().
 */
#include "base/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace lumora {

SharedLibrary::SharedLibrary(const std::string& file) {
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* reason = dlerror();
        error_ = reason ? reason : file + ": cannot be opened";
    }
}

SharedLibrary::~SharedLibrary() {
    close();
}

// The source is left with a null handle, so its destructor closes nothing.
SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

void SharedLibrary::close() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}

void* SharedLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    // Clears any older error, so that the dlerror() below tells only of this dlsym().
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address) {
        const char* reason = dlerror();
        error_ = reason ? reason : std::string(name) + ": no such symbol";
    }
    return address;
}

}  // namespace lumora
