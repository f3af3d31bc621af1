#pragma once
// While an app is in front, the platform shows a plain card with its icon and name over the
// whole window until the home button is pressed.
#include <string>

#include "platform/GL.h"
#include "platform/GLObjects.h"

namespace lumora {

class Host;
class Presenter;

class FrontAppCard {
public:
    explicit FrontAppCard(Host& host) : host_(host) {}
    ~FrontAppCard();
    FrontAppCard(const FrontAppCard&) = delete;
    FrontAppCard& operator=(const FrontAppCard&) = delete;

    // Draws the card when an app is in front; width and height in pixels of the landscape target.
    void draw(Presenter& presenter, int width, int height);

private:
    void load(const std::string& bundleIdentifier);
    void release();

    Host& host_;
    std::string shownApp_;
    GLTexture iconTexture_;
    GLTexture nameTexture_;
    int nameWidth_ = 0;
    int nameHeight_ = 0;
};

}  // namespace lumora
