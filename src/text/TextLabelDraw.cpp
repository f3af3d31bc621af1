// TextLabel's draws: flat text from the glyph sheet and the three texture-backed label kinds.
// Every draw is the shared text quad, scaled and placed by its model matrix.

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "fonts/GlyphSheet.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"
#include "text/TextLabel.h"
#include "text/TextLabelState.h"

namespace lumora {
namespace {

// The scale of flat text of size 1, since displayFlatText divides its size by 1000.
constexpr float kUnitsPerPixel = 0.001f;

// With no program set, the one already in use stays. Callers unbind the vertex array when they
// finish.
void useTextProgramAndQuad() {
    const TextLabelState& state = TextLabel::classState();
    if (state.textProgram) glUseProgram(state.textProgram->program());
    glBindVertexArrayOES(state.quad.vertexArray.get());
}

void bindTextureUnit0(GLuint texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Sets the sampler of the program in use, so that program must be selected before this call.
    glUniform1i(uniformLocation(UniformSlot::TextTexture), 0);
}

void setMvp(const glm::mat4& mvp) {
    setModelViewProjection(uniformLocation(UniformSlot::TextModelViewProjectionMatrix), mvp);
}

// Flat text leaves the offset and scale of its last glyph in the program; they are put back to 0
// and 1 so that a label's texture is shown whole.
void setWholeTexture(const glm::vec4& color, int fade) {
    glUniform1f(uniformLocation(UniformSlot::TextFade), static_cast<GLfloat>(fade));
    glUniform4fv(uniformLocation(UniformSlot::TextColor), 1, glm::value_ptr(color));
    glUniform2f(uniformLocation(UniformSlot::TextTexOffset), 0, 0);
    glUniform2f(uniformLocation(UniformSlot::TextTexScale), 1, 1);
}

void drawQuad() {
    // Four indices as a strip make two triangles. The null pointer is an offset into the index
    // buffer recorded in the vertex array, which must therefore be bound.
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_INT, nullptr);
}

// The quad is scaled first and then moved, so its top-left corner lands exactly on the origin and
// the size does not stretch the offset.
glm::mat4 glyphModel(const GlyphQuad& quad) {
    glm::mat4 model = glm::translate(glm::mat4(1), quad.origin);
    return glm::scale(model, glm::vec3(quad.size, 1));
}

// Per-glyph uniforms of a flat-text draw; a glyph without ink (the space) is not drawn.
void drawGlyphs(const std::vector<GlyphQuad>& quads, const glm::mat4& projection,
                bool setNormalAndAlpha) {
    for (const GlyphQuad& quad : quads) {
        if (quad.size.x == 0 || quad.size.y == 0) continue;
        glm::mat4 model = glyphModel(quad);
        // When false, both uniforms keep the values they last held in the program.
        if (setNormalAndAlpha) {
            setUniformMatrix3(uniformLocation(UniformSlot::TextNormalMatrix),
                              normalMatrixFor(model));
            glUniform1f(uniformLocation(UniformSlot::TextAlpha), 1.0f);
        }
        setMvp(projection * model);
        glUniform2fv(uniformLocation(UniformSlot::TextTexOffset), 1,
                     glm::value_ptr(quad.texOffset));
        glUniform2fv(uniformLocation(UniformSlot::TextTexScale), 1, glm::value_ptr(quad.texScale));
        drawQuad();
    }
}

}  // namespace

float TextLabel::displayFlatText(const std::string& text, float centerX, float centerY,
                                 float centerZ, float size, const glm::vec4& color, int fade,
                                 int justification, const glm::mat4& projectionMatrix) {
    if (text.empty()) return 0;
    // Scene units per font pixel: at size 1.5, a text 200 pixels wide comes out 200 * 0.0015 = 0.3
    // units wide.
    float scale = size / 1000.0f;
    const GlyphCells& cells = TextLabel::classState().glyphCells;
    float width = GlyphSheet::textWidth(text, GlyphSheet::TrailingSpace::Advance, cells) * scale;
    useTextProgramAndQuad();
    bindTextureUnit0(TextLabel::classState().glyphSheetTexture.get());
    glUniform4fv(uniformLocation(UniformSlot::TextColor), 1, glm::value_ptr(color));
    glUniform1f(uniformLocation(UniformSlot::TextFade), static_cast<GLfloat>(fade));
    // The layout gets the same trailing-space rule and cells as the width above, so the returned
    // width agrees with what is drawn.
    drawGlyphs(GlyphSheet::layout(text, {centerX, centerY, centerZ}, scale, justification,
                                  GlyphSheet::TrailingSpace::Advance, cells),
               projectionMatrix, true);
    glBindVertexArrayOES(0);
    return width;
}

void TextLabel::displayFlatText(const std::string& text, float centerX, float centerY, float size,
                                const glm::vec4& color, int justification,
                                const glm::mat4& projectionMatrix) {
    displayFlatText(text, centerX, centerY, -0.5f, size, color, 0, justification, projectionMatrix);
}

// Draws in black, centred on the label's origin. It ends by unbinding the vertex array that the
// caller bound, so the caller must bind it again before the next label; an empty text returns
// before that.
void TextLabel::displayWithMVPMatrix(const glm::mat4& mvp) const {
    if (text_.empty()) return;
    bindTextureUnit0(TextLabel::classState().glyphSheetTexture.get());
    glUniform4f(uniformLocation(UniformSlot::TextColor), 0, 0, 0, 1);
    glUniform1f(uniformLocation(UniformSlot::TextFade), 1);
    drawGlyphs(
        GlyphSheet::layout(text_, {0, 0, 0}, kUnitsPerPixel, 1, GlyphSheet::TrailingSpace::Ink,
                           TextLabel::classState().glyphCells),
        mvp, false);
    glBindVertexArrayOES(0);
}

void TextLabel::drawOneTexture(const glm::mat4& mvp, const glm::vec4& textColor, int fade,
                               int justification) const {
    useTextProgramAndQuad();
    float x = justification == 1 ? -0.5f : 0.0f;
    glm::mat4 model = glm::scale(glm::mat4(1), glm::vec3(width_, height_, 1));
    // The translation comes after the scale in the product, so it counts in fractions of the
    // label: -0.5 is half its width, 5/6 is that part of its height above the origin. A label 0.12
    // high reaches from 0.1 down to -0.02, the same band as the dynamic letters.
    setMvp(mvp * glm::translate(model, glm::vec3(x, 5.0f / 6.0f, 0)));
    bindTextureUnit0(texture_);
    setWholeTexture(textColor, fade);
    drawQuad();
    glBindVertexArrayOES(0);
}

void TextLabel::displayStaticTextWithMVPMatrix(const glm::mat4& mvp, const glm::vec4& textColor,
                                               int fade, int justification) const {
    drawOneTexture(mvp, textColor, fade, justification);
}

void TextLabel::displayPNGTextWithMVPMatrix(const glm::mat4& mvp, const glm::vec4& textColor,
                                            int fade, int justification) const {
    drawOneTexture(mvp, textColor, fade, justification);
}

void TextLabel::displayDynamicTextWithMVPMatrix(const glm::mat4& mvp, const glm::vec4& textColor,
                                                int fade, int justification) const {
    // The letters are checked as well as the text, since front() below needs at least one entry.
    if (text_.empty() || lettersTextures_.empty()) return;
    useTextProgramAndQuad();
    setWholeTexture(textColor, fade);
    float pen = justification == 1 ? -dynamicTextLength_ * kUnitsPerPixel / 2 : 0.0f;
    // dynamicTextLength_ leaves out the first left shift, so the pen starts that much earlier and
    // the first ink falls on the start of the text. For the two letters of length 19 with left
    // shifts 1 and 2, centred, the pen starts at -0.0105 and the first ink at -0.0095; after an
    // advance of 10 the second ink runs from 0.0015 to 0.0095, which is symmetric.
    pen -= lettersLeftShifts_.front() * kUnitsPerPixel;
    for (size_t i = 0; i < lettersTextures_.size(); ++i) {
        bindTextureUnit0(lettersTextures_[i]);
        // The left shift moves only this letter's quad, not the pen, so it does not add up over
        // the text.
        glm::vec3 origin(pen + lettersLeftShifts_[i] * kUnitsPerPixel, 0.1f, 0);
        glm::mat4 model = glm::translate(glm::mat4(1), origin);
        model = glm::scale(model, glm::vec3(lettersWidths_[i] * kUnitsPerPixel, 0.12f, 1));
        setMvp(mvp * model);
        drawQuad();
        // A letter of zero width covers no pixels but still moves the pen by its advance, which is
        // how a space keeps its gap.
        pen += lettersAdvances_[i] * kUnitsPerPixel;
    }
    glBindVertexArrayOES(0);
}

}  // namespace lumora
