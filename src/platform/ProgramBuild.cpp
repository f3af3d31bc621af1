/*
 * Compiles a vertex and a fragment shader and links them into a program, reporting the step that
 * failed together with the driver's log. createProgram() makes the program object and hands it to
 * buildProgram(), which works on a program the caller owns. Shader objects live only for the
 * length of a build and are deleted on failing paths too.
 */
#include "platform/ProgramBuild.h"

#include <vector>

namespace lumora {
namespace {

using InfoLogLength = void (*)(GLuint, GLenum, GLint*);
using InfoLogText = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);

// Shaders and programs have separate GL queries of the same shape, so the matching pair is passed
// in.
std::string infoLog(GLuint object, InfoLogLength length, InfoLogText text) {
    GLint size = 0;
    length(object, GL_INFO_LOG_LENGTH, &size);
    // The reported size counts the terminating null, so 1 means an empty log, and 0 means there is
    // none.
    if (size <= 1) return {};
    std::vector<char> buffer(static_cast<size_t>(size), '\0');
    text(object, size, nullptr, buffer.data());
    return std::string(buffer.data());
}

std::string shaderInfoLog(GLuint shader) {
    return infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
}

std::string programInfoLog(GLuint program) {
    return infoLog(program, glGetProgramiv, glGetProgramInfoLog);
}

// A compiled shader, or 0 with the compiler's log in `log`.
GLuint compile(GLenum type, const char* source, std::string& log) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    // Starting from GL_FALSE makes a shader that could not be created count as a failure, since
    // the query then leaves the value alone.
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != GL_FALSE) return shader;
    log = shaderInfoLog(shader);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ProgramBuildResult buildProgram(GLuint program, const char* vertexSource,
                                const char* fragmentSource,
                                std::span<const AttributeBinding> bindings) {
    ProgramBuildResult result;
    const GLuint vertexShader = compile(GL_VERTEX_SHADER, vertexSource, result.infoLog);
    if (vertexShader == 0) {
        result.failedStep = ProgramBuildStep::VertexShader;
        return result;
    }
    const GLuint fragmentShader = compile(GL_FRAGMENT_SHADER, fragmentSource, result.infoLog);
    if (fragmentShader == 0) {
        // Nothing is attached yet, so the vertex shader has to be deleted here.
        glDeleteShader(vertexShader);
        result.failedStep = ProgramBuildStep::FragmentShader;
        return result;
    }
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    for (const AttributeBinding& binding : bindings) {
        // Attribute locations take effect at the next link, so binding them after glLinkProgram
        // would not change this program.
        glBindAttribLocation(program, binding.location, binding.name);
    }
    glLinkProgram(program);
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == GL_FALSE) {
        result.failedStep = ProgramBuildStep::Link;
        // A failed link does not return here, because the shaders below still need detaching and
        // deleting.
        result.infoLog = programInfoLog(program);
    }
    // GL keeps a deleted shader alive while it is attached, so detaching first lets it go at once.
    glDetachShader(program, vertexShader);
    glDetachShader(program, fragmentShader);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    return result;
}

GLProgram createProgram(const char* vertexSource, const char* fragmentSource,
                        std::span<const AttributeBinding> bindings, ProgramBuildResult* failure) {
    GLProgram program = GLProgram::create();
    ProgramBuildResult result = buildProgram(program.get(), vertexSource, fragmentSource, bindings);
    if (result.built()) return program;
    // The caller's result is written on failure only; after a success it keeps its earlier
    // contents.
    if (failure) *failure = std::move(result);
    return {};
}

}  // namespace lumora
