#pragma once
// The keyboard's receiver: keeps the typed text, refuses a character that would make it wider
// than maxTextLength, mirrors every accepted character into a dynamic TextLabel and reports
// return, overflow and the wanted shift state to its delegate. It shows nothing itself.
//
// Platform contract (in place of the phone's keyboard):
//   - typed text goes to typeText(s) (which applies the keyboard's shift, below) or, for text
//     that must arrive unchanged (paste), to insertText(s); Backspace calls deleteBackward();
//     Return calls insertText("\n");
//   - the keyboard's shift key is setShift()/shift(): the delegate sets it in its frame update
//     from needsShift; while it is on, typeText capitalises the next letter a-z and turns it off,
//     as a phone keyboard's one-shot shift does.
// All calls come from the main thread.
#include <limits>
#include <mutex>
#include <string>

namespace lumora {

class TextInputDelegate;
class TextLabel;

class TextInput {
public:
    explicit TextInput(float textSize);  // initWithFrame:andTextSize: (the frame is the platform's)

    bool canBecomeFirstResponder() const { return true; }
    bool hasText() const { return !text_.empty(); }
    void insertText(const std::string& text);
    void deleteBackward();
    void typeText(const std::string& text);

    void setShift(bool on);
    bool shift() const;

    const std::string& text() const { return text_; }
    void setText(const std::string& text) { text_ = text; }
    float textSize() const { return textSize_; }
    void setTextSize(float textSize) { textSize_ = textSize; }
    float maxTextLength() const { return maxTextLength_; }
    void setMaxTextLength(float maxTextLength) { maxTextLength_ = maxTextLength; }
    TextInputDelegate* delegate() const { return delegate_; }
    void setDelegate(TextInputDelegate* delegate) { delegate_ = delegate; }
    // The label is owned by the menu; the text input only mirrors letters into it.
    TextLabel* associatedTextLabel() const { return associatedTextLabel_; }
    void setAssociatedTextLabel(TextLabel* label) { associatedTextLabel_ = label; }

private:
    void requestShift(bool needsShift);

    std::string text_;
    float textSize_;
    float maxTextLength_ = std::numeric_limits<float>::infinity();
    TextInputDelegate* delegate_ = nullptr;
    TextLabel* associatedTextLabel_ = nullptr;
    bool shift_ = false;
    mutable std::mutex mutex_;
};

}  // namespace lumora
