/*
 * Checks the records that tie each shader program's inputs to slots in two global location tables.
 * One group of tests covers how a record sorts its variables and how the accessors read the
 * tables. The other walks over all scene programs, first to prove that they share out the slots
 * without overlap, then to compare the recorded names with the declarations in the shader sources
 * on disk. No GL context is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "render/ProgramInfo.h"
#include "render/ProgramSlots.h"
#include "render/ScenePrograms.h"

using namespace lumora;

// The first number of a variable is its kind: 0 goes to the attributes, 1 to the uniforms, and
// others such as 2 and -1 are dropped. The last number is its slot. The kinds are mixed here to
// show that each list keeps the order given: "position" with 3 comes before "normal" with 1.
TEST(ProgramInfo, KeepsAttributesAndUniformsInOrderAndSkipsOtherKinds) {
    ProgramInfo info("Sample", {{1, "matrix", 7},
                                {0, "position", 3},
                                {2, "ignored", 9},
                                {-1, "alsoIgnored", 10},
                                {0, "normal", 1},
                                {1, "alpha", 2}});
    EXPECT_EQ(info.shaderName(), "Sample");
    EXPECT_EQ(info.program(), 0u);
    EXPECT_EQ(info.attributeNamesArray(), (std::vector<std::string>{"position", "normal"}));
    EXPECT_EQ(info.attributeIndicesArray(), (std::vector<int>{3, 1}));
    EXPECT_EQ(info.uniformNamesArray(), (std::vector<std::string>{"matrix", "alpha"}));
    EXPECT_EQ(info.uniformIndicesArray(), (std::vector<int>{7, 2}));
}

TEST(ProgramInfo, LocationTablesAreZeroAtLoad) {
    for (GLint location : attributes) EXPECT_EQ(location, 0);
    for (GLint location : uniforms) EXPECT_EQ(location, 0);
}

// Every slot belongs to exactly one variable of one program; only the spare slots are unused.
// A duplicated or mistyped slot would make two programs overwrite each other's locations.
TEST(ScenePrograms, EverySlotBelongsToExactlyOneVariable) {
    ScenePrograms programs = createScenePrograms();
    // Multisets keep repeats, so a slot claimed by two programs counts as 2 instead of vanishing.
    std::multiset<int> attributeSlots;
    std::multiset<int> uniformSlots;
    std::set<std::string> shaderNames;
    for (const ProgramInfo* info : programs.inLoadOrder()) {
        shaderNames.insert(info->shaderName());
        attributeSlots.insert(info->attributeIndicesArray().begin(),
                              info->attributeIndicesArray().end());
        uniformSlots.insert(info->uniformIndicesArray().begin(), info->uniformIndicesArray().end());
        EXPECT_EQ(info->attributeNamesArray().size(), info->attributeIndicesArray().size());
        EXPECT_EQ(info->uniformNamesArray().size(), info->uniformIndicesArray().size());
    }
    // A repeated shader name would make the set smaller than the number of programs.
    EXPECT_EQ(shaderNames.size(), ScenePrograms::kCount);
    // Works for both spare tables: each entry is turned into a table index before it is compared.
    auto isSpare = [](const auto& spares, int slot) {
        return std::any_of(std::begin(spares), std::end(spares),
                           [slot](auto spare) { return slotIndex(spare) == slot; });
    };
    for (int slot = 0; slot < kAttributeSlots; ++slot) {
        EXPECT_EQ(attributeSlots.count(slot), isSpare(kSpareAttributeSlots, slot) ? 0u : 1u)
            << slot;
    }
    for (int slot = 0; slot < kUniformSlots; ++slot) {
        EXPECT_EQ(uniformSlots.count(slot), isSpare(kSpareUniformSlots, slot) ? 0u : 1u) << slot;
    }
    // Nothing outside the tables.
    EXPECT_EQ(attributeSlots.size(),
              static_cast<size_t>(kAttributeSlots) - std::size(kSpareAttributeSlots));
    // The loops look only at slots inside the tables. A record with the index kUniformSlots would
    // pass them unseen but make this total one too high.
    EXPECT_EQ(uniformSlots.size(),
              static_cast<size_t>(kUniformSlots) - std::size(kSpareUniformSlots));
}

namespace {

// A file that cannot be opened gives an empty string, which the caller has to check for.
std::string shaderSource(const std::string& file) {
    std::ifstream in(std::string(LUMORA_SOURCE_RESOURCE_DIR) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names declared with `qualifier` ("attribute" or "uniform") in a shader source.
std::set<std::string> declared(const std::string& source, const std::string& qualifier) {
    // The first alternative takes a declaration with a precision, such as "uniform highp mat4
    // matrix;", and leaves the name in group 1; the second takes "uniform mat4 matrix;" and leaves
    // it in group 2. Both expect one name directly before the semicolon, so an array or a list of
    // names is not matched.
    const std::regex declaration("\\b" + qualifier + "\\s+\\w+\\s+\\w+\\s+(\\w+)\\s*;|\\b" +
                                 qualifier + "\\s+\\w+\\s+(\\w+)\\s*;");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), declaration);
         it != std::sregex_iterator(); ++it) {
        names.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
    }
    return names;
}

}  // namespace

// Each record names exactly the inputs its shader sources declare: a misspelt name would leave
// its slot at location -1, a forgotten one would never be set.
TEST(ScenePrograms, RecordsNameExactlyTheInputsTheirShadersDeclare) {
    ScenePrograms programs = createScenePrograms();
    for (const ProgramInfo* info : programs.inLoadOrder()) {
        SCOPED_TRACE(info->shaderName());
        const std::string vertex = shaderSource(info->shaderName() + ".vsh");
        const std::string fragment = shaderSource(info->shaderName() + ".fsh");
        // Without this stop, a missing source would look like a shader that declares nothing.
        ASSERT_FALSE(vertex.empty());
        ASSERT_FALSE(fragment.empty());
        const auto& attributeNames = info->attributeNamesArray();
        EXPECT_EQ(std::set<std::string>(attributeNames.begin(), attributeNames.end()),
                  declared(vertex, "attribute"));
        // The sets above hide repeats; equal sizes rule out a record that lists the same name
        // twice.
        EXPECT_EQ(attributeNames.size(), declared(vertex, "attribute").size());
        std::set<std::string> uniformsDeclared = declared(vertex, "uniform");
        // A uniform declared in both stages is one uniform of the linked program, so merging the
        // sets counts it once. Attributes exist only in the vertex stage.
        uniformsDeclared.merge(declared(fragment, "uniform"));
        const auto& uniformNames = info->uniformNamesArray();
        EXPECT_EQ(std::set<std::string>(uniformNames.begin(), uniformNames.end()),
                  uniformsDeclared);
        EXPECT_EQ(uniformNames.size(), uniformsDeclared.size());
    }
}

TEST(ProgramSlots, AccessorsReadTheTableEntryOfTheirSlot) {
    attributes[slotIndex(AttributeSlot::MenuColor)] = 3;
    uniforms[slotIndex(UniformSlot::IconTexOffset)] = 7;
    EXPECT_EQ(attributeLocation(AttributeSlot::MenuColor), 3);
    EXPECT_EQ(uniformLocation(UniformSlot::IconTexOffset), 7);
    // The tables are global, and LocationTablesAreZeroAtLoad has to hold in whatever order the
    // tests run.
    attributes[slotIndex(AttributeSlot::MenuColor)] = 0;
    uniforms[slotIndex(UniformSlot::IconTexOffset)] = 0;
}
