#pragma once
// Building a GL program from vertex and fragment shader source: the one compile-and-link path
// of the scene's shaders, the presenter and the asset tools. GL only (no logging, no files),
// so that tools link it without the rest of the core (the lumora_glutil library).
#include <span>
#include <string>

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
    // The compiler's or linker's explanation of a failed step; may be empty.
    std::string infoLog;
    bool built() const { return failedStep == ProgramBuildStep::Built; }
};

// Compiles both sources, attaches them to `program`, binds `bindings`, links, then detaches and
// deletes the shaders. Stops at the first failing step; `program` is never deleted here.
[[nodiscard]] ProgramBuildResult buildProgram(GLuint program, const char* vertexSource,
                                              const char* fragmentSource,
                                              std::span<const AttributeBinding> bindings);

// A new program built from the sources, or an empty one when a step failed (then `failure`, if
// given, receives the result).
[[nodiscard]] GLProgram createProgram(const char* vertexSource, const char* fragmentSource,
                                      std::span<const AttributeBinding> bindings,
                                      ProgramBuildResult* failure = nullptr);

}  // namespace lumora
