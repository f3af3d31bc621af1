#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "layout/OrganizerLayout.h"
#include "layout/SceneCamera.h"

using namespace lumora;

namespace {

using L = OrganizerLayout;

// The point of the picture plane (z = kPictureDepth) that landscape point (x, y) shows: the
// camera's ray back through the point, found with the inverse projection.
glm::vec2 pictureSpacePoint(const glm::mat4& projection, float longSide, float x, float y) {
    const glm::vec2 ndc(1 - 2 * y / 320, 1 - 2 * x / longSide);
    const glm::mat4 inverse = glm::inverse(projection);
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1, 1);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1, 1);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    const float along = (L::kPictureDepth - nearPoint.z) / (farPoint.z - nearPoint.z);
    return glm::vec2(nearPoint + along * (farPoint - nearPoint));
}

}  // namespace

TEST(OrganizerLayout, PicturesSpreadMirroredAndShrinkAndFadeAwayFromTheScrollPosition) {
    const OrganizerPicture centre = L::entry(0);
    EXPECT_EQ(centre.centre, glm::vec2(L::kListX, L::kListY));
    EXPECT_EQ(centre.fade, 1.0f);
    float lastX = centre.centre.x, lastScale = centre.scale, lastFade = centre.fade;
    for (float d : {0.25f, 0.5f, 1.0f, 2.0f, 2.9f}) {
        SCOPED_TRACE(d);
        const OrganizerPicture right = L::entry(d), left = L::entry(-d);
        EXPECT_GT(right.centre.x, lastX);
        EXPECT_NEAR(right.centre.x - L::kListX, L::kListX - left.centre.x, 1e-6);
        EXPECT_EQ(right.centre.y, L::kListY);
        EXPECT_LT(right.scale, lastScale);
        EXPECT_EQ(right.scale, left.scale);
        EXPECT_LT(right.fade, lastFade);
        EXPECT_GT(right.fade, 0.0f);
        lastX = right.centre.x;
        lastScale = right.scale;
        lastFade = right.fade;
    }
    EXPECT_EQ(L::entry(3).fade, 0.0f);
    EXPECT_EQ(L::entry(-4).fade, 0.0f);
}

TEST(OrganizerLayout, PickerColumnsRunRightAndRowsDown) {
    const OrganizerPicture centre = L::pickerCell(0, 0);
    EXPECT_EQ(centre.centre, glm::vec2(L::kListX, L::kListY));
    const struct {
        float dx, dy;
        float sideX, sideY;  // where the cell lies from the centre: -1, 0 or 1
    } cases[] = {{1, 0, 1, 0}, {-1, 0, -1, 0}, {0, 1, 0, -1}, {0, -1, 0, 1}, {2, -1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        const OrganizerPicture cell = L::pickerCell(c.dx, c.dy);
        const glm::vec2 shift = cell.centre - centre.centre;
        EXPECT_EQ(shift.x > 0 ? 1.0f : shift.x < 0 ? -1.0f : 0.0f, c.sideX);
        EXPECT_EQ(shift.y > 0 ? 1.0f : shift.y < 0 ? -1.0f : 0.0f, c.sideY);
        EXPECT_LT(cell.scale, centre.scale);
        EXPECT_LT(cell.fade, centre.fade);
    }
    // Two rows off a cell is nearly gone, three columns off it is.
    EXPECT_LT(L::pickerCell(0, 1.7f).fade, 0.05f);
    EXPECT_EQ(L::pickerCell(3, 0).fade, 0.0f);
}

// Every landscape point hits a picture exactly where the camera shows the picture's square:
// found back through the inverse projection onto the picture plane, not forward as the hit
// test projects.
TEST(OrganizerLayout, APictureIsHitWhereTheCameraShowsItsSquare) {
    const struct {
        const char* name;
        OrganizerPicture picture;
    } pictures[] = {
        {"entry at the scroll position", L::entry(0)},
        {"entry 0.4 right", L::entry(0.4f)},
        {"entry 1 left", L::entry(-1)},
        {"entry 2 right", L::entry(2)},
        {"picker centre", L::pickerCell(0, 0)},
        {"picker cell right and up", L::pickerCell(1.3f, -0.6f)},
        {"picker cell left and down", L::pickerCell(-2, 1)},
    };
    for (bool tall : {false, true}) {
        const float longSide = tall ? 568.0f : 480.0f;
        const glm::mat4 projection = cameraProjectionMatrix(320, longSide, tall);
        const OrganizerLayout layout(projection, tall);
        for (const auto& p : pictures) {
            SCOPED_TRACE(std::string(p.name) + (tall ? ", 568" : ", 480"));
            const float half = p.picture.scale / 2;
            int inside = 0;
            for (float x = 0.5f; x < longSide; x += 2) {
                for (float y = 0.5f; y < 320; y += 2) {
                    const glm::vec2 offset =
                        glm::abs(pictureSpacePoint(projection, longSide, x, y) - p.picture.centre);
                    const float edge = std::max(offset.x, offset.y) - half;
                    if (std::fabs(edge) < 1e-4f) continue;  // on the square's edge
                    const bool expected = edge < 0;
                    inside += expected ? 1 : 0;
                    ASSERT_EQ(layout.hits(p.picture, x, y), expected) << x << ", " << y;
                }
            }
            EXPECT_GT(inside, 0);
        }
    }
}

TEST(OrganizerLayout, TheListIsHitAtTheEntryAsScrolled) {
    const glm::mat4 projection = cameraProjectionMatrix(320, 480, false);
    const OrganizerLayout layout(projection, false);
    const std::optional<SceneRect> rest = layout.sceneRect(L::entry(0));
    ASSERT_TRUE(rest);
    const float x = (rest->left + rest->right) / 2, y = (rest->top + rest->bottom) / 2;
    // Entry 2 at rest, and entry 3 with the list scrolled back by one: both stand there.
    EXPECT_TRUE(layout.hitsEntry(2, 2, x, y));
    EXPECT_TRUE(layout.hitsEntry(3, 3, x, y));
    // With the list scrolled one place on, entry 2 stands left of that point.
    EXPECT_FALSE(layout.hitsEntry(2, 1, x, y));
    EXPECT_TRUE(layout.hitsPickerCell(4, 7, {4, 7}, x, y));
    EXPECT_FALSE(layout.hitsPickerCell(4, 7, {4, 6}, x, y));
}
