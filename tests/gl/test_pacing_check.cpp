// The pacing check (--check-pacing) against clients whose demand tells the truth or lies: a
// picture that changes where the pacer would skip the frame, or outside the part it would draw
// again, fails the run and names the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/Platform.h"
#include "platform/ViewTurn.h"

using namespace lumora;

namespace {

constexpr double kDt = 1.0 / 60;
constexpr double kChangeAt = 0.095;  // the sixth step (index 5)
const NdcRect kRegion = {-0.5f, -0.5f, 0.5f, 0.5f};
// Inside kRegion, in the portrait view's pixels at scale 1 (320 by 568): x, y, width, height.
const PixelBox kInside = {100, 200, 40, 40};

enum class Says { Still, Animating, TimerAtChange, TimerLate, TimerInRegion };
enum class Changes { Nothing, EveryFrame, BackgroundAtChange, InsideRegionAtChange };

// A scene of a background colour with a square inside kRegion, which changes as `changes`
// says while its demand says `says`.
class ScriptedClient : public FrameClient {
public:
    ScriptedClient(Says says, Changes changes) : says_(says), changes_(changes) {}

    void update(double dt) override {
        time_ += dt;
        ++updates_;
    }
    SceneDemand frameDemand() const override {
        switch (says_) {
            case Says::Still:
                return SceneDemand::still();
            case Says::Animating:
                return SceneDemand::animating();
            case Says::TimerAtChange:
                return timer(kChangeAt);
            case Says::TimerLate:
                return timer(kChangeAt + 0.1);
            case Says::TimerInRegion:
                return time_ < kChangeAt ? SceneDemand::afterIn(kChangeAt - time_, kRegion)
                                         : SceneDemand::still();
        }
        return SceneDemand::animating();
    }
    bool changeStaysIn(const NdcRect&) const override { return true; }
    void drawInRect() override {
        const bool changed = time_ >= kChangeAt;
        const float background = changes_ == Changes::EveryFrame ? float(updates_ % 7) / 7
                                 : changes_ == Changes::BackgroundAtChange && changed ? 1.0f
                                                                                      : 0.2f;
        glClearColor(background, 0.3f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const bool squareChanged = changes_ == Changes::InsideRegionAtChange && changed;
        clearInside(kInside, squareChanged ? 0.9f : 0.6f);
    }

private:
    SceneDemand timer(double at) const {
        return time_ < at ? SceneDemand::after(at - time_) : SceneDemand::still();
    }
    // Clears the box, within the platform's clip when it set one, and leaves the clip as it
    // was, so that a frame drawn in part stays one.
    static void clearInside(const PixelBox& box, float red) {
        const bool clipped = glIsEnabled(GL_SCISSOR_TEST);
        const PixelBox clip = ViewTurn::scissorBox();
        PixelBox inside = box;
        if (clipped) {
            const GLint left = std::max(box[0], clip[0]);
            const GLint bottom = std::max(box[1], clip[1]);
            const GLint right = std::min(box[0] + box[2], clip[0] + clip[2]);
            const GLint top = std::min(box[1] + box[3], clip[1] + clip[3]);
            inside = {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
        }
        glEnable(GL_SCISSOR_TEST);
        ViewTurn::scissor(inside);
        glClearColor(red, 0.1f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ViewTurn::scissor(clip);
        if (!clipped) glDisable(GL_SCISSOR_TEST);
    }

    Says says_;
    Changes changes_;
    double time_ = 0;
    long updates_ = 0;
};

}  // namespace

TEST(PacingCheck, FailsWhereThePictureChangesBehindThePacersBack) {
    struct Case {
        const char* what;
        Says says;
        Changes changes;
        std::optional<PacedFrame> fault;  // none: the run passes
    };
    const Case cases[] = {
        {"a still scene", Says::Still, Changes::Nothing, std::nullopt},
        {"an animation it announces", Says::Animating, Changes::EveryFrame, std::nullopt},
        {"a timer at its change", Says::TimerAtChange, Changes::BackgroundAtChange, std::nullopt},
        {"a part redrawn alone", Says::TimerInRegion, Changes::InsideRegionAtChange, std::nullopt},
        {"a change while it says still", Says::Still, Changes::BackgroundAtChange,
         PacedFrame::Skipped},
        {"a timer announced late", Says::TimerLate, Changes::BackgroundAtChange,
         PacedFrame::Skipped},
        {"a change outside the part", Says::TimerInRegion, Changes::BackgroundAtChange,
         PacedFrame::RegionOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlatformOptions options;
        options.headless = true;
        options.scale = 1;
        options.fixedDt = kDt;
        options.frames = 12;
        options.checkPacing = true;
        auto platform = Platform::create(options);
        ASSERT_NE(platform, nullptr);
        std::vector<std::string> lines;
        setLogSink([&lines](const std::string& line) { lines.push_back(line); });
        ScriptedClient client(c.says, c.changes);
        platform->run(client);
        setLogSink(nullptr);

        const PacingCheck& check = *platform->pacingCheck();
        EXPECT_EQ(check.frames(), 12);
        if (!c.fault) {
            EXPECT_EQ(check.faults(), 0);
            continue;
        }
        ASSERT_TRUE(check.firstFault());
        EXPECT_EQ(check.firstFault()->frame, 5);
        EXPECT_EQ(check.firstFault()->paced, *c.fault);
        EXPECT_EQ(check.faults(), 1) << "the picture changed once";
        const bool named = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("frame 5 changed the picture at pixel") != std::string::npos;
        });
        EXPECT_TRUE(named) << "no log line names frame 5";
    }
}
