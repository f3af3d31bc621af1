/*
 * Runs one text entry at a time for a menu: start() connects a new input to a new label, update()
 * serves it each frame, and retire() sets the pair aside. The shift flags have their own mutex
 * because the input writes them through the delegate calls.
 */
#include "menus/MenuTyping.h"

#include "menus/Menu.h"
#include "text/TextInput.h"
#include "text/TextLabel.h"

namespace lumora {

MenuTyping::MenuTyping(std::function<void()> onReturn, std::function<void()> onTooLong)
    : onReturn_(std::move(onReturn)), onTooLong_(std::move(onTooLong)) {}

MenuTyping::~MenuTyping() = default;

void MenuTyping::start(float textSize, float maxTextLength, const std::string& text,
                       FirstText how) {
    cursorTimer_ = 0;
    cursorShown_ = true;
    label_ = TextLabel::initDynamicWithText(how == FirstText::kShown ? text : std::string());
    input_ = std::make_unique<TextInput>(textSize);
    input_->setMaxTextLength(maxTextLength);
    if (how == FirstText::kShown) input_->setText(text);
    input_->setDelegate(this);
    input_->setAssociatedTextLabel(label_.get());
    // Typing comes last, when delegate and label are both in place to receive what it causes.
    if (how == FirstText::kTyped && !text.empty()) input_->insertText(text);
}

void MenuTyping::retire() {
    // Frees any pair retired earlier. With input_ now null, text() is empty and update() passes on
    // no shift.
    retiredInput_ = std::move(input_);
    retiredLabel_ = std::move(label_);
}

void MenuTyping::releaseRetired() {
    retiredInput_.reset();
    retiredLabel_.reset();
}

void MenuTyping::update(float dt) {
    cursorTimer_ += dt;
    if (cursorTimer_ >= Menu::kCursorBlinkSeconds) {
        // Restarts from zero, so a long frame flips the cursor just once.
        cursorTimer_ = 0;
        cursorShown_ = !cursorShown_;
    }
    bool apply = false, shift = false;
    {
        std::lock_guard lock(shiftMutex_);
        // Without an input the request stays pending for the next entry.
        apply = updateShift_ && input_;
        shift = needsShift_;
        if (apply) updateShift_ = false;
    }
    // Outside the lock: the input takes its own, under which it calls back into ours.
    if (apply) input_->setShift(shift);
}

void MenuTyping::requestShift(bool shift) {
    // Value before flag: otherwise an update in between could apply the old shift and clear the
    // request.
    setNeedsShift(shift);
    setUpdateShift(true);
}

std::string MenuTyping::text() const {
    return input_ ? input_->text() : std::string();
}

float MenuTyping::secondsToBlink() const {
    return Menu::kCursorBlinkSeconds - cursorTimer_;
}

bool MenuTyping::needsShift() const {
    std::lock_guard lock(shiftMutex_);
    return needsShift_;
}

void MenuTyping::setNeedsShift(bool needsShift) {
    std::lock_guard lock(shiftMutex_);
    needsShift_ = needsShift;
}

bool MenuTyping::updateShift() const {
    std::lock_guard lock(shiftMutex_);
    return updateShift_;
}

void MenuTyping::setUpdateShift(bool updateShift) {
    std::lock_guard lock(shiftMutex_);
    updateShift_ = updateShift;
}

}  // namespace lumora
