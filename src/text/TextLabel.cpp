// TextLabel instances: making the four kinds of label and keeping a dynamic label's letters.
#include "text/TextLabel.h"

#include "text/FontFace.h"
#include "text/TextImage.h"
#include "text/TextImageCache.h"
#include "text/Utf8.h"

namespace lumora {
namespace {

constexpr float kUnitsPerPixel = 0.001f;

}  // namespace

TextLabel::TextLabel() = default;

TextLabel::~TextLabel() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    if (!lettersTextures_.empty()) {
        glDeleteTextures(static_cast<GLsizei>(lettersTextures_.size()), lettersTextures_.data());
    }
}

std::unique_ptr<TextLabel> TextLabel::initWithText(const std::string& text) {
    auto label = std::make_unique<TextLabel>();
    label->text_ = text;
    return label;
}

std::unique_ptr<TextLabel> TextLabel::initStaticWithText(const std::string& text) {
    auto label = initWithText(text);
    label->setupStaticText();
    return label;
}

std::unique_ptr<TextLabel> TextLabel::initWithData(const std::string& data, int type) {
    auto label = std::make_unique<TextLabel>();
    label->setupTextureForTextWithType(type, data);
    return label;
}

std::unique_ptr<TextLabel> TextLabel::initDynamicWithText(const std::string& text) {
    auto label = std::make_unique<TextLabel>();
    for (char32_t c : utf8::decode(text))
        label->addDynamicLetter(utf8::encode(std::u32string(1, c)));
    return label;
}

GLuint TextLabel::createTexture(const Image& image) {
    GLuint name = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.empty() ? nullptr : image.rgba.data());
    return name;
}

void TextLabel::setImageTexture(const Image& image) {
    width_ = static_cast<float>(image.width) * kUnitsPerPixel;
    height_ = static_cast<float>(image.height) * kUnitsPerPixel;
    if (!image.empty()) texture_ = createTexture(image);
}

void TextLabel::setupStaticText() {
    Image image = TextImage::fromText(text_);
    setImageTexture(image);
    height_ = TextImage::kHeight * kUnitsPerPixel;
}

void TextLabel::setupTextureForTextWithType(int type, const std::string& data) {
    // The cache answers straight-alpha pixels; textures hold them premultiplied, as a bitmap
    // context with premultiplied-last alpha would.
    if (std::optional<Image> image = TextImageCache::loadImage(type, data)) {
        setImageTexture(premultiplied(*image));
    }
    if (texture_ == 0) setupQuestionMarksTextTexture();
}

void TextLabel::setupQuestionMarksTextTexture() {
    Image image = TextImage::questionMarks();
    setImageTexture(image);
    height_ = TextImage::kHeight * kUnitsPerPixel;
}

void TextLabel::addDynamicLetter(const std::string& letter) {
    text_ += letter;
    std::u32string characters = utf8::decode(letter);
    std::optional<GlyphBitmap> loaded =
        characters.empty() ? std::nullopt : FontFace::loadGlyph(characters.front());
    // A glyph that fails to load becomes an empty letter, so the letter arrays stay one entry
    // per character of the text.
    const GlyphBitmap glyph = loaded.value_or(GlyphBitmap{});
    auto width = static_cast<float>(glyph.width);
    auto left = static_cast<float>(glyph.left);
    if (!lettersWidths_.empty()) {
        dynamicTextLength_ +=
            lettersAdvances_.back() - lettersWidths_.back() - lettersLeftShifts_.back();
        dynamicTextLength_ += left + width;
    } else {
        dynamicTextLength_ = width;
    }
    lettersAdvances_.push_back(static_cast<float>(glyph.wholeAdvance()));
    lettersWidths_.push_back(width);
    lettersLeftShifts_.push_back(left);
    lettersTextures_.push_back(createTexture(TextImage::fromLetter(glyph)));
}

void TextLabel::removeDynamicLetter() {
    if (text_.empty()) return;
    std::u32string characters = utf8::decode(text_);
    characters.pop_back();
    text_ = utf8::encode(characters);
    if (lettersWidths_.empty()) return;
    if (lettersWidths_.size() < 2) {
        dynamicTextLength_ = 0;
    } else {
        dynamicTextLength_ -= lettersWidths_.back() + lettersLeftShifts_.back();
        dynamicTextLength_ -= lettersAdvances_[lettersAdvances_.size() - 2] -
                              lettersWidths_[lettersWidths_.size() - 2] -
                              lettersLeftShifts_[lettersLeftShifts_.size() - 2];
    }
    lettersAdvances_.pop_back();
    lettersWidths_.pop_back();
    lettersLeftShifts_.pop_back();
    glDeleteTextures(1, &lettersTextures_.back());
    lettersTextures_.pop_back();
}

}  // namespace lumora
