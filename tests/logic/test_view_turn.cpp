#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/ViewTurn.h"

using namespace lumora;

namespace {

constexpr int kViewWidth = 640;  // a 320 x 568 point view at scale 2
constexpr int kViewHeight = 1136;

class ViewTurnTest : public ::testing::Test {
protected:
    void SetUp() override { ViewTurn::turnInto(kViewWidth, kViewHeight); }
    void TearDown() override { ViewTurn::upright(); }
};

// The target pixel that the turned clip-space position of a view pixel's centre falls in.
PixelBox targetPixelOfViewPixel(int x, int y) {
    const glm::vec4 view((x + 0.5f) / kViewWidth * 2 - 1, (y + 0.5f) / kViewHeight * 2 - 1, 0, 1);
    const glm::vec4 target = glm::make_mat4(ViewTurn::clipTurn().data()) * view;
    // The landscape target is as wide as the view is tall.
    return {GLint(std::floor((target.x + 1) / 2 * kViewHeight)),
            GLint(std::floor((target.y + 1) / 2 * kViewWidth)), 1, 1};
}

}  // namespace

// Partial frames scissor the box the clock announced in view pixels: the box must land where
// the turned drawing puts those pixels, at the corners and inside.
TEST_F(ViewTurnTest, BoxesLandWhereTheTurnedDrawingPutsTheirPixels) {
    const PixelBox pixels[] = {{0, 0, 1, 1},
                               {kViewWidth - 1, 0, 1, 1},
                               {0, kViewHeight - 1, 1, 1},
                               {kViewWidth - 1, kViewHeight - 1, 1, 1},
                               {123, 987, 1, 1}};
    for (const PixelBox& pixel : pixels) {
        SCOPED_TRACE(::testing::Message() << pixel[0] << ", " << pixel[1]);
        EXPECT_EQ(ViewTurn::toTarget(pixel), targetPixelOfViewPixel(pixel[0], pixel[1]));
    }
    // A whole box turns with its sides swapped and comes back unchanged.
    const PixelBox box = {10, 20, 30, 40};
    EXPECT_EQ(ViewTurn::toTarget(box), (PixelBox{kViewHeight - 60, 10, 40, 30}));
    EXPECT_EQ(ViewTurn::toView(ViewTurn::toTarget(box)), box);
    // The view's x axis (the picture's vertical, after the camera's roll) runs along the
    // target's y.
    EXPECT_EQ(ViewTurn::viewXAxisInClip(), (std::array<float, 2>{0, 1}));
}

TEST_F(ViewTurnTest, UprightTargetsReceiveTheViewUnchanged) {
    ViewTurn::upright();
    EXPECT_FALSE(ViewTurn::turned());
    const PixelBox box = {10, 20, 30, 40};
    EXPECT_EQ(ViewTurn::toTarget(box), box);
    EXPECT_EQ(glm::make_mat4(ViewTurn::clipTurn().data()), glm::mat4(1));
    EXPECT_EQ(ViewTurn::viewXAxisInClip(), (std::array<float, 2>{1, 0}));
}
