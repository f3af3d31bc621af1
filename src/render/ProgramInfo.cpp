/*
 * Holds the location tables shared by all programs, and splits each program's variable list into
 * parallel name and slot lists.
 */
#include "render/ProgramInfo.h"

#include <utility>

namespace lumora {

GLint attributes[kAttributeSlots] = {};
GLint uniforms[kUniformSlots] = {};

ProgramInfo::ProgramInfo(std::string shaderName, std::initializer_list<Variable> variables)
    : shaderName_(std::move(shaderName)) {
    for (const Variable& variable : variables) {
        if (variable.kind == Attribute) {
            attributeNames_.emplace_back(variable.name);
            attributeIndices_.push_back(variable.slot);
        } else if (variable.kind == Uniform) {
            uniformNames_.emplace_back(variable.name);
            uniformIndices_.push_back(variable.slot);
        }
    }
}

GLuint ProgramInfo::program() const {
    if (deferredBuild_) {
        // The build is taken out and cleared before it runs, so a program() call made from inside
        // it returns the current program instead of starting it again.
        const Build build = std::move(deferredBuild_);
        deferredBuild_ = nullptr;
        // The records are owned non-const (ScenePrograms); drawing code sees them const.
        build(const_cast<ProgramInfo&>(*this));
    }
    return program_.get();
}

}  // namespace lumora
