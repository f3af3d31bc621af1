#include "render/ShaderLoader.h"

#include <optional>
#include <vector>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/Paths.h"

namespace lumora {
namespace {

// GL's info logs explain why a shader or program failed; empty logs are not worth a line.
void logInfoLog(const char* what, const std::string& subject, const std::vector<char>& text) {
    if (text.size() > 1 && text[0] != '\0') log("%s %s:\n%s", what, subject.c_str(), text.data());
}

std::vector<char> shaderInfoLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(length > 0 ? static_cast<size_t>(length) : 1, '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text;
}

std::vector<char> programInfoLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(length > 0 ? static_cast<size_t>(length) : 1, '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, text.data());
    return text;
}

void bindAttributeLocations(const ProgramInfo& info) {
    const auto& names = info.attributeNamesArray();
    const auto& slots = info.attributeIndicesArray();
    for (size_t i = 0; i < names.size(); ++i) {
        attributes[slots[i]] = static_cast<GLint>(i);
        glBindAttribLocation(info.program(), static_cast<GLuint>(i), names[i].c_str());
    }
}

void recordUniformLocations(const ProgramInfo& info) {
    const auto& names = info.uniformNamesArray();
    const auto& slots = info.uniformIndicesArray();
    for (size_t i = 0; i < names.size(); ++i) {
        uniforms[slots[i]] = glGetUniformLocation(info.program(), names[i].c_str());
    }
}

void deleteShader(GLuint& shader) {
    if (shader == 0) return;
    glDeleteShader(shader);
    shader = 0;
}

}  // namespace

bool compileShader(GLuint* shader, GLenum type, const std::string& file) {
    std::optional<std::string> source = readFile(file);
    if (!source) {
        log("Failed to load shader: %s", file.c_str());
        return false;
    }
    GLuint created = glCreateShader(type);
    const GLchar* text = source->c_str();
    glShaderSource(created, 1, &text, nullptr);
    glCompileShader(created);
    GLint status = GL_FALSE;
    glGetShaderiv(created, GL_COMPILE_STATUS, &status);
    if (status == GL_FALSE) {
        logInfoLog("Shader compile log of", file, shaderInfoLog(created));
        glDeleteShader(created);
        return false;
    }
    *shader = created;
    return true;
}

bool linkProgram(GLuint program) {
    glLinkProgram(program);
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    return status != GL_FALSE;
}

bool validateProgram(GLuint program) {
    glValidateProgram(program);
    logInfoLog("Program validate log of", std::to_string(program), programInfoLog(program));
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_VALIDATE_STATUS, &status);
    return status != GL_FALSE;
}

bool loadShadersWithProgramInfo(ProgramInfo& info, const std::string& resourceDirectory) {
    info.setProgram(glCreateProgram());
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;
    const std::string base = joinPath(resourceDirectory, info.shaderName());
    if (!compileShader(&vertexShader, GL_VERTEX_SHADER, base + ".vsh")) {
        log("Failed to compile vertex shader");
        return false;
    }
    if (!compileShader(&fragmentShader, GL_FRAGMENT_SHADER, base + ".fsh")) {
        log("Failed to compile fragment shader");
        deleteShader(vertexShader);  // nothing else would ever free it
        return false;
    }
    glAttachShader(info.program(), vertexShader);
    glAttachShader(info.program(), fragmentShader);
    bindAttributeLocations(info);

    if (!linkProgram(info.program())) {
        log("Failed to link program: %d", static_cast<int>(info.program()));
        logInfoLog("Program link log of", info.shaderName(), programInfoLog(info.program()));
        deleteShader(vertexShader);
        deleteShader(fragmentShader);
        glDeleteProgram(info.program());
        return false;
    }
    recordUniformLocations(info);
    glDetachShader(info.program(), vertexShader);
    glDetachShader(info.program(), fragmentShader);
    deleteShader(vertexShader);
    deleteShader(fragmentShader);
    return true;
}

bool loadShadersWithProgramInfo(ProgramInfo& info) {
    return loadShadersWithProgramInfo(info, Paths::resourceDirectory());
}

}  // namespace lumora
