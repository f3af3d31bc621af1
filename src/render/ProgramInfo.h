#pragma once
// One shader program: its base name, GL program and its attribute and uniform names, each
// bound to a fixed slot of the process-wide tables `attributes` and `uniforms`. Drawing code
// reads locations from the tables by slot number and never looks a name up.
#include <string>
#include <vector>

#include "platform/GL.h"

namespace lumora {

inline constexpr int kAttributeSlots = 41;
inline constexpr int kUniformSlots = 65;

// Zero at load; filled while the programs load.
extern GLint attributes[kAttributeSlots];
extern GLint uniforms[kUniformSlots];

class ProgramInfo {
public:
    enum Kind { Attribute = 0, Uniform = 1 };
    struct Variable {
        int kind;  // 0 attribute, 1 uniform, anything else is skipped
        const char* name;
        int slot;
    };

    ProgramInfo(std::string shaderName, std::initializer_list<Variable> variables);

    const std::string& shaderName() const { return shaderName_; }
    GLuint program() const { return program_; }
    void setProgram(GLuint program) { program_ = program; }
    const std::vector<std::string>& attributeNamesArray() const { return attributeNames_; }
    const std::vector<int>& attributeIndicesArray() const { return attributeIndices_; }
    const std::vector<std::string>& uniformNamesArray() const { return uniformNames_; }
    const std::vector<int>& uniformIndicesArray() const { return uniformIndices_; }

private:
    std::string shaderName_;
    GLuint program_ = 0;
    std::vector<std::string> attributeNames_;
    std::vector<int> attributeIndices_;
    std::vector<std::string> uniformNames_;
    std::vector<int> uniformIndices_;
};

}  // namespace lumora
