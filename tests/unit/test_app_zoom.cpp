/*
 * Samples AppZoom at chosen ages in both directions and compares its activity, scale and alpha
 * with a table.
 */
#include <gtest/gtest.h>

#include "layout/AppZoom.h"

using namespace lumora;

TEST(AppZoom, GrowsAndFadesInThenShrinksAndFadesOutOverHalfASecond) {
    // Both values run linearly over 0.5 seconds. Closing at 0.4 is 0.8 of the way, so alpha is 0.2
    // and scale is 1 - 0.8 * 0.8 = 0.36.
    const struct {
        AppZoom::Direction direction;
        float age, scale, alpha;
        bool active;
    } cases[] = {
        {AppZoom::Direction::Opening, 0, 0.2f, 0, true},
        {AppZoom::Direction::Opening, 0.25f, 0.6f, 0.5f, true},
        {AppZoom::Direction::Opening, 0.5f, 1, 1, false},
        {AppZoom::Direction::Closing, 0, 1, 1, true},
        {AppZoom::Direction::Closing, 0.25f, 0.6f, 0.5f, true},
        {AppZoom::Direction::Closing, 0.4f, 0.36f, 0.2f, true},
        {AppZoom::Direction::Closing, 0.5f, 1, 1, false},  // over: the card rests
    };
    for (const auto& c : cases) {
        AppZoom zoom;
        zoom.start(c.direction);
        zoom.advance(c.age);
        EXPECT_EQ(zoom.active(), c.active) << c.age;
        EXPECT_NEAR(zoom.scale(), c.scale, 1e-5) << c.age;
        EXPECT_NEAR(zoom.alpha(), c.alpha, 1e-5) << c.age;
    }
    // Without a start, advancing must not add to the age.
    AppZoom idle;
    idle.advance(1);
    EXPECT_FALSE(idle.active());
    EXPECT_EQ(idle.age, 0);
}
