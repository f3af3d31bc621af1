/*
 * Steps a CoverMotion through update() and checks its expansion, from 0 to 1, along with its
 * status. A full run takes half a second, so the expansion changes by 2 a second: 0.1 s is worth
 * 0.2.
 */
#include <gtest/gtest.h>

#include "overlaymodel/CoverMotion.h"

namespace lumora {
namespace {

TEST(CoverMotion, ExpandsInHalfASecondAndContractsBack) {
    CoverMotion cover;
    cover.expand();
    for (int i = 0; i < 4; ++i) cover.update(0.1f);
    EXPECT_EQ(cover.status(), CoverMotion::Expanding);
    EXPECT_NEAR(cover.expansion(), 0.8f, 1e-5);
    // The fifth step reaches the end, where the value must be exactly 1 and the status must change
    // in the same update.
    cover.update(0.1f);
    EXPECT_EQ(cover.status(), CoverMotion::Expanded);
    EXPECT_EQ(cover.expansion(), 1);
    cover.contract();
    cover.update(0.25f);
    EXPECT_NEAR(cover.expansion(), 0.5f, 1e-5);
    cover.update(0.25f);
    EXPECT_EQ(cover.status(), CoverMotion::Contracted);
    EXPECT_EQ(cover.expansion(), 0);
}

TEST(CoverMotion, ContractDuringAnExpansionReversesFromTheReachedPoint) {
    CoverMotion cover;
    cover.expand();
    cover.update(0.2f);
    cover.contract();
    // 0.2 s of expanding reached 0.4 and this step takes 0.2 off. Were the expansion still running
    // too, the two would cancel out and leave 0.4.
    cover.update(0.1f);  // only the contraction applies in this frame
    EXPECT_NEAR(cover.expansion(), 0.2f, 1e-5);
    EXPECT_TRUE(cover.isExpandingOrContracting());
}

TEST(CoverMotion, InstantJumpsAndRepeatedCalls) {
    CoverMotion cover;
    cover.expandInstantly();
    EXPECT_EQ(cover.status(), CoverMotion::Expanded);
    EXPECT_FALSE(cover.isExpandingOrContracting());
    cover.expand();  // again from full: ends expanded at once
    cover.update(0.01f);
    EXPECT_EQ(cover.status(), CoverMotion::Expanded);
    cover.contractInstantly();
    EXPECT_EQ(cover.expansion(), 0);
    cover.contract();  // contracting from nothing ends at once
    cover.update(0.01f);
    EXPECT_EQ(cover.status(), CoverMotion::Contracted);
}

}  // namespace
}  // namespace lumora
