// The weather tab's drawing: texts from the glyph sheet, the place line from the text image
// cache, the condition symbols and the logo on the box-texture quad.
#include <glm/gtc/matrix_transform.hpp>

#include "platform/GL.h"
#include "platform/GLStateScope.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"
#include "tabs/TabWeather.h"
#include "text/TextLabel.h"
#include "text/TextLabelState.h"
#include "weathermodel/ConditionCodes.h"
#include "weathermodel/PlaceLine.h"

namespace lumora {
namespace {

constexpr float kCameraDepth = 6.0f;
constexpr float kPlaceLineSize = 3.4f;
constexpr const char* kLocationData = "Weather Location";
constexpr int kLocationType = 3;
constexpr float kSmall = 3.2f;

// One matrix for the flat texts, the place line and the symbols, which keeps them together when
// the strip moves.
glm::mat4 stripProjection() {
    return Tab::stripOffset() * TabWeather::classState().projectionMatrix;
}

// The symbol to show: the code's while the data is valid, the unknown symbol while the first
// reply is awaited, none after a failure.
const char* symbolName(int code, const WeatherFeedCycle& feed) {
    // Validity is asked first, so a fetch that runs while the data is still valid keeps the
    // present symbol and does not flash the unknown one.
    if (feed.hasValidData()) return conditionLook(code).texture;
    return feed.fetching() ? "weatherUnknown" : nullptr;
}

}  // namespace

void ConditionSymbol::show(const char* name) {
    const std::string wanted = name ? name : "";
    // name_ holds nothing before the first call and so equals no text; that call goes through even
    // when it asks for no picture.
    if (name_ == wanted) return;
    texture_ = GLTexture(name ? TabWeather::setupTexture(name) : 0);
    // Recorded even if the texture came out as 0, which is what keeps a failed picture from being
    // loaded again on the next frame.
    name_ = wanted;
}

// Compares the report with what was last built and rebuilds just what differs, so it is cheap
// enough to run on every draw. The members it changes are mutable because drawing is const.
void TabWeather::refreshVisuals() const {
    std::lock_guard<std::mutex> guard(visualsLock_);
    const WeatherReport& report = cycle_.report();
    weatherSymbol_.show(symbolName(report.conditionCode, cycle_));
    weatherForecastSymbol_.show(symbolName(report.tomorrowConditionCode, cycle_));
    const std::string line = placeLine(report.city, report.region, [](const std::string& text) {
        return TextLabel::textLength(text, kPlaceLineSize);
    });
    // A label that could not be made is tried again on the next draw, even if the line stays the
    // same.
    if (line == totalLocation_ && totalLocationTextLabel_) return;
    totalLocation_ = line;
    totalLocationTextLabel_ =
        TextLabel::initWithReplacedText(totalLocation_, kLocationType, kLocationData);
}

// Returns the width of the drawn text, which callers use to put a unit or a sign right behind it.
float TabWeather::text(const std::string& value, float dx, float dy, float size, float alpha,
                       int justification) const {
    const TabMotion& m = motion();
    return TextLabel::displayFlatText(value, m.x + dx, m.y + dy, m.z - kCameraDepth, size,
                                      glm::vec4(0, 0, 0, alpha), 0, justification,
                                      stripProjection());
}

// One line stands at -1.6 in the size given. Two lines stand at -1.5 and -1.7, around the same
// middle, in a fixed size of 2.5, and size1 is then ignored.
void TabWeather::conditionLines(int code, float dx, float size1, float alpha) const {
    const ConditionLook look = conditionLook(code);
    if (!look.line2) {
        text(look.line1, dx, -1.6f, size1, alpha, 1);
        return;
    }
    text(look.line1, dx, -1.5f, 2.5f, alpha, 1);
    text(look.line2, dx, -1.7f, 2.5f, alpha, 1);
}

void TabWeather::displayTabContents(float transparency) const {
    // displaySymbol uses the program without checking it, so the test has to be made here.
    if (!classState().boxTextureProgram || !classState().boxTextureQuad.uploaded()) return;
    // Must come before the symbols are drawn, as it may replace their textures.
    refreshVisuals();
    const GLStateScope depthOff({.depthTest = false});
    displayTabWindow(transparency);
    const bool clip = growingOrShrinking();
    const GLStateScope clipping({.scissorTest = onlyWhen(clip, true)});
    // The expanded parts are placed for the full window, so while it grows or shrinks the scissor
    // hides what lies beyond its edge.
    if (clip) determineScissorRegion();
    displayText(transparency);
    displaySymbol(weatherSymbol_.texture(), 1.61f, -1.34f, 1.05f, transparency);
    if (openOrOpening()) {
        // The forecast symbol and the logo are drawn fully opaque whatever the tab's transparency.
        displaySymbol(weatherForecastSymbol_.texture(), 6.44f, -1.36f, 0.63f, 1.0f);
        displaySymbol(classState().logoTexture.get(), 4.26f, -1.8f, 0.52f, 1.0f);
    }
}

void TabWeather::displayText(float alpha) const {
    const WeatherReport& r = cycle_.report();
    // The temperature is centred on 0.6, so it ends at 0.6 + w / 2. With a width of 0.5 that is
    // 0.85; the raised "o", which serves as the degree sign, starts at 0.90 and the unit at 1.10.
    const float w = text(r.temperature, 0.6f, -1.0f, 9.0f, alpha, 1);
    text("o", 0.6f + w / 2 + 0.05f, -0.7f, 4.5f, alpha, 0);
    text(r.temperatureUnit, 0.6f + w / 2 + 0.25f, -1.0f, 6.0f, alpha, 0);
    conditionLines(r.conditionCode, 2.15f, 3.0f, alpha);
    text("Hi:", 0.3f, -1.37f, kSmall, alpha, 0);
    text(r.todayHiTemperature, 0.7f, -1.37f, kSmall, alpha, 0);
    text("Lo:", 0.3f, -1.62f, kSmall, alpha, 0);
    text(r.todayLoTemperature, 0.7f, -1.62f, kSmall, alpha, 0);
    if (openOrOpening()) displayExpandedText(alpha);
}

// The tab's alpha reaches the place line and the caption; the alternating groups take theirs from
// the display mode, and tomorrow's forecast is opaque.
void TabWeather::displayExpandedText(float alpha) const {
    displayPlaceLine(alpha);
    displayAlternatingGroups();
    displayTomorrow();
    text("provided by:", 3.0f, -1.61f, 2.7f, alpha, 0);
}

void TabWeather::displayPlaceLine(float alpha) const {
    const ProgramInfo* textProgram = TextLabel::classState().textProgram;
    // Held until the label has been drawn, because refreshVisuals() replaces the label under the
    // same lock.
    std::lock_guard<std::mutex> guard(visualsLock_);
    if (!totalLocationTextLabel_ || !textProgram) return;
    glUseProgram(textProgram->program());
    // The fade is carried by the alpha of the colour passed below, so the program's own alpha is
    // set to 1 and does not dim the text a second time.
    glUniform1f(uniformLocation(UniformSlot::TextAlpha), 1.0f);
    const TabMotion& m = motion();
    glm::mat4 model =
        glm::translate(glm::mat4(1.0f), glm::vec3(m.x + 3.0f, m.y - 0.48f, m.z - kCameraDepth));
    // Scaling after the translation enlarges the text around its anchor and leaves the anchor
    // where it is.
    model = glm::scale(model, glm::vec3(kPlaceLineSize));
    totalLocationTextLabel_->displayPNGTextWithMVPMatrix(stripProjection() * model,
                                                         glm::vec4(0, 0, 0, alpha), 0, 0);
}

// Sunrise/sunset (A) and humidity/wind chill (B) in one place, cross-faded by the display mode.
void TabWeather::displayAlternatingGroups() const {
    const WeatherReport& r = cycle_.report();
    // While the mode changes both alphas can be above 0, and the groups then overlap in the same
    // rows. A group at 0 is skipped, which saves its draw calls.
    const float a = cycle_.display().groupAAlpha();
    const float b = cycle_.display().groupBAlpha();
    if (a > 0) {
        text("Sunrise:", 3.0f, -0.86f, kSmall, a, 0);
        text(r.sunriseTime, 4.0f, -0.86f, kSmall, a, 0);
        text("Sunset:", 3.0f, -1.11f, kSmall, a, 0);
        text(r.sunsetTime, 4.0f, -1.11f, kSmall, a, 0);
    }
    if (b > 0) {
        text("Humidity: ", 3.0f, -0.86f, kSmall, b, 0);
        // Left-aligned, unlike the temperature on the front, so the sign follows after the whole
        // width: with h = 0.3 the "%" stands at 4.32 + 0.3 + 0.021 = 4.641.
        const float h = text(r.humidity, 4.32f, -0.86f, kSmall, b, 0);
        text("%", 4.32f + h + 0.021f, -0.86f, kSmall, b, 0);
        text("Wind Chill: ", 2.978f, -1.11f, kSmall, b, 0);
        const float c = text(r.windChill, 4.32f, -1.11f, kSmall, b, 0);
        // Small and 0.1 above the number's line, so that the letter reads as a degree sign.
        text("o", 4.32f + c + 0.019f, -1.01f, 1.6f, b, 0);
    }
}

void TabWeather::displayTomorrow() const {
    const WeatherReport& r = cycle_.report();
    text("Tomorrow's", 6.1f, -0.45f, 3.3f, 1.0f, 1);
    text("Forecast:", 6.1f, -0.65f, 3.3f, 1.0f, 1);
    text("Hi:", 5.3f, -1.17f, 3.8f, 1.0f, 0);
    text(r.tomorrowHiTemperature, 5.8f, -1.17f, 3.8f, 1.0f, 0);
    text("Lo:", 5.3f, -1.52f, 3.8f, 1.0f, 0);
    text(r.tomorrowLoTemperature, 5.8f, -1.52f, 3.8f, 1.0f, 0);
    conditionLines(r.tomorrowConditionCode, 6.75f, 3.0f, 1.0f);
}

void TabWeather::displaySymbol(GLuint texture, float dx, float dy, float scale, float alpha) const {
    const ClassState& state = classState();
    // Texture 0 means there is no picture: none was asked for, or it could not be loaded. Drawing
    // would otherwise show a quad with no texture bound.
    if (texture == 0) return;
    // Set for each symbol, since the texts drawn in between may use another program.
    glUseProgram(state.boxTextureProgram->program());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The sampler is given the unit number, not the texture's name; 0 matches GL_TEXTURE0 above.
    glUniform1i(uniformLocation(UniformSlot::BoxTextureTexture), 0);
    glUniform1f(uniformLocation(UniformSlot::BoxTextureAlpha), alpha);
    const TabMotion& m = motion();
    glm::mat4 model =
        glm::translate(glm::mat4(1.0f), glm::vec3(m.x + dx, m.y + dy, m.z - kCameraDepth));
    // The quad runs from 0 to 1, so dx and dy give its lower left corner, not its centre. The logo
    // at 4.26 with scale 0.52 reaches from x 4.26 to 4.78.
    model = glm::scale(model, glm::vec3(scale));
    setUniformMatrix3(uniformLocation(UniformSlot::BoxTextureNormalMatrix), normalMatrixFor(model));
    setModelViewProjection(uniformLocation(UniformSlot::BoxTextureModelViewProjectionMatrix),
                           stripProjection() * model);
    glBindVertexArrayOES(state.boxTextureQuad.vertexArray.get());
    // Four indices form a strip of two triangles. They are read from the element buffer that
    // belongs to the bound vertex array, hence the null offset.
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_INT, nullptr);
    glBindVertexArrayOES(0);
}

}  // namespace lumora
