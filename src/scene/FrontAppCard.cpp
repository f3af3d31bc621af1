/*
 * Covers the whole target with a plain background, then the icon and name of the app in front,
 * loading those pictures only when that app changes. Each draw asks the host which app is in
 * front: none releases the textures, a new one goes through load, and the same one reuses them.
 * shownApp_ says whose pictures are held, so it is set and cleared together with them.
 */
#include "scene/FrontAppCard.h"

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
    nameTexture_.reset();
    shownApp_.clear();
}

void FrontAppCard::load(const std::string& bundleIdentifier) {
    release();
    // Set even if the app turns out to have no icon, so that draw does not load again on each
    // frame. The release before it keeps the last app's icon from staying on such a card.
    shownApp_ = bundleIdentifier;
    auto icon = host_.iconImage(bundleIdentifier);
    if (icon) iconTexture_ = uploadImage(*icon);
    auto app = host_.applicationWithDisplayIdentifier(bundleIdentifier);
    const uint8_t ink[3] = {40, 40, 48};
    Image name = rasterizeTextLine(Paths::resourcePath("FreeSansBold.ttf"),
                                   app ? app->displayName : bundleIdentifier, 44, ink);
    nameWidth_ = name.width;
    nameHeight_ = name.height;
    nameTexture_ = uploadImage(name);
}

void FrontAppCard::draw(Presenter& presenter, int width, int height) {
    const std::string front = host_.frontApplication();
    if (front.empty()) {
        if (!shownApp_.empty()) release();
        return;
    }
    if (front != shownApp_) load(front);
    const float background[4] = {0.95f, 0.95f, 0.97f, 1};
    presenter.drawQuad(0, 0, 0, float(width), float(height), background);
    const float white[4] = {1, 1, 1, 1};
    // Sizes follow the height alone. At 1136 by 640 the icon is 240 wide at x 448, y 166.4, and
    // the name starts at 166.4 + 240 + 24 = 430.4.
    const float iconSize = height * 0.375f;
    const float iconX = (width - iconSize) / 2;
    const float iconY = height * 0.26f;
    if (iconTexture_)
        presenter.drawQuad(iconTexture_.get(), iconX, iconY, iconSize, iconSize, white);
    if (nameTexture_) {
        float scale = height / 640.0f;
        float w = nameWidth_ * scale;
        presenter.drawQuad(nameTexture_.get(), (width - w) / 2, iconY + iconSize + 24 * scale, w,
                           nameHeight_ * scale, white);
    }
}

}  // namespace lumora
