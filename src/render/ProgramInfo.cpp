/*
 * Defines the two location tables and splits a record's variable list into attribute and uniform
 * names with their slots, in parallel vectors that keep list order, which later decides the
 * attribute locations.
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

}  // namespace lumora
