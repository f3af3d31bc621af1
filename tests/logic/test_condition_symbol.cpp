// A weather symbol whose picture is missing: tried and logged once per change of condition,
// where the tab used to reload it (and log) on every frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/Paths.h"
#include "support/DataDirectory.h"
#include "support/TempDirectory.h"
#include "tabs/TabWeather.h"

namespace lumora {
namespace {

class ConditionSymbolTest : public testing::Test {
protected:
    void SetUp() override {
        PathConfig config = saved_;
        config.resourceDirectory = pictures_.path();  // holds no picture at all
        Paths::set(config);
    }
    void TearDown() override { Paths::set(saved_); }

    size_t failures() const {
        return size_t(std::count_if(log_.lines.begin(), log_.lines.end(), [](const auto& line) {
            return line.rfind("Lumora: Failed to load image", 0) == 0;
        }));
    }

    PathConfig saved_ = Paths::current();
    test::TempDirectory pictures_;
    test::LogCapture log_;
};

TEST_F(ConditionSymbolTest, AMissingPictureIsTriedOncePerChangeOfCondition) {
    ConditionSymbol symbol;
    for (int frame = 0; frame < 200; ++frame) symbol.show("weatherSun");
    EXPECT_EQ(failures(), 1u);
    EXPECT_EQ(symbol.texture(), 0u);
    EXPECT_EQ(log_.lines.front(),
              "Lumora: Failed to load image " + pictures_.file("weatherSun.png"));
    for (int frame = 0; frame < 200; ++frame) symbol.show("weatherMoon");
    EXPECT_EQ(failures(), 2u) << "another condition is tried";
    symbol.show(nullptr);  // the data went
    symbol.show(nullptr);
    EXPECT_EQ(failures(), 2u);
    for (int frame = 0; frame < 200; ++frame) symbol.show("weatherMoon");
    EXPECT_EQ(failures(), 3u) << "the condition came back: tried again, once";
}

}  // namespace
}  // namespace lumora
