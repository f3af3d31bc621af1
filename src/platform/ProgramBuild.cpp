/*
 * Turns shader sources into a linked program, either by loading a stored driver binary or by
 * compiling. createProgram makes the program object and hands it to buildProgram, which derives a
 * key from the inputs and driver, tries loadBinary, falls back to buildFromSource, and passes a
 * successful build to keepBinary for next time. The store is one pointer shared by all builds and
 * is read without a lock. Every build makes GL calls, so a context must be current.
 */
#include "platform/ProgramBuild.h"

#include <vector>

namespace lumora {
namespace {

using InfoLogLength = void (*)(GLuint, GLenum, GLint*);
using InfoLogText = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);

// The two function pointers let one body serve shaders and programs, whose GL queries have the
// same signatures.
std::string infoLog(GLuint object, InfoLogLength length, InfoLogText text) {
    GLint size = 0;
    length(object, GL_INFO_LOG_LENGTH, &size);
    // GL counts the terminating null in the length, so 1 means an empty log; 0 means no log, or a
    // query that failed and left `size` alone.
    if (size <= 1) return {};
    std::vector<char> buffer(static_cast<size_t>(size), '\0');
    text(object, size, nullptr, buffer.data());
    // Built from the pointer, the string ends at the first null: a size of 6 for "error" gives 5
    // characters, without the terminator.
    return std::string(buffer.data());
}

std::string shaderInfoLog(GLuint shader) {
    return infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
}

std::string programInfoLog(GLuint program) {
    return infoLog(program, glGetProgramiv, glGetProgramInfoLog);
}

// Not owned. The helpers that load and keep binaries use it unchecked, so buildProgram must test
// it before calling them.
ProgramBinaryStore* binaryStore = nullptr;

std::string glText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null on an error, and a std::string cannot be made from null.
    return text ? text : "";
}

// The sources with the attribute bindings (a binary holds the locations it was linked with),
// and the driver's names: Mesa's version names its build.
ProgramKey programKey(const char* vertexSource, const char* fragmentSource,
                      std::span<const AttributeBinding> bindings) {
    ProgramKey key;
    // A binding of "position" to 0 adds the line "attribute 0 position". The order counts too: the
    // same bindings listed differently give another key, which costs a rebuild but never loads a
    // wrong binary.
    for (const AttributeBinding& binding : bindings)
        key.sources += "attribute " + std::to_string(binding.location) + " " + binding.name + "\n";
    key.sources += "vertex\n" + std::string(vertexSource) + "\nfragment\n" + fragmentSource;
    key.driver = glText(GL_VENDOR) + "\n" + glText(GL_RENDERER) + "\n" + glText(GL_VERSION) + "\n" +
                 glText(GL_SHADING_LANGUAGE_VERSION);
    return key;
}

bool linked(GLuint program) {
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    return status != GL_FALSE;
}

// The driver checks a binary's build and integrity itself; one it refuses leaves the program
// unlinked, ready to be built from source. A format it no longer has is also an error, taken
// here so that it is not reported against the next draw.
bool loadBinary(GLuint program, const ProgramKey& key) {
    const std::optional<ProgramBinary> binary = binaryStore->find(key);
    if (!binary) return false;
    gl::programBinaryOES(program, binary->format, binary->bytes.data(),
                         static_cast<GLint>(binary->bytes.size()));
    if (linked(program)) return true;
    // GL may hold several error flags and returns one per call, so this reads until none is left.
    // Errors raised before this build are dropped as well.
    while (glGetError() != GL_NO_ERROR) {
    }
    return false;
}

// Storing is optional: each early return leaves the linked program usable and merely means that
// the next build compiles again.
void keepBinary(GLuint program, const ProgramKey& key) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
    if (length <= 0) return;
    ProgramBinary binary;
    binary.bytes.resize(static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    gl::getProgramBinaryOES(program, length, &written, &format, binary.bytes.data());
    if (written <= 0) return;
    // The length asked for is an upper bound. loadBinary passes the vector's whole size to the
    // driver, so unused bytes at the end must not be stored.
    binary.bytes.resize(static_cast<size_t>(written));
    binary.format = format;
    binaryStore->keep(key, binary);
}

// A compiled shader, or 0 with the compiler's log in `log`.
GLuint compile(GLenum type, const char* source, std::string& log) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != GL_FALSE) return shader;
    // The log belongs to the shader object and has to be read before the shader is deleted.
    log = shaderInfoLog(shader);
    glDeleteShader(shader);
    return 0;
}

ProgramBuildResult buildFromSource(GLuint program, const char* vertexSource,
                                   const char* fragmentSource,
                                   std::span<const AttributeBinding> bindings) {
    ProgramBuildResult result;
    // compile writes the log only on failure, so after two good compiles it is still empty for the
    // link step.
    const GLuint vertexShader = compile(GL_VERTEX_SHADER, vertexSource, result.infoLog);
    if (vertexShader == 0) {
        result.failedStep = ProgramBuildStep::VertexShader;
        return result;
    }
    const GLuint fragmentShader = compile(GL_FRAGMENT_SHADER, fragmentSource, result.infoLog);
    if (fragmentShader == 0) {
        // Nothing is attached yet, so the program is untouched and the vertex shader is the one
        // object to release.
        glDeleteShader(vertexShader);
        result.failedStep = ProgramBuildStep::FragmentShader;
        return result;
    }
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // Attribute locations take effect at the next link; bound after glLinkProgram, they would not
    // apply to this program.
    for (const AttributeBinding& binding : bindings) {
        glBindAttribLocation(program, binding.location, binding.name);
    }
    glLinkProgram(program);
    if (!linked(program)) {
        result.failedStep = ProgramBuildStep::Link;
        result.infoLog = programInfoLog(program);
    }
    // Runs after a failed link too. A deleted shader lives on while it is attached, so detaching
    // first lets it go at once; a linked program keeps its executable without its shaders.
    glDetachShader(program, vertexShader);
    glDetachShader(program, fragmentShader);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    return result;
}

}  // namespace

void useProgramBinaryStore(ProgramBinaryStore* store) {
    binaryStore = store;
}

ProgramBuildResult buildProgram(GLuint program, const char* vertexSource,
                                const char* fragmentSource,
                                std::span<const AttributeBinding> bindings) {
    // The entry point is null where the driver's binary extension was not loaded; then no key is
    // computed and the store is not consulted.
    if (!binaryStore || !gl::programBinaryOES)
        return buildFromSource(program, vertexSource, fragmentSource, bindings);
    const ProgramKey key = programKey(vertexSource, fragmentSource, bindings);
    if (loadBinary(program, key)) {
        ProgramBuildResult result;
        result.fromBinary = true;
        return result;
    }
    ProgramBuildResult result = buildFromSource(program, vertexSource, fragmentSource, bindings);
    // A failed build is not stored, so the same sources are compiled again, and report their log
    // again, on the next call.
    if (result.built()) keepBinary(program, key);
    return result;
}

GLProgram createProgram(const char* vertexSource, const char* fragmentSource,
                        std::span<const AttributeBinding> bindings, ProgramBuildResult* failure) {
    GLProgram program = GLProgram::create();
    ProgramBuildResult result = buildProgram(program.get(), vertexSource, fragmentSource, bindings);
    if (result.built()) return program;
    // On success `failure` is left as the caller had it, so the returned program is what tells the
    // outcome.
    if (failure) *failure = std::move(result);
    return {};
}

}  // namespace lumora
