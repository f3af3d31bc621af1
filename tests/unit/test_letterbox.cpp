#include <gtest/gtest.h>

#include "base/Letterbox.h"

using namespace lumora;

TEST(Letterbox, FitsThePictureAndMapsBothAxesAlike) {
    struct Case {
        float windowWidth, windowHeight;
        float x, y, width, height;
    };
    // A 480 x 320 picture.
    const Case cases[] = {
        {960, 640, 0, 0, 960, 640},                   // twice its size: no bars
        {700, 500, 0, 16.666667f, 700, 466.666667f},  // wider window: bars above and below
        {480, 640, 0, 160, 480, 320},                 // taller window: bars above and below
        {1000, 320, 260, 0, 480, 320},                // much wider: bars at the sides
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::fit(c.windowWidth, c.windowHeight, 480, 320);
        EXPECT_NEAR(box.x, c.x, 1e-3);
        EXPECT_NEAR(box.y, c.y, 1e-3);
        EXPECT_NEAR(box.width, c.width, 1e-3);
        EXPECT_NEAR(box.height, c.height, 1e-3);
        // The picture's corners and centre come back as its points.
        const Point topLeft = box.toPicture(box.x, box.y);
        const Point bottomRight = box.toPicture(box.x + box.width, box.y + box.height);
        const Point centre = box.toPicture(c.windowWidth / 2, c.windowHeight / 2);
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, 0, 1e-3);
        EXPECT_NEAR(bottomRight.x, 480, 1e-3);
        EXPECT_NEAR(bottomRight.y, 320, 1e-3);
        EXPECT_NEAR(centre.x, 240, 1e-3);
        EXPECT_NEAR(centre.y, 160, 1e-3);
    }
}

TEST(Letterbox, StretchedWindowKeepsOneScale) {
    // One width-based factor for both axes would put this tap at y 500 x 480 / 1400 = 171.
    const Letterbox box = Letterbox::fit(1400, 500, 480, 320);
    const Point p = box.toPicture(700, 500);
    EXPECT_NEAR(p.y, 320, 1e-3);
    EXPECT_NEAR(p.x, 240, 1e-3);
}

TEST(Letterbox, EmptyWindowOrPictureGivesNoBox) {
    EXPECT_EQ(Letterbox::fit(0, 0, 480, 320).width, 0);
    EXPECT_EQ(Letterbox::fit(700, 500, 0, 320).width, 0);
}
