/*
 * Drives TextInput one character at a time and observes it from two sides: the text it holds and
 * the calls it makes on its delegate. A recording delegate keeps events and shift requests in
 * order, so the tests can check that something happened once, or not at all. Widths come from
 * TextLabel::textLength with the same 1.3 that the input is built with, which makes the measured
 * limits comparable with the input's own. Tables of cases build a new input and delegate for each
 * row, so no record carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TextFixture.h"
#include "text/TextInput.h"
#include "text/TextInputDelegate.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

class RecordingDelegate : public TextInputDelegate {
public:
    void returnPressed() override { events.push_back("return"); }
    void maxTextLengthExceeded() override { events.push_back("exceeded"); }
    bool needsShift() const override { return needsShift_; }
    // Each request is recorded, even when it repeats the current value; the expected lists in
    // ShiftRequests count those repeats.
    void setNeedsShift(bool needsShift) override {
        needsShift_ = needsShift;
        shiftRequests.push_back(needsShift);
    }
    bool updateShift() const override { return updateShift_; }
    void setUpdateShift(bool updateShift) override { updateShift_ = updateShift; }

    std::vector<std::string> events;
    std::vector<bool> shiftRequests;
    bool needsShift_ = false;
    bool updateShift_ = false;
};

class TextInputTest : public testing::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        input_.setDelegate(&delegate_);
    }
    TextInput input_{1.3f};
    RecordingDelegate delegate_;
};

TEST_F(TextInputTest, RefusesTheCharacterThatPassesTheLimit) {
    input_.setMaxTextLength(0.81f);
    const std::string typed = "Wonderful Weather Widgets";
    size_t accepted = 0;
    // The loop stops at the first event, so accepted is both the number of characters taken and
    // the index of the refused one.
    for (; accepted < typed.size(); ++accepted) {
        input_.insertText(typed.substr(accepted, 1));
        if (!delegate_.events.empty()) break;
    }
    ASSERT_LT(accepted, typed.size()) << "the limit was never reached";
    EXPECT_EQ(delegate_.events, std::vector<std::string>{"exceeded"});
    EXPECT_EQ(input_.text(), typed.substr(0, accepted));
    EXPECT_LE(TextLabel::textLength(input_.text(), 1.3f), 0.81f);
    // Together with the line above this pins the exact boundary: the kept text fits, and one more
    // character would not.
    EXPECT_GT(TextLabel::textLength(typed.substr(0, accepted + 1), 1.3f), 0.81f);
}

TEST_F(TextInputTest, ReturnIsReportedAndAddsNothing) {
    input_.insertText("Home");
    input_.insertText("\n");
    EXPECT_EQ(input_.text(), "Home");
    EXPECT_EQ(delegate_.events, std::vector<std::string>{"return"});
}

// A name as wide as the field is still finished by Return.
TEST_F(TextInputTest, ReturnFinishesANameThatFillsTheField) {
    for (const std::string letter : {"W", "M", "i"}) {
        SCOPED_TRACE(letter);
        TextInput input(1.3f);
        RecordingDelegate delegate;
        input.setDelegate(&delegate);
        std::string name;
        for (int i = 0; i < 9; ++i) name += letter;
        // The limit is exactly the width of the nine letters. A text as wide as the limit is
        // accepted, so the loop below must report nothing, and Return must not be measured as one
        // more character.
        input.setMaxTextLength(TextLabel::textLength(name, 1.3f));
        for (char c : name) input.insertText(std::string(1, c));
        ASSERT_EQ(input.text(), name);
        input.insertText("\n");
        EXPECT_EQ(delegate.events, std::vector<std::string>{"return"});
        EXPECT_EQ(input.text(), name);
    }
}

TEST_F(TextInputTest, ShiftRequests) {
    const struct {
        const char* typed;
        int deletes;
        std::vector<bool> requests;
        const char* remaining;
    } cases[] = {
        {"a b", 0, {false, true, false}, "a b"},
        {"", 1, {true}, ""},  // deleting at an empty field
        {"ab", 1, {false, false, false}, "a"},
        {"aB", 1, {false, false, true}, "a"},  // over an upper-case letter
        {"a", 1, {false, true}, ""},           // back to the first character
    };
    for (const auto& c : cases) {
        TextInput input(1.3f);
        RecordingDelegate delegate;
        input.setDelegate(&delegate);
        for (char ch : std::string(c.typed)) input.insertText(std::string(1, ch));
        for (int i = 0; i < c.deletes; ++i) input.deleteBackward();
        EXPECT_EQ(delegate.shiftRequests, c.requests) << c.typed;
        // The flag starts false in the new delegate, so true shows that the input has set it.
        EXPECT_TRUE(delegate.updateShift()) << c.typed;
        EXPECT_EQ(input.text(), c.remaining) << c.typed;
    }
}

TEST_F(TextInputTest, KeyboardShiftCapitalisesTheNextLetterOnce) {
    input_.setShift(true);
    input_.typeText("p");
    input_.typeText("a");
    EXPECT_EQ(input_.text(), "Pa");
    EXPECT_FALSE(input_.shift());
    input_.setShift(true);
    // A digit has no upper case but still uses up the shift.
    input_.typeText("1");
    EXPECT_FALSE(input_.shift());
    EXPECT_EQ(input_.text(), "Pa1");
}

}  // namespace
}  // namespace lumora
