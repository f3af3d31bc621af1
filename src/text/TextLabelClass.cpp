// TextLabel's class operations: font, quad, glyph sheet and the text image cache.
#include <cstddef>

#include "base/Log.h"
#include "base/Paths.h"
#include "render/MeshTable.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"
#include "fonts/FontFace.h"
#include "fonts/GlyphSheet.h"
#include "fonts/Ktx.h"
#include "fonts/TextImageCache.h"
#include "text/TextLabel.h"
#include "text/TextLabelState.h"
#include "fonts/TextMeasure.h"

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
    std::optional<Image> sheet = Ktx::read(path);
    // Only the filters are set; wrapping stays GL's default repeat (the sheet is 1024 x 512).
    state.glyphSheetTexture =
        sheet ? lumora::createTexture(*sheet, {GL_LINEAR, GL_LINEAR, GL_REPEAT, false}) : 0;
    if (state.glyphSheetTexture == 0) log("KTX load error");
}

GLuint TextLabel::glyphSheetTexture() {
    return textLabelState().glyphSheetTexture;
}

float TextLabel::textLength(const std::string& text, float size) {
    return measureTextLength(text, size);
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
    (void)TextImageCache::writePng(path, text);  // logged there; the caller's file is optional
}

void TextLabel::storeText(const std::string& text, int type, const std::string& data,
                          bool shouldEllipse) {
    TextImageCache::store(text, TextImageCache::Type(type), data, shouldEllipse);  // logs failures
}

void TextLabel::removeTextWithType(int type, const std::string& data) {
    TextImageCache::remove(TextImageCache::Type(type), data);
}

std::string TextLabel::ellipsizedTextFor(const std::string& text) {
    return lumora::ellipsizedTextFor(text);
}

}  // namespace lumora
