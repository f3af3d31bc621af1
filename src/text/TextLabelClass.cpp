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

TextLabelState& textLabelState() {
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
    TextLabelState& state = textLabelState();
    glGenVertexArraysOES(1, &state.vertexArray);
    glBindVertexArrayOES(state.vertexArray);
    glGenBuffers(1, &state.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, state.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(TextLabelState::kQuadVertices),
                 TextLabelState::kQuadVertices, GL_STATIC_DRAW);
    glGenBuffers(1, &state.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(TextLabelState::kQuadIndices),
                 TextLabelState::kQuadIndices, GL_STATIC_DRAW);
    enableVertexAttributes({{attributes[text_slots::kPosition], 3, 0},
                            {attributes[text_slots::kNormal], 3, 3 * sizeof(GLfloat)},
                            {attributes[text_slots::kTexCoordIn], 2, 6 * sizeof(GLfloat)}},
                           8 * sizeof(GLfloat));
    glBindVertexArrayOES(0);
}

void TextLabel::cleanupVertices() {
    TextLabelState& state = textLabelState();
    glDeleteVertexArraysOES(1, &state.vertexArray);
    glDeleteBuffers(1, &state.vertexBuffer);
    glDeleteBuffers(1, &state.indexBuffer);
    state.vertexArray = state.vertexBuffer = state.indexBuffer = 0;
}

GLuint TextLabel::vertexArray() {
    return textLabelState().vertexArray;
}

void TextLabel::setProgramInfosWithTextLabelProgramInfo(const ProgramInfo* textProgram) {
    textLabelState().textProgram = textProgram;
    // Only flat text sets "alpha" and "normalMatrix"; labels drawn before any flat text rely
    // on these starting values instead of GL's zeros.
    if (!textProgram || textProgram->program() == 0) return;
    glUseProgram(textProgram->program());
    glUniform1f(uniforms[text_slots::kAlpha], 1.0f);
    setUniformMatrix3(uniforms[text_slots::kNormalMatrix], glm::mat3(1));
}

void TextLabel::outputFontToKTX(const std::string& path) {
    Image sheet = GlyphSheet::rasterise();
    if (!Ktx::write(path, sheet)) log("Error writing KTX Glyph Sheet");
}

void TextLabel::readGlyphSheetFromKTX(const std::string& path) {
    TextLabelState& state = textLabelState();
    state.glyphSheetTexture = Ktx::loadTexture(path);
    if (state.glyphSheetTexture == 0) log("KTX load error");
}

GLuint TextLabel::glyphSheetTexture() {
    return textLabelState().glyphSheetTexture;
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
