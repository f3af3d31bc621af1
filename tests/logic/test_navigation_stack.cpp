/*
 * Pushes two navigation levels, then checks that popping gives back the one pushed last and that
 * dumping writes each value of a level to an array of its own, in push order. An index therefore
 * picks the same level in all four arrays, and a small helper flattens one array to doubles so
 * that it can be compared whole.
 */
#include <gtest/gtest.h>

#include "scene/NavigationStackDump.h"

using namespace lumora;

namespace {

std::vector<double> numbers(const PlistDict& dump, const std::string& key) {
    std::vector<double> values;
    for (const PlistValue& value : dump.at(key).array()) values.push_back(value.asReal());
    return values;
}

}  // namespace

TEST(NavigationStack, PopAnswersTheInnermostLevel) {
    NavigationStack stack;
    stack.push({{0.5f, 3, 1}, 7});
    stack.push({{0.25f, 1, 0}, 2});
    EXPECT_EQ(stack.top().ring.offset, 1);
    const NavigationLevel inner = stack.pop();
    EXPECT_EQ(inner.ring.rotation, 0.25f);
    EXPECT_EQ(inner.selectedSlot, 2);
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.top().selectedSlot, 7);
    EXPECT_EQ(stack.top().ring.rowBit, 1);
}

TEST(NavigationStack, DumpWritesFourParallelArraysOutermostFirst) {
    NavigationStack stack;
    PlistDict empty;
    writeNavigationStack(stack, empty);
    for (const char* key : {"_iconRotationStack", "_iconOffsetStack", "_numberOfSelectedIconStack",
                            "_iconAboveBelowRotationBitStack"}) {
        ASSERT_TRUE(empty.at(key).isArray()) << key;
        EXPECT_TRUE(empty.at(key).array().empty()) << key;
    }

    stack.push({{0.5f, 3, 1}, 7});
    stack.push({{0.25f, 1, 0}, 2});
    PlistDict dump;
    writeNavigationStack(stack, dump);
    // The rotations compare exactly because 0.5 and 0.25 have the same value as float and as
    // double.
    EXPECT_EQ(numbers(dump, "_iconRotationStack"), (std::vector<double>{0.5, 0.25}));
    EXPECT_EQ(numbers(dump, "_iconOffsetStack"), (std::vector<double>{3, 1}));
    EXPECT_EQ(numbers(dump, "_numberOfSelectedIconStack"), (std::vector<double>{7, 2}));
    EXPECT_EQ(numbers(dump, "_iconAboveBelowRotationBitStack"), (std::vector<double>{1, 0}));
    // asReal reads integers too, so the comparisons above cannot tell the two kinds apart; these
    // checks look at the stored kind.
    EXPECT_TRUE(dump.at("_iconOffsetStack").array()[0].isInteger());
    EXPECT_TRUE(dump.at("_iconRotationStack").array()[0].isReal());
}
