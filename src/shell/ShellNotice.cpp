/*
 * Holds the latest notice from the host and draws it as one white line on a dark band. The host
 * reaches it through the observer registration, advance runs its time down, and draw makes the
 * line's texture when first needed.
 */
#include "shell/ShellNotice.h"

#include <algorithm>

#include "platform/Presenter.h"

namespace lumora {

ShellNotice::ShellNotice(Host& host) : host_(host) {
    host_.addObserver(this);
}

ShellNotice::~ShellNotice() {
    host_.removeObserver(this);
}

void ShellNotice::noticeShown(const std::string& text) {
    text_ = text;
    secondsLeft_ = kShownSeconds;
    // Dropping the old texture makes the next draw render the new text. A notice that arrives
    // while another shows replaces it and restarts the time.
    line_ = {};
}

void ShellNotice::advance(double dt) {
    if (text_.empty()) return;
    secondsLeft_ = std::max(0.0, secondsLeft_ - dt);
    if (secondsLeft_ > 0) return;
    text_.clear();
    line_ = {};
    goneUndrawn_ = true;
}

void ShellNotice::draw(Presenter& presenter, int width, int height) {
    goneUndrawn_ = false;
    if (text_.empty()) return;
    const uint8_t ink[3] = {255, 255, 255};
    if (!line_.texture) line_ = FrontAppCard::makeLine(text_, 30, ink);
    if (!line_.texture) return;
    // Sizes are meant for a target 640 pixels high, so at 1280 the line is drawn at twice its
    // texture size.
    const float scale = float(height) / 640.0f;
    const float w = float(line_.width) * scale;
    const float h = float(line_.height) * scale;
    const float pad = 16 * scale;
    const float top = float(height) * 0.72f;
    const float band[4] = {0.1f, 0.1f, 0.12f, 0.8f};
    const float white[4] = {1, 1, 1, 1};
    presenter.drawQuad(0, (float(width) - w) / 2 - pad, top - pad, w + 2 * pad, h + 2 * pad, band);
    presenter.drawQuad(line_.texture.get(), (float(width) - w) / 2, top, w, h, white);
}

}  // namespace lumora
