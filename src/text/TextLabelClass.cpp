// TextLabel's class operations: font, quad, glyph sheet and the text image cache.
#include <cstddef>

#include "platform/Log.h"
#include "platform/Paths.h"
#include "render/MeshTable.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"
#include "text/FontFace.h"
#include "text/GlyphSheet.h"
#include "text/Ktx.h"
#include "text/TextImageCache.h"
#include "text/TextLabel.h"
#include "text/TextLabelState.h"
#include "text/Utf8.h"

namespace lumora {

TextLabelState& TextLabel::classState() {
    static TextLabelState state;
    return state;
}

void TextLabel::initFreeType() {
    FontFace::initLibrary();
}

void TextLabel::loadFont(const std::string& fontName) {
    FontFace::open(Paths::resourcePath(fontName + ".ttf"));
}

void TextLabel::setupVertices() {
    constexpr int kFloatBytes = sizeof(GLfloat);
    classState().quad =
        uploadIndexedMesh(TextLabelState::kQuadVertices, TextLabelState::kQuadIndices,
                          {{attributeLocation(AttributeSlot::TextPosition), 3, 0},
                           {attributeLocation(AttributeSlot::TextNormal), 3, 3 * kFloatBytes},
                           {attributeLocation(AttributeSlot::TextTexCoordIn), 2, 6 * kFloatBytes}},
                          8 * kFloatBytes);
}

void TextLabel::cleanupVertices() {
    classState().quad = {};
}

GLuint TextLabel::vertexArray() {
    return classState().quad.vertexArray.get();
}

void TextLabel::setProgramInfosWithTextLabelProgramInfo(const ProgramInfo* textProgram) {
    classState().textProgram = textProgram;
    // Only flat text sets "alpha" and "normalMatrix"; labels drawn before any flat text rely
    // on these starting values instead of GL's zeros.
    if (!textProgram || textProgram->program() == 0) return;
    glUseProgram(textProgram->program());
    glUniform1f(uniformLocation(UniformSlot::TextAlpha), 1.0f);
    setUniformMatrix3(uniformLocation(UniformSlot::TextNormalMatrix), glm::mat3(1));
}

void TextLabel::outputFontToKTX(const std::string& path) {
    Image sheet = GlyphSheet::rasterise();
    if (!Ktx::write(path, sheet)) log("Error writing KTX Glyph Sheet");
}

void TextLabel::readGlyphSheetFromKTX(const std::string& path) {
    TextLabelState& state = classState();
    state.glyphSheetTexture = GLTexture(Ktx::loadTexture(path));
    if (!state.glyphSheetTexture) log("KTX load error");
}

GLuint TextLabel::glyphSheetTexture() {
    return classState().glyphSheetTexture.get();
}

float TextLabel::textLength(const std::string& text, float size) {
    std::u32string characters = utf8::decode(text);
    if (characters.empty()) return 0;
    float width = 0;
    float firstLeft = 0;
    for (size_t i = 0; i < characters.size(); ++i) {
        std::optional<GlyphBitmap> glyph = FontFace::loadGlyph(characters[i]);
        if (!glyph) continue;
        if (i == 0) firstLeft = static_cast<float>(glyph->left);
        bool last = i + 1 == characters.size();
        if (!last) {
            width += glyph->advance();
        } else if (characters[i] == U' ') {
            width += glyph->advance();
        } else {
            width += static_cast<float>(glyph->width + glyph->left);
        }
    }
    return (width - firstLeft) * size / 1000.0f;
}

PlistValue TextLabel::readUIImagePNGPlist() {
    return TextImageCache::readIndex();
}

std::string TextLabel::typeStringFromType(int type) {
    return TextImageCache::typeName(type);
}

std::string TextLabel::randomStringThatIsNotInDictionary(const PlistValue& index) {
    return TextImageCache::newFileName(index);
}

void TextLabel::createPNGFile(const std::string& path, const std::string& text) {
    TextImageCache::writePng(path, text);
}

void TextLabel::storeText(const std::string& text, int type, const std::string& data,
                          bool shouldEllipse) {
    TextImageCache::store(text, type, data, shouldEllipse);
}

void TextLabel::removeTextWithType(int type, const std::string& data) {
    TextImageCache::remove(type, data);
}

std::string TextLabel::ellipsizedTextFor(const std::string& text) {
    constexpr float kThreshold = 0.623f;
    if (textLength(text, 1.0f) < kThreshold) return text;
    std::u32string characters = utf8::decode(text);
    size_t middle = characters.size() / 2;
    characters.insert(middle, U"...");
    while (textLength(utf8::encode(characters), 1.0f) >= kThreshold && characters.size() > 3) {
        characters.erase(middle, 3);
        if (middle < characters.size()) characters.erase(middle, 1);
        middle = characters.size() / 2;
        characters.insert(middle, U"...");
    }
    return utf8::encode(characters);
}

}  // namespace lumora
