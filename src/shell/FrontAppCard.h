#pragma once
// While an app is in front, the platform shows a plain card with its icon and name over the
// whole window until the home button is pressed, and says how to get back.
#include <cstdint>
#include <string>

#include "layout/AppZoom.h"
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

    // Draws the card when an app is in front, or while it zooms out after going home; width and
    // height in pixels of the landscape target.
    void draw(Presenter& presenter, int width, int height, const AppZoom& zoom = {});

    // A line of text drawn once into a texture (the shell's notice draws them too).
    struct TextLine {
        GLTexture texture;
        int width = 0;
        int height = 0;
    };
    static TextLine makeLine(const std::string& text, int pixelSize, const uint8_t ink[3]);

private:
    void load(const std::string& bundleIdentifier);
    void release();

    Host& host_;
    std::string shownApp_;
    GLTexture iconTexture_;
    // A quad of the card in its unzoomed pixels, placed and faded by the zoom.
    struct Placement {
        float centreX, centreY, scale, alpha;
    };
    static void drawQuad(Presenter& presenter, GLuint texture, const Placement& at, float x,
                         float y, float width, float height, const float color[4]);
    static void drawLine(Presenter& presenter, const TextLine& line, const Placement& at,
                         float centreX, float top, float scale);

    TextLine name_;
    TextLine hint_;
};

}  // namespace lumora
