#pragma once
// A library opened at run time (dlopen), for the dependencies only some runs need: a run that
// never asks for them maps none of their libraries, and every library loaded later (the GL
// driver above all) has fewer to search for its symbols. Move-only; closed with its owner.
#include <string>

namespace lumora {

class SharedLibrary {
public:
    // Opens `file` (a soname or a path) with its symbols bound now and kept local; on failure
    // the library is not open and error() says why.
    explicit SharedLibrary(const std::string& file);
    ~SharedLibrary();
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool open() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // The address of `name`, or nullptr (and error() names it) when it is missing.
    void* symbol(const char* name);

    // Sets `function` to the symbol of that name; false when it is missing.
    template <typename Function>
    bool bind(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(symbol(name));
        return function != nullptr;
    }

private:
    void close();

    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace lumora
