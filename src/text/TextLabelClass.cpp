// TextLabel's class operations: font, quad, glyph sheet and the text image cache.
#include <cstddef>

#include "base/Log.h"
#include "base/Paths.h"
#include "fonts/FontFace.h"
#include "fonts/GlyphSheet.h"
#include "fonts/TextImageCache.h"
#include "fonts/TextMeasure.h"
#include "render/MeshTable.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"
#include "text/TextLabel.h"
#include "text/TextLabelState.h"

namespace lumora {

// Built on the first call, so it does not depend on the order in which other statics are
// initialised. Every caller gets the same object, and changes to it reach all labels.
TextLabelState& TextLabel::classState() {
    static TextLabelState state;
    return state;
}

void TextLabel::initFreeType() {
    FontFace::initLibrary();
}

// FreeType opens a face through an initialised library, so initFreeType comes first.
void TextLabel::loadFont(const std::string& fontName) {
    FontFace::open(Paths::resourcePath(fontName + ".ttf"));
}

// Eight floats per vertex, 32 bytes: position from byte 0, normal from byte 12, texture coordinate
// from byte 24. The offsets and the stride must change together with kQuadVertices.
void TextLabel::setupVertices() {
    constexpr int kFloatBytes = sizeof(GLfloat);
    classState().quad =
        uploadIndexedMesh(TextLabelState::kQuadVertices, TextLabelState::kQuadIndices,
                          {{attributeLocation(AttributeSlot::TextPosition), 3, 0},
                           {attributeLocation(AttributeSlot::TextNormal), 3, 3 * kFloatBytes},
                           {attributeLocation(AttributeSlot::TextTexCoordIn), 2, 6 * kFloatBytes}},
                          8 * kFloatBytes);
}

// Leaves an empty mesh behind; setupVertices must run again before the next label is drawn.
void TextLabel::cleanupVertices() {
    classState().quad = {};
}

GLuint TextLabel::vertexArray() {
    return classState().quad.vertexArray.get();
}

// The pointer is kept, not copied from, and the draws read the program through it later, so the
// ProgramInfo must outlive its use here. Null detaches it.
void TextLabel::setProgramInfosWithTextLabelProgramInfo(const ProgramInfo* textProgram) {
    classState().textProgram = textProgram;
    // Only flat text sets "alpha" and "normalMatrix"; labels drawn before any flat text rely
    // on these starting values instead of GL's zeros.
    if (!textProgram || textProgram->program() == 0) return;
    // glUniform calls write to the program in use, so it is selected first; it stays selected on
    // return.
    glUseProgram(textProgram->program());
    glUniform1f(uniformLocation(UniformSlot::TextAlpha), 1.0f);
    setUniformMatrix3(uniformLocation(UniformSlot::TextNormalMatrix), glm::mat3(1));
}

// Only writes the file. The sheet in use does not change until readGlyphSheetFromKTX or
// rasteriseGlyphSheetInMemory is called.
void TextLabel::outputFontToKTX(const std::string& path) {
    Image sheet = GlyphSheet::rasterise();
    if (!GlyphSheet::writeFile(path, sheet)) log("Error writing KTX Glyph Sheet");
}

void TextLabel::readGlyphSheetFromKTX(const std::string& path) {
    // A failed read still replaces the shared state: the former sheet is dropped, the texture
    // becomes 0 and the cells come from the built-in table.
    useGlyphSheet(GlyphSheet::readFile(path));
    if (!classState().glyphSheetTexture) log("KTX load error");
}

void TextLabel::rasteriseGlyphSheetInMemory() {
    useGlyphSheet(alphaOf(GlyphSheet::rasterise()));
}

// Texture and cells are replaced together, because the layout computed from the cells has to match
// the sheet the glyphs are sampled from.
void TextLabel::useGlyphSheet(const std::optional<AlphaImage>& sheet) {
    TextLabelState& state = classState();
    // Only the filters are set; wrapping stays GL's default repeat (the sheet is 1024 x 512).
    state.glyphSheetTexture =
        GLTexture(sheet ? lumora::createTexture(*sheet, {GL_LINEAR, GL_LINEAR, GL_REPEAT}) : 0);
    state.glyphCells = sheet ? GlyphCells::fromSheet(*sheet) : GlyphCells::fromTable();
}

GLuint TextLabel::glyphSheetTexture() {
    return classState().glyphSheetTexture.get();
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
    // The cast does not check the number; callers pass one of the types 0 to 3.
    TextImageCache::store(text, TextImageCache::Type(type), data, shouldEllipse);  // logs failures
}

void TextLabel::removeTextWithType(int type, const std::string& data) {
    TextImageCache::remove(TextImageCache::Type(type), data);
}

std::unique_ptr<TextLabel> TextLabel::initWithReplacedText(const std::string& text, int type,
                                                           const std::string& data) {
    std::optional<Image> picture = TextImageCache::replace(text, TextImageCache::Type(type), data);
    // Not stored: the label shows what the cache holds for the key (nothing: question marks).
    return picture ? initWithUncachedImage(*picture) : initWithData(data, type);
}

// Tries three sources in turn: the cached picture, the picture after storing it again, and one
// made in memory. showsPlaceholder() on the label decides whether the next one is needed.
std::unique_ptr<TextLabel> TextLabel::initWithCachedName(const std::string& name, int type,
                                                         const std::string& data) {
    std::unique_ptr<TextLabel> label = initWithData(data, type);
    if (!label->showsPlaceholder() || name.empty() || name == kUnknownName) return label;
    log("The picture of the name %s is missing or damaged; it is drawn again", name.c_str());
    const auto cacheType = static_cast<TextImageCache::Type>(type);
    // Only app names are shortened. The same flag goes to the store and to the in-memory picture,
    // so both show the name in the same form.
    const bool ellipse = cacheType == TextImageCache::Apps;
    TextImageCache::remove(cacheType, data);
    // The label is read back from the cache only after a successful store; otherwise the
    // placeholder label stays. The test below therefore catches a failed store as well as a stored
    // picture that cannot be read.
    if (TextImageCache::store(name, cacheType, data, ellipse)) label = initWithData(data, type);
    // The cache cannot keep it (a full disk): the name is shown from memory this time.
    if (label->showsPlaceholder()) {
        label = initWithUncachedImage(TextImageCache::picture(name, ellipse));
    }
    return label;
}

std::string TextLabel::ellipsizedTextFor(const std::string& text) {
    // The namespace is needed: the bare name would find this member and call itself without end.
    return lumora::ellipsizedTextFor(text);
}

}  // namespace lumora
