#pragma once
// A short text the host has for the user (a dock shortcut with no program on this machine),
// shown over the scene near the bottom for a few seconds.
#include <string>

#include "host/Host.h"
#include "shell/FrontAppCard.h"

namespace lumora {

class Presenter;

class ShellNotice : public HostObserver {
public:
    static constexpr double kShownSeconds = 3;

    explicit ShellNotice(Host& host);
    ~ShellNotice() override;
    ShellNotice(const ShellNotice&) = delete;
    ShellNotice& operator=(const ShellNotice&) = delete;

    void noticeShown(const std::string& text) override;
    void advance(double dt);
    // The text on screen; empty once its time is over.
    const std::string& text() const { return text_; }
    // Seconds until the text goes, when the picture must be drawn again.
    double secondsLeft() const { return secondsLeft_; }
    // Shown, or gone since the last draw: a frame then changes more than a timer's region.
    bool onScreenOrJustGone() const { return !text_.empty() || goneUndrawn_; }
    // Width and height in pixels of the landscape target.
    void draw(Presenter& presenter, int width, int height);

private:
    Host& host_;
    std::string text_;
    double secondsLeft_ = 0;
    bool goneUndrawn_ = false;
    FrontAppCard::TextLine line_;
};

}  // namespace lumora
