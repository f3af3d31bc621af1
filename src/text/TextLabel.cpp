// TextLabel instances: making the four kinds of label and keeping a dynamic label's letters.
#include "text/TextLabel.h"

#include "fonts/FontFace.h"
#include "fonts/TextImage.h"
#include "fonts/TextImageCache.h"
#include "fonts/Utf8.h"
#include "render/Texture.h"

namespace lumora {
namespace {

// Scene units per picture pixel: a picture 250 pixels wide makes a label 0.25 units wide.
constexpr float kUnitsPerPixel = 0.001f;

}  // namespace

TextLabel::TextLabel() = default;

// Needs the GL context current. Letters without a texture may stay in the array as 0, which
// glDeleteTextures ignores. The shared glyph sheet belongs to the class state and is not touched.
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

// Only the picture and its size are set; text_ stays empty, so text() does not tell what such a
// label shows.
std::unique_ptr<TextLabel> TextLabel::initWithData(const std::string& data, int type) {
    auto label = std::make_unique<TextLabel>();
    label->setupTextureForTextWithType(type, data);
    return label;
}

std::unique_ptr<TextLabel> TextLabel::initDynamicWithText(const std::string& text) {
    auto label = std::make_unique<TextLabel>();
    // The text is split by character, not by byte, so a letter of several UTF-8 bytes still gets
    // one texture.
    for (char32_t c : utf8::decode(text))
        label->addDynamicLetter(utf8::encode(std::u32string(1, c)));
    return label;
}

std::unique_ptr<TextLabel> TextLabel::initWithUncachedImage(const Image& picture) {
    auto label = std::make_unique<TextLabel>();
    label->setImageTexture(picture);
    return label;
}

// Text pictures are coverage masks: their alpha alone goes up, so premultiplying the colours
// (as a bitmap context with premultiplied-last alpha would draw a cached picture) changes
// nothing uploaded.
GLuint TextLabel::createTexture(const AlphaImage& image) {
    std::lock_guard<std::mutex> lock(mutex_);
    return lumora::createTexture(image, {GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE});
}

GLuint TextLabel::createTexture(const Image& image) {
    // The lock is left to the AlphaImage overload; taking it here as well would deadlock on the
    // non-recursive mutex.
    return createTexture(alphaOf(image));
}

void TextLabel::setImageTexture(const Image& image) {
    setAlphaTexture(alphaOf(image));
}

// The former name in texture_ is overwritten, not deleted, so this is for a label whose texture_
// is still 0, as it is at each call here.
void TextLabel::setAlphaTexture(const AlphaImage& image) {
    width_ = static_cast<float>(image.width) * kUnitsPerPixel;
    height_ = static_cast<float>(image.height) * kUnitsPerPixel;
    texture_ = createTexture(image);
}

void TextLabel::setupStaticText() {
    setImageTexture(TextImage::fromText(text_));
    // Replaces the height taken from the picture, so it must follow setImageTexture.
    height_ = TextImage::kHeight * kUnitsPerPixel;
}

void TextLabel::setupTextureForTextWithType(int type, const std::string& data) {
    if (std::optional<AlphaImage> image = TextImageCache::loadAlpha(type, data)) {
        setAlphaTexture(*image);
    }
    // Testing the texture rather than the loaded image covers both a missing picture and one that
    // gave no texture.
    if (texture_ == 0) {
        setupQuestionMarksTextTexture();
        showsPlaceholder_ = true;
    }
}

void TextLabel::setupQuestionMarksTextTexture() {
    setImageTexture(TextImage::questionMarks());
    height_ = TextImage::kHeight * kUnitsPerPixel;
}

// dynamicTextLength_ is the distance in pixels from the first letter's left ink edge to the last
// one's right edge. Each new letter adds what is left of the previous advance, then its own left
// shift and width. With advance 10, width 7, left 1 followed by width 8, left 2, the length is 7,
// then 7 + (10 - 7 - 1) + (2 + 8) = 19.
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
    // setText can give a label text without letters; then only the text gets shorter.
    if (lettersWidths_.empty()) return;
    // The last remaining letter has no predecessor, so the length is set to 0 and the size() - 2
    // entries below are not read.
    if (lettersWidths_.size() < 2) {
        dynamicTextLength_ = 0;
    } else {
        // Exact reverse of addDynamicLetter: 19 - (8 + 2) - (10 - 7 - 1) = 7. The arrays are
        // popped only afterwards, because both letters are still read here.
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
