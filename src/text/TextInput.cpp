/*
 * Takes typed text, holds it to a maximum width and copies it letter by letter into a label.
 * typeText spends the one-shot shift and passes on to insertText, which accepts or refuses the
 * whole string. Accepted edits also ask the delegate for a shift state through requestShift. The
 * mutex guards shift_ and those requests; it is not recursive, so typeText releases it before
 * calling insertText.
 */
#include "text/TextInput.h"

#include "fonts/Utf8.h"
#include "text/TextInputDelegate.h"
#include "text/TextLabel.h"

namespace lumora {

TextInput::TextInput(float textSize) : textSize_(textSize) {}

// Return is looked at before the width: a line feed adds nothing, so a field filled to its
// width still takes it.
void TextInput::insertText(const std::string& text) {
    if (text.starts_with('\n')) {
        if (delegate_) delegate_->returnPressed();
        return;
    }
    if (TextLabel::textLength(text_ + text, textSize_) > maxTextLength_) {
        if (delegate_) delegate_->maxTextLengthExceeded();
        return;
    }
    if (text.empty()) return;
    text_ += text;
    if (associatedTextLabel_) {
        for (char32_t c : utf8::decode(text)) {
            associatedTextLabel_->addDynamicLetter(utf8::encode(std::u32string(1, c)));
        }
    }
    requestShift(text.front() == ' ');
}

void TextInput::deleteBackward() {
    if (text_.empty()) {
        requestShift(true);
        return;
    }
    std::u32string characters = utf8::decode(text_);
    char32_t last = characters.back();
    // Shift is wanted when the text becomes empty or a capital goes: deleting the "B" of "Al B"
    // lets the next letter be a capital again.
    requestShift(characters.size() == 1 || (last >= U'A' && last <= U'Z'));
    characters.pop_back();
    text_ = utf8::encode(characters);
    if (associatedTextLabel_) associatedTextLabel_->removeDynamicLetter();
}

void TextInput::requestShift(bool needsShift) {
    // The delegate's setters run with mutex_ held, so they must not call setShift() or shift(),
    // which take the same lock.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!delegate_) return;
    delegate_->setNeedsShift(needsShift);
    delegate_->setUpdateShift(true);
}

void TextInput::typeText(const std::string& text) {
    std::string typed = text;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (shift_ && !typed.empty() && typed.front() >= 'a' && typed.front() <= 'z') {
            typed.front() = static_cast<char>(typed.front() - 'a' + 'A');
        }
        if (!typed.empty() && typed.front() != '\n') shift_ = false;
    }
    insertText(typed);
}

void TextInput::setShift(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    shift_ = on;
}

bool TextInput::shift() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return shift_;
}

}  // namespace lumora
