// IconOrNode's pictures: the icon texture from the host's icon image, the shared default
// picture for apps the host does not know, and their replacement and release.
#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "base/Paths.h"
#include "host/Host.h"
#include "items/DownloadingLook.h"
#include "items/IconOrNode.h"
#include "items/IconOrNodeStatics.h"
#include "render/Texture.h"

namespace lumora {
namespace {

constexpr const char* kDefaultIconFile = "questionMark.png";

void deleteTexture(GLuint texture) {
    if (texture != 0 && texture != IconOrNode::classState().defaultIconTexture.get()) {
        glDeleteTextures(1, &texture);
    }
}

}  // namespace

void IconOrNode::blackenTranslucentPixels(Image& image) {
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        if (image.rgba[i + 3] != 255) std::fill_n(image.rgba.begin() + i, 3, uint8_t{0});
        image.rgba[i + 3] = 255;
    }
}

std::string IconOrNode::defaultIconPath() {
    return Paths::resourcePath(kDefaultIconFile);
}

void IconOrNode::initDefaultIconTexture() {
    std::optional<Image> image = readPng(defaultIconPath());
    if (!image || image->empty()) {
        log("Failed to load default icon image.");
        return;
    }
    blackenTranslucentPixels(*image);
    IconOrNodeStatics& s = IconOrNode::classState();
    std::lock_guard<std::mutex> guard(s.lock);
    s.defaultIconTexture =
        GLTexture(createTexture(*image, {GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, false}));
}

void IconOrNode::cleanupDefaultIconTexture() {
    IconOrNodeStatics& s = IconOrNode::classState();
    s.defaultIconTexture.reset();
}

GLuint IconOrNode::defaultIconTexture() {
    return IconOrNode::classState().defaultIconTexture.get();
}

void IconOrNode::setupIconTextureFromImage(Image image) const {
    if (image.empty()) {
        log("Failed to load image %s", iconIdentifier_.c_str());
        return;
    }
    std::lock_guard<std::mutex> guard(lock_);
    // Uploaded premultiplied, as drawn through a bitmap context with premultiplied-last alpha.
    iconTexture_ = createTexture(std::move(image), {GL_NEAREST, GL_LINEAR, GL_CLAMP_TO_EDGE, true});
}

// An app the host does not know shows "??????".
void IconOrNode::setNameFromHost() {
    Host* host = IconOrNode::classState().host;
    std::optional<HostApp> app =
        host ? host->applicationWithDisplayIdentifier(iconIdentifier_) : std::nullopt;
    _name = app ? app->displayName : kUnknownAppName;
}

// The installed app's picture; an app the host does not know, or one without a picture (a
// desktop entry whose icon is missing), shows the default one.
void IconOrNode::setupIconPicture() const {
    Host* host = IconOrNode::classState().host;
    std::optional<Image> image = host && host->applicationWithDisplayIdentifier(iconIdentifier_)
                                     ? host->iconImage(iconIdentifier_)
                                     : std::nullopt;
    if (!image || image->empty()) {
        iconTexture_ = IconOrNode::classState().defaultIconTexture.get();
        return;
    }
    setupIconTextureFromImage(std::move(*image));
}

// The app's current picture when the host has one (an app being updated), else the default.
void IconOrNode::setupDownloadingPicture() const {
    Host* host = IconOrNode::classState().host;
    std::optional<Image> image =
        host ? host->iconImage(associatedSBDownloadingIcon_) : std::nullopt;
    if (image && !image->empty()) {
        setupIconTextureFromImage(downloadingLook(*image));
    } else {
        iconTexture_ = IconOrNode::classState().defaultIconTexture.get();
    }
}

// An item not drawn yet reads the host's current picture when it first is.
void IconOrNode::updateIconImage() {
    if (!picturesPrepared_) return;
    Host* host = IconOrNode::classState().host;
    const GLuint previous = iconTexture_;
    if (host && host->applicationWithDisplayIdentifier(iconIdentifier_)) {
        setupIconTextureFromImage(host->iconImage(iconIdentifier_).value_or(Image{}));
        if (iconTexture_ != previous) deleteTexture(previous);
        return;
    }
    if (previous == IconOrNode::classState().defaultIconTexture.get()) return;
    iconTexture_ = IconOrNode::classState().defaultIconTexture.get();
    deleteTexture(previous);
}

void IconOrNode::releaseIconTexture() {
    deleteTexture(iconTexture_);
    iconTexture_ = 0;
}

}  // namespace lumora
