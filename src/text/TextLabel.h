#pragma once
// A text made ready for drawing, and (as class operations) the glyph sheet font and the text
// image cache that every label shares.
//
// Kinds of label: glyph-sheet (initWithText, drawn from the shared sheet), static
// (initStaticWithText, one texture rasterised at once), cached-image (initWithData, a PNG of the
// text image cache, or "??????" when it has none) and dynamic (initDynamicWithText, one texture
// per letter, for text being typed). Labels are made and drawn on the GL thread.
#include <glm/glm.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/Png.h"
#include "base/PropertyList.h"
#include "platform/GL.h"

namespace lumora {

class ProgramInfo;
struct TextLabelState;

class TextLabel {
public:
    static constexpr const char* kUnknownName = "??????";  // what a name not known shows
    // Everything labels share (text/TextLabelState.h).
    static TextLabelState& classState();
    // ---- Glyph sheet font (class level) ----
    static void initFreeType();
    static void loadFont(const std::string& fontName);  // "<resource dir>/<name>.ttf", 72 px
    static void setupVertices();                        // needs a current context
    static void cleanupVertices();
    static GLuint vertexArray();
    static void setProgramInfosWithTextLabelProgramInfo(const ProgramInfo* textProgram);
    static void outputFontToKTX(const std::string& path);
    static void readGlyphSheetFromKTX(const std::string& path);
    // For a sheet that cannot be kept on disk: made for this run only.
    static void rasteriseGlyphSheetInMemory();
    static GLuint glyphSheetTexture();

    // Draws from the glyph sheet; answers the width in scene units (0 for an empty text, which
    // draws nothing). Justification 1 centres on x, anything else starts at x.
    static float displayFlatText(const std::string& text, float centerX, float centerY,
                                 float centerZ, float size, const glm::vec4& color, int fade,
                                 int justification, const glm::mat4& projectionMatrix);
    // The same at z = -0.5 without fade.
    static void displayFlatText(const std::string& text, float centerX, float centerY, float size,
                                const glm::vec4& color, int justification,
                                const glm::mat4& projectionMatrix);
    // Width in scene units measured through the font face (size 1000: 1 unit per font pixel).
    static float textLength(const std::string& text, float size);

    // ---- Text image cache (class level); types: 0 Apps, 1 Nodes, 2 Date, 3 Location ----
    static PlistValue readUIImagePNGPlist();
    static std::string typeStringFromType(int type);
    static std::string randomStringThatIsNotInDictionary(const PlistValue& index);
    static void createPNGFile(const std::string& path, const std::string& text);
    static void storeText(const std::string& text, int type, const std::string& data,
                          bool shouldEllipse);
    static std::string ellipsizedTextFor(const std::string& text);
    static void removeTextWithType(int type, const std::string& data);

    // ---- Labels ----
    TextLabel();  // a glyph-sheet label with an empty text
    ~TextLabel();
    TextLabel(const TextLabel&) = delete;
    TextLabel& operator=(const TextLabel&) = delete;

    static std::unique_ptr<TextLabel> initWithText(const std::string& text);
    static std::unique_ptr<TextLabel> initStaticWithText(const std::string& text);
    static std::unique_ptr<TextLabel> initWithData(const std::string& data, int type);
    // The cached picture of an app's or node's name (type Apps or Nodes, keyed by `data`). One
    // that is missing or unreadable (a first run cut short, a damaged file, a catalogue another
    // tool wrote) is drawn again from the name and stored, rather than showing "??????" at every
    // start; an empty or unknown name ("??????") keeps the placeholder.
    static std::unique_ptr<TextLabel> initWithCachedName(const std::string& name, int type,
                                                         const std::string& data);
    // The cached picture of `data` remade from `text` (TextImageCache::replace: nothing is
    // written when the stored picture is already the same) and a label of it, for texts that
    // change while the scene runs.
    static std::unique_ptr<TextLabel> initWithReplacedText(const std::string& text, int type,
                                                           const std::string& data);
    static std::unique_ptr<TextLabel> initDynamicWithText(const std::string& text);
    // A cached-image label whose picture is made in memory, for a name the cache could not
    // store; drawn exactly like one read back from the cache.
    static std::unique_ptr<TextLabel> initWithUncachedImage(const Image& picture);

    void addDynamicLetter(const std::string& letter);  // one character (UTF-8)
    void removeDynamicLetter();

    // The caller has the TextShader in use and vertexArray() bound.
    void displayWithMVPMatrix(const glm::mat4& mvp) const;
    void displayStaticTextWithMVPMatrix(const glm::mat4& mvp, const glm::vec4& textColor, int fade,
                                        int justification) const;
    void displayPNGTextWithMVPMatrix(const glm::mat4& mvp, const glm::vec4& textColor, int fade,
                                     int justification) const;
    void displayDynamicTextWithMVPMatrix(const glm::mat4& mvp, const glm::vec4& textColor, int fade,
                                         int justification) const;

    const std::string& text() const { return text_; }
    void setText(const std::string& text) { text_ = text; }
    float width() const { return width_; }
    void setWidth(float width) { width_ = width; }
    float height() const { return height_; }
    void setHeight(float height) { height_ = height; }
    GLuint texture() const { return texture_; }
    // A cached-image label whose picture was missing or unreadable shows "??????".
    bool showsPlaceholder() const { return showsPlaceholder_; }
    float dynamicTextLength() const { return dynamicTextLength_; }
    void setDynamicTextLength(float length) { dynamicTextLength_ = length; }
    const std::vector<GLuint>& lettersTextures() const { return lettersTextures_; }
    const std::vector<float>& lettersWidths() const { return lettersWidths_; }
    const std::vector<float>& lettersAdvances() const { return lettersAdvances_; }
    const std::vector<float>& lettersLeftShifts() const { return lettersLeftShifts_; }

private:
    static void useGlyphSheet(const std::optional<AlphaImage>& sheet);
    void setupStaticText();
    void setupTextureForTextWithType(int type, const std::string& data);
    void setupQuestionMarksTextTexture();
    // Uploads an image's alpha as a texture with the label settings (clamped, linear) under
    // the label's lock; 0 for an empty image.
    GLuint createTexture(const AlphaImage& image);
    GLuint createTexture(const Image& image);
    void setImageTexture(const Image& image);
    void setAlphaTexture(const AlphaImage& image);
    void drawOneTexture(const glm::mat4& mvp, const glm::vec4& textColor, int fade,
                        int justification) const;

    std::string text_;
    float width_ = 0;
    float height_ = 0;
    GLuint texture_ = 0;
    float dynamicTextLength_ = 0;
    bool showsPlaceholder_ = false;
    std::vector<GLuint> lettersTextures_;
    std::vector<float> lettersWidths_;
    std::vector<float> lettersAdvances_;
    std::vector<float> lettersLeftShifts_;
    std::mutex mutex_;
};

}  // namespace lumora
