/*
 * Draws the card that covers the window while an app is in front. Each draw() asks the host which
 * app that is and compares it with the one whose pictures are loaded; load() runs only when they
 * differ, so the icon and both text lines become textures once per app. The loaded app is
 * remembered after the host reports none, which lets the card zoom out before release() drops it.
 * Everything is laid out in unzoomed pixels and passes through drawQuad(), which applies the zoom.
 */
#include "shell/FrontAppCard.h"

#include "base/Paths.h"
#include "fonts/TextRaster.h"
#include "host/Host.h"
#include "platform/Presenter.h"
#include "render/Texture.h"

namespace lumora {
namespace {

// The presenter blends straight alpha, so the card's pictures are uploaded unpremultiplied.
GLTexture uploadImage(const Image& image) {
    TextureSampling sampling;
    sampling.minFilter = GL_LINEAR;
    sampling.premultiply = false;
    GLTexture texture(createTexture(image, sampling));
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace

FrontAppCard::~FrontAppCard() {
    release();
}

void FrontAppCard::release() {
    iconTexture_.reset();
    name_ = {};
    hint_ = {};
    shownApp_.clear();
}

void FrontAppCard::load(const std::string& bundleIdentifier) {
    release();
    // Set even if the host has no icon or no such application, so that draw() does not load again
    // every frame; the identifier then stands in for the name.
    shownApp_ = bundleIdentifier;
    auto icon = host_.iconImage(bundleIdentifier);
    if (icon) iconTexture_ = uploadImage(*icon);
    auto app = host_.applicationWithDisplayIdentifier(bundleIdentifier);
    const uint8_t ink[3] = {40, 40, 48};
    const uint8_t hintInk[3] = {110, 110, 120};
    name_ = makeLine(app ? app->displayName : bundleIdentifier, 44, ink);
    hint_ = makeLine("Esc or Home returns to the home screen", 26, hintInk);
}

FrontAppCard::TextLine FrontAppCard::makeLine(const std::string& text, int pixelSize,
                                              const uint8_t ink[3]) {
    Image image = rasterizeTextLine(Paths::resourcePath("FreeSansBold.ttf"), text, pixelSize, ink);
    TextLine line;
    line.width = image.width;
    line.height = image.height;
    line.texture = uploadImage(image);
    return line;
}

void FrontAppCard::drawQuad(Presenter& presenter, GLuint texture, const Placement& at, float x,
                            float y, float width, float height, const float color[4]) {
    // The zoom pulls each quad towards the centre and shrinks it alike: with the centre at 480 and
    // scale 0.5, a quad at x 360 of width 240 lands at 420 with width 120. Only alpha is faded, as
    // the colours are not premultiplied.
    const float faded[4] = {color[0], color[1], color[2], color[3] * at.alpha};
    presenter.drawQuad(texture, at.centreX + (x - at.centreX) * at.scale,
                       at.centreY + (y - at.centreY) * at.scale, width * at.scale,
                       height * at.scale, faded);
}

void FrontAppCard::drawLine(Presenter& presenter, const TextLine& line, const Placement& at,
                            float centreX, float top, float scale) {
    if (!line.texture) return;
    const float white[4] = {1, 1, 1, 1};
    const float w = line.width * scale;
    drawQuad(presenter, line.texture.get(), at, centreX - w / 2, top, w, line.height * scale,
             white);
}

void FrontAppCard::draw(Presenter& presenter, int width, int height, const AppZoom& zoom) {
    const std::string front = host_.frontApplication();
    // Going home, the card of the app that was in front zooms out over the scene.
    const bool zoomingOut = front.empty() && zoom.closing() && !shownApp_.empty();
    if (front.empty() && !zoomingOut) {
        if (!shownApp_.empty()) release();
        return;
    }
    // While zooming out the front app is empty, and loading it would throw away the card still
    // being shown.
    if (!zoomingOut && front != shownApp_) load(front);
    const Placement at{width / 2.0f, height / 2.0f, zoom.scale(), zoom.alpha()};
    const float background[4] = {0.95f, 0.95f, 0.97f, 1};
    drawQuad(presenter, 0, at, 0, 0, float(width), float(height), background);
    const float white[4] = {1, 1, 1, 1};
    const float iconSize = height * 0.375f;
    const float iconX = (width - iconSize) / 2;
    const float iconY = height * 0.26f;
    if (iconTexture_)
        drawQuad(presenter, iconTexture_.get(), at, iconX, iconY, iconSize, iconSize, white);
    // Text sizes and gaps are given for a height of 640. On a 960 by 640 target the icon is 240
    // wide at x 360 and y 166.4, and the name starts at 430.4.
    const float scale = height / 640.0f;
    const float nameTop = iconY + iconSize + 24 * scale;
    drawLine(presenter, name_, at, width / 2.0f, nameTop, scale);
    drawLine(presenter, hint_, at, width / 2.0f, nameTop + (name_.height + 28) * scale, scale);
}

}  // namespace lumora
