#pragma once
// The keyboard's side of a menu that takes a typed text: the text input, the dynamic label it
// types into, the cursor's blink and the shift the input asks for. It is the input's delegate
// and hands return and an overlong text on to the menu. An entry that ends from inside the
// input's own call (the return key) is retired, not destroyed: its input and label live until
// the menu releases them or the next entry retires.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "text/TextInputDelegate.h"

namespace lumora {

class TextInput;
class TextLabel;

class MenuTyping : public TextInputDelegate {
public:
    // How an entry's first text reaches its label: shown as it is, or typed in letter by letter
    // as the keyboard would (which refuses a text longer than the entry takes).
    enum class FirstText { kShown, kTyped };

    MenuTyping(std::function<void()> onReturn, std::function<void()> onTooLong);
    ~MenuTyping() override;
    MenuTyping(const MenuTyping&) = delete;
    MenuTyping& operator=(const MenuTyping&) = delete;

    // A new entry of `textSize` letters, at most `maxTextLength` wide, with the cursor shown.
    void start(float textSize, float maxTextLength, const std::string& text, FirstText how);
    void retire();
    void releaseRetired();
    // Once a frame while an entry is open: blinks the cursor and hands the input the shift it
    // asked for.
    void update(float dt);
    // Asks the input for its shift at the next update.
    void requestShift(bool shift);

    TextInput* input() const { return input_.get(); }
    const TextLabel* label() const { return label_.get(); }
    // The typed text; empty without an entry.
    std::string text() const;
    bool cursorShown() const { return cursorShown_; }
    float secondsToBlink() const;

    // TextInputDelegate.
    void returnPressed() override { onReturn_(); }
    void maxTextLengthExceeded() override { onTooLong_(); }
    bool needsShift() const override;
    void setNeedsShift(bool needsShift) override;
    bool updateShift() const override;
    void setUpdateShift(bool updateShift) override;

private:
    std::function<void()> onReturn_;
    std::function<void()> onTooLong_;
    std::unique_ptr<TextInput> input_;
    std::unique_ptr<TextLabel> label_;
    std::unique_ptr<TextInput> retiredInput_;
    std::unique_ptr<TextLabel> retiredLabel_;
    float cursorTimer_ = 0;
    bool cursorShown_ = false;
    // Written by the input under its own lock, read in the frame update.
    mutable std::mutex shiftMutex_;
    bool needsShift_ = false;
    bool updateShift_ = false;
};

}  // namespace lumora
