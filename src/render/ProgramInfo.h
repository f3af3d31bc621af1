#pragma once
// One shader program: its base name, GL program and its attribute and uniform names, each
// bound to a fixed slot of the process-wide tables `attributes` and `uniforms`. Drawing code
// reads locations from the tables by slot (render/ProgramSlots.h) and never looks a name up.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/GL.h"
#include "platform/GLObjects.h"
#include "render/ProgramSlots.h"

namespace lumora {

inline constexpr int kAttributeSlots = slotIndex(AttributeSlot::Count);
inline constexpr int kUniformSlots = slotIndex(UniformSlot::Count);

// Zero at load; filled while the programs load.
extern GLint attributes[kAttributeSlots];
extern GLint uniforms[kUniformSlots];

inline GLint attributeLocation(AttributeSlot slot) {
    return attributes[slotIndex(slot)];
}
inline GLint uniformLocation(UniformSlot slot) {
    return uniforms[slotIndex(slot)];
}

class ProgramInfo {
public:
    enum Kind { Attribute = 0, Uniform = 1 };
    struct Variable {
        constexpr Variable(int kind, const char* name, int slot)
            : kind(kind), name(name), slot(slot) {}
        constexpr Variable(AttributeSlot slot, const char* name)
            : kind(Attribute), name(name), slot(slotIndex(slot)) {}
        constexpr Variable(UniformSlot slot, const char* name)
            : kind(Uniform), name(name), slot(slotIndex(slot)) {}

        int kind;  // 0 attribute, 1 uniform, anything else is skipped
        const char* name;
        int slot;
    };

    ProgramInfo(std::string shaderName, std::initializer_list<Variable> variables);

    using Build = std::function<void(ProgramInfo&)>;

    const std::string& shaderName() const { return shaderName_; }
    // The GL program; a deferred build runs here, on the first call (a draw, with the context
    // current), and fills the locations of this record's uniforms then.
    GLuint program() const;
    // Runs `build` on the first program() call instead of now.
    void buildOnFirstUse(Build build) { deferredBuild_ = std::move(build); }
    // Takes ownership of `program`, deleting the program held before.
    void setProgram(GLProgram program) { program_ = std::move(program); }
    // Deletes the program (if any) and drops a build not yet run.
    void deleteProgram() {
        program_.reset();
        deferredBuild_ = nullptr;
    }
    const std::vector<std::string>& attributeNamesArray() const { return attributeNames_; }
    const std::vector<int>& attributeIndicesArray() const { return attributeIndices_; }
    const std::vector<std::string>& uniformNamesArray() const { return uniformNames_; }
    const std::vector<int>& uniformIndicesArray() const { return uniformIndices_; }

private:
    std::string shaderName_;
    GLProgram program_;
    // Filling the program on first use changes no observable state but the GL one.
    mutable Build deferredBuild_;
    std::vector<std::string> attributeNames_;
    std::vector<int> attributeIndices_;
    std::vector<std::string> uniformNames_;
    std::vector<int> uniformIndices_;
};

}  // namespace lumora
