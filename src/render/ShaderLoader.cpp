/*
 * Builds a record's GL program in one pass: create the program, read both sources, compile and
 * link, then publish locations. Attribute locations are chosen here by position and handed to the
 * build, while uniform locations can only be asked of GL once the link has succeeded. Both end up
 * in tables shared by the whole process, indexed by the slots the record carries. A failing step
 * is logged and ends the pass; the deferred path runs the same pass later, from a callback.
 */
#include "render/ShaderLoader.h"

#include <optional>
#include <vector>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "platform/ProgramBuild.h"

namespace lumora {
namespace {

// GL's info logs explain why a shader or program failed; empty logs are not worth a line.
void logInfoLog(const char* what, const std::string& subject, const std::string& text) {
    if (!text.empty()) log("%s %s:\n%s", what, subject.c_str(), text.c_str());
}

std::optional<std::string> readShaderSource(const std::string& file) {
    std::optional<std::string> source = readFile(file);
    if (!source) log("Failed to load shader: %s", file.c_str());
    return source;
}

// Attribute i of the record is bound to location i.
std::vector<AttributeBinding> attributeBindings(const ProgramInfo& info) {
    // Each binding borrows its name's characters instead of copying them, so the record's strings
    // must stay unchanged until the build has used the bindings.
    std::vector<AttributeBinding> bindings;
    const auto& names = info.attributeNamesArray();
    for (size_t i = 0; i < names.size(); ++i) {
        bindings.push_back({static_cast<GLuint>(i), names[i].c_str()});
    }
    return bindings;
}

// Publishes the same numbering that attributeBindings() asks for, without consulting GL: slots {7,
// 3} give attributes[7] = 0 and attributes[3] = 1. The slots must therefore be in the same order
// as the names.
void recordAttributeLocations(const ProgramInfo& info) {
    const auto& slots = info.attributeIndicesArray();
    for (size_t i = 0; i < slots.size(); ++i) attributes[slots[i]] = static_cast<GLint>(i);
}

// Names and slots are parallel arrays, so there must be a slot for every name. GL answers -1 for a
// uniform the linked program doesn't use, and setting location -1 does nothing.
void recordUniformLocations(const ProgramInfo& info) {
    const auto& names = info.uniformNamesArray();
    const auto& slots = info.uniformIndicesArray();
    for (size_t i = 0; i < names.size(); ++i) {
        uniforms[slots[i]] = glGetUniformLocation(info.program(), names[i].c_str());
    }
}

void logFailure(const ProgramInfo& info, const std::string& base,
                const ProgramBuildResult& result) {
    switch (result.failedStep) {
        case ProgramBuildStep::VertexShader:
            logInfoLog("Shader compile log of", base + ".vsh", result.infoLog);
            log("Failed to compile vertex shader");
            break;
        case ProgramBuildStep::FragmentShader:
            logInfoLog("Shader compile log of", base + ".fsh", result.infoLog);
            log("Failed to compile fragment shader");
            break;
        case ProgramBuildStep::Link:
            log("Failed to link program: %d", static_cast<int>(info.program()));
            logInfoLog("Program link log of", info.shaderName(), result.infoLog);
            break;
        case ProgramBuildStep::Built:
            break;
    }
}

}  // namespace

bool validateProgram(GLuint program) {
    glValidateProgram(program);
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null, so a length of 1 is an empty log.
    if (length > 1) {
        std::vector<char> text(static_cast<size_t>(length), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        logInfoLog("Program validate log of", std::to_string(program), text.data());
    }
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_VALIDATE_STATUS, &status);
    return status != GL_FALSE;
}

bool loadShadersWithProgramInfo(ProgramInfo& info, const std::string& resourceDirectory) {
    // Created before the sources are read, so the record holds a new program even when a file is
    // missing.
    info.setProgram(GLProgram::create());
    const std::string base = joinPath(resourceDirectory, info.shaderName());
    const std::optional<std::string> vertexSource = readShaderSource(base + ".vsh");
    if (!vertexSource) {
        log("Failed to compile vertex shader");
        return false;
    }
    const std::optional<std::string> fragmentSource = readShaderSource(base + ".fsh");
    if (!fragmentSource) {
        log("Failed to compile fragment shader");
        return false;
    }
    const std::vector<AttributeBinding> bindings = attributeBindings(info);
    const ProgramBuildResult result =
        buildProgram(info.program(), vertexSource->c_str(), fragmentSource->c_str(), bindings);
    // A failed link still means both shaders compiled, so the attribute locations are recorded in
    // that case too; uniforms have to wait for a successful link.
    const bool compiled =
        result.failedStep == ProgramBuildStep::Built || result.failedStep == ProgramBuildStep::Link;
    if (compiled) recordAttributeLocations(info);
    if (!result.built()) {
        logFailure(info, base, result);
        return false;
    }
    recordUniformLocations(info);
    return true;
}

bool loadShadersWithProgramInfo(ProgramInfo& info) {
    return loadShadersWithProgramInfo(info, Paths::resourceDirectory());
}

void loadShadersOnFirstUse(ProgramInfo& info, const std::string& resourceDirectory) {
    recordAttributeLocations(info);
    // The directory is captured by value because the callback runs after this call has returned.
    // The build's result is dropped there, so a late failure shows only in the log.
    info.buildOnFirstUse([resourceDirectory](ProgramInfo& record) {
        loadShadersWithProgramInfo(record, resourceDirectory);
    });
}

}  // namespace lumora
