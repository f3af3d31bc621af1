#pragma once
// Building a GL program from vertex and fragment shader source: the one compile-and-link path
// of the scene's shaders, the presenter and the asset tools. No logging: callers say what
// failed. With a program binary store in use (the shell's), a program built before by the same
// driver is loaded from its binary instead.
#include <span>
#include <string>

#include "base/ProgramBinaryCache.h"
#include "platform/GL.h"
#include "platform/GLObjects.h"

namespace lumora {

// An attribute bound to a fixed location before linking.
struct AttributeBinding {
    GLuint location;
    const char* name;
};

enum class ProgramBuildStep { Built, VertexShader, FragmentShader, Link };

struct ProgramBuildResult {
    ProgramBuildStep failedStep = ProgramBuildStep::Built;
    // Loaded from the store's binary rather than compiled.
    bool fromBinary = false;
    // The compiler's or linker's explanation of a failed step; may be empty.
    std::string infoLog;
    bool built() const { return failedStep == ProgramBuildStep::Built; }
};

// The store buildProgram looks in and keeps built programs in, or none (the default: tools and
// tests build from source). Set it on the GL thread, and unset it before the store goes.
void useProgramBinaryStore(ProgramBinaryStore* store);

// Compiles both sources, attaches them to `program`, binds `bindings`, links, then detaches and
// deletes the shaders. Stops at the first failing step; `program` is never deleted here. With a
// store in use, a binary of the same sources and driver is tried first, and a program built
// from source is kept there.
[[nodiscard]] ProgramBuildResult buildProgram(GLuint program, const char* vertexSource,
                                              const char* fragmentSource,
                                              std::span<const AttributeBinding> bindings);

// A new program built from the sources, or an empty one when a step failed (then `failure`, if
// given, receives the result).
[[nodiscard]] GLProgram createProgram(const char* vertexSource, const char* fragmentSource,
                                      std::span<const AttributeBinding> bindings,
                                      ProgramBuildResult* failure = nullptr);

}  // namespace lumora
