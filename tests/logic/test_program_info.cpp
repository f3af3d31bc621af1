#include <gtest/gtest.h>

#include <set>

#include "render/ProgramInfo.h"
#include "render/ScenePrograms.h"

using namespace lumora;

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

// Every slot belongs to exactly one variable of one program; only attribute slots 8 and 9 and
// uniform slots 13 and 14 are unused. A duplicated or mistyped slot would make two programs
// overwrite each other's locations.
TEST(ScenePrograms, EverySlotBelongsToExactlyOneVariable) {
    ScenePrograms programs = createScenePrograms();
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
    EXPECT_EQ(shaderNames.size(), ScenePrograms::kCount);
    for (int slot = 0; slot < kAttributeSlots; ++slot) {
        EXPECT_EQ(attributeSlots.count(slot), slot == 8 || slot == 9 ? 0u : 1u) << slot;
    }
    for (int slot = 0; slot < kUniformSlots; ++slot) {
        EXPECT_EQ(uniformSlots.count(slot), slot == 13 || slot == 14 ? 0u : 1u) << slot;
    }
    EXPECT_EQ(attributeSlots.size(), static_cast<size_t>(kAttributeSlots - 2));
    EXPECT_EQ(uniformSlots.size(), static_cast<size_t>(kUniformSlots - 2));
}
