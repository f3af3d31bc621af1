/*
 * Compares a picture with the stored PNG of that name or, in accept mode, overwrites the PNG and
 * compares nothing.
 */
#include "support/Golden.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "ImageDiff.h"

namespace lumora::test {

void expectMatchesGolden(const Image& actual, const std::string& name) {
    const std::string golden = std::string(LUMORA_TEST_GOLDEN_DIR) + "/" + name + ".png";
    const char* accept = std::getenv("LUMORA_ACCEPT_GOLDENS");
    // Only the exact value "1" accepts; "true" or an empty value still compares.
    if (accept && std::string(accept) == "1") {
        EXPECT_TRUE(writePng(golden, actual)) << golden;
        return;
    }
    auto expected = readPng(golden);
    // Leaves this function when there is no golden, since the comparison dereferences it. The
    // calling test itself carries on.
    ASSERT_TRUE(expected) << "no golden " << golden << " (run with LUMORA_ACCEPT_GOLDENS=1)";
    ImageComparison comparison = compareImages(actual, *expected);
    // Differences within the default tolerance pass and leave no files behind.
    if (comparison.matches(kDefaultPixelTolerance)) return;
    EXPECT_TRUE(writePng(name + "-actual.png", actual)) << name;
    if (comparison.sameSize) {
        EXPECT_TRUE(writePng(name + "-diff.png", comparison.marked)) << name;
    }
    ADD_FAILURE() << name << " differs from its golden: " << comparison.differingPixels
                  << " pixels (see " << name << "-actual.png and " << name << "-diff.png)";
}

}  // namespace lumora::test
