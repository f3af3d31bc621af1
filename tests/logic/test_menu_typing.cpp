#include <gtest/gtest.h>

#include <string>

#include "menus/MenuTyping.h"
#include "support/TextFixture.h"
#include "text/TextInput.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

class MenuTypingTest : public testing::TextFixture {
protected:
    int returns_ = 0;
    int tooLong_ = 0;
    MenuTyping typing_{[this] { ++returns_; }, [this] { ++tooLong_; }};
};

// Names fit in 0.81 at size 1.3; a long one does not.
constexpr float kSize = 1.3f;
constexpr float kMaxLength = 0.81f;
const std::string kLongName = "Wonderful Weather Widgets Incorporated";

TEST_F(MenuTypingTest, AFirstTextIsShownWholeOrTypedWithinTheLimit) {
    const struct {
        MenuTyping::FirstText how;
        std::string text;
        std::string expected;
        int tooLong;
    } cases[] = {
        {MenuTyping::FirstText::kShown, "Sunnyvale", "Sunnyvale", 0},
        {MenuTyping::FirstText::kShown, kLongName, kLongName, 0},
        {MenuTyping::FirstText::kTyped, "Games", "Games", 0},
        {MenuTyping::FirstText::kTyped, kLongName, "", 1},
        {MenuTyping::FirstText::kTyped, "", "", 0},
    };
    ASSERT_GT(TextLabel::textLength(kLongName, kSize), kMaxLength);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        tooLong_ = 0;
        typing_.start(kSize, kMaxLength, c.text, c.how);
        ASSERT_NE(typing_.input(), nullptr);
        ASSERT_NE(typing_.label(), nullptr);
        EXPECT_EQ(typing_.text(), c.expected);
        EXPECT_EQ(tooLong_, c.tooLong);
        EXPECT_EQ(typing_.input()->delegate(), &typing_);
        EXPECT_EQ(typing_.input()->associatedTextLabel(), typing_.label());
        EXPECT_TRUE(typing_.cursorShown());
        // Letters typed later land in the label, while the text leaves room for them.
        const float before = typing_.label()->dynamicTextLength();
        typing_.input()->insertText("x");
        if (c.expected == kLongName) {
            EXPECT_EQ(typing_.label()->dynamicTextLength(), before);
            EXPECT_EQ(tooLong_, 1);
        } else {
            EXPECT_GT(typing_.label()->dynamicTextLength(), before);
        }
    }
}

TEST_F(MenuTypingTest, TheInputGetsTheShiftItAskedForAtTheNextUpdate) {
    typing_.start(kSize, kMaxLength, "", MenuTyping::FirstText::kShown);
    typing_.requestShift(true);
    EXPECT_FALSE(typing_.input()->shift());
    typing_.update(0);
    EXPECT_TRUE(typing_.input()->shift());
    typing_.input()->typeText("o");  // the one-shot shift is used up
    EXPECT_EQ(typing_.text(), "O");
    typing_.input()->typeText(" ");  // after a space the input asks for it again
    EXPECT_FALSE(typing_.input()->shift());
    typing_.update(0);
    EXPECT_TRUE(typing_.input()->shift());
}

// The keyboard holds the input while it reports return; an entry ended from there stays alive.
TEST_F(MenuTypingTest, AnEntryEndedByItsOwnReturnKeyOutlivesTheCall) {
    MenuTyping typing([&] { typing_.retire(); }, [] {});
    typing_.start(kSize, kMaxLength, "Oslo", MenuTyping::FirstText::kShown);
    TextInput* held = typing_.input();
    held->setDelegate(&typing);
    held->insertText("\n");
    EXPECT_EQ(typing_.input(), nullptr);
    EXPECT_EQ(typing_.label(), nullptr);
    EXPECT_EQ(held->text(), "Oslo");
    typing_.releaseRetired();
}

}  // namespace
}  // namespace lumora
