/*
 * Draws the info bar from one mesh table with one GL program, showing the readings that an
 * InfoBarModel holds. Host, program, projection, mesh and screen height are shared by the class,
 * while the readings and the touch state belong to the instance. The host is set before the shared
 * bar is first asked for, because the constructor takes its readings at once; program and mesh
 * must be there before display draws anything. Frame updates renew only the battery, and the other
 * readings change through their own methods or lumoraReturnUpdate. Touches go to the model, and
 * endedTouch acts on a glass tap itself but returns a settings tap to the caller.
 */
#include "overlays/InfoBar.h"

#include <glm/gtc/matrix_transform.hpp>

#include "base/Log.h"
#include "host/Host.h"
#include "platform/GL.h"
#include "platform/GLStateScope.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

constexpr int kFloatBytes = 4;
constexpr float kDepth = -3.0f;
constexpr float kPressedAlpha = 0.8f;
constexpr float kTallShiftX = -0.5f;
// The bolt's glyph centre in the mesh: it is drawn at half size about it and lowered under the
// percentage digits, so that it stays inside the battery and leaves the digits clear.
constexpr glm::vec3 kBoltCentre(-0.168f, -0.195f, 0);
constexpr float kBoltScale = 0.5f;
constexpr glm::vec3 kBoltLowered(0, -0.05f, 0);
// The Wi-Fi fan's dot in the mesh: the fan is drawn smaller about it, so that its widest arc
// stays between the level bars and the bar's right edge.
constexpr glm::vec3 kWifiCentre(0.025f, -0.06f, 0);
constexpr float kWifiScale = 0.72f;
// The glass's screen shift on a tall screen, so that it stands on its touch box (X 152 to 192)
// as it does on the short one.
constexpr float kTallGlassShiftY = 0.49f;
constexpr float kBatteryTextSize = 2.7f;

// The values are object indices into infoBarMeshTable, so their order has to match the table's.
// The Wi-Fi objects must stay last and in sequence, because the bar count is added to kWifiNoBars.
enum InfoBarObject {
    kBody = 0,
    kAirplane,
    kLevelFill,
    kLevelOutline,
    kBatteryShell,
    kBolt,
    kBatteryFill,
    kBrightnessSymbol,
    kSettingsSymbol,
    kGlass,
    kSettingsButton,
    kVolumeSymbol,
    kWifiNoBars,  // then 1, 2 and 3 bars
};

// Uniforms keep their values between draws and go to the program in use, so glUseProgram has to
// come first, and display sets the flags back to 0 after each special object.
void setFlags(float isBattery, float directLight, float isPressed) {
    glUniform1f(uniformLocation(UniformSlot::InfoBarIsBattery), isBattery);
    glUniform1f(uniformLocation(UniformSlot::InfoBarDirectLight), directLight);
    glUniform1f(uniformLocation(UniformSlot::InfoBarIsPressed), isPressed);
}

}  // namespace

// A static inside the function is built on first use, so the class state exists however early one
// of the static setters is called.
InfoBar::ClassState& InfoBar::classState() {
    static ClassState state;
    return state;
}

InfoBar& InfoBar::sharedInfoBar() {
    ClassState& state = classState();
    if (!state.sharedInfoBar) state.sharedInfoBar = std::make_unique<InfoBar>();
    return *state.sharedInfoBar;
}

void InfoBar::setProgramInfosWithInfoBarProgramInfo(const ProgramInfo* infoBarProgram) {
    classState().infoBarProgram = infoBarProgram;
}

void InfoBar::setProjectionMatrix(const glm::mat4& projectionMatrix) {
    classState().projectionMatrix = projectionMatrix;
}

void InfoBar::setHost(Host* host, bool tallScreen) {
    ClassState& state = classState();
    state.host = host;
    state.tallScreen = tallScreen;
    // The bar reads the screen height and the host's readings in its constructor, so it is dropped
    // here and built anew by the next sharedInfoBar call. A reference obtained earlier must not be
    // used after this.
    state.sharedInfoBar.reset();
}

// Needs a current GL context. A second call returns early, so the mesh is not uploaded twice;
// after cleanupInfoBarVertices it can be uploaded again.
void InfoBar::initInfoBarVertices() {
    ClassState& state = classState();
    if (state.infoBarMesh.uploaded()) return;
    state.infoBarMesh = MeshTable::uploadWholeTable(
        meshes::infoBarMeshTable,
        {{attributeLocation(AttributeSlot::InfoBarPosition), 3, 0},
         {attributeLocation(AttributeSlot::InfoBarNormal), 3, 3 * kFloatBytes},
         {attributeLocation(AttributeSlot::InfoBarColor), 3, 8 * kFloatBytes}});
}

void InfoBar::cleanupInfoBarVertices() {
    MeshTable::deleteMesh(classState().infoBarMesh);
}

InfoBar::InfoBar() {
    if (classState().tallScreen) {
        extraTranslateXMatrix_ = glm::translate(glm::mat4(1.0f), glm::vec3(kTallShiftX, 0, 0));
    }
    lumoraReturnUpdate();
}

void InfoBar::updateSinceLastUpdate(float dt) {
    if (model_.updateSinceLastUpdate(dt)) determineBatteryLevel();
}

void InfoBar::lumoraReturnUpdate() {
    // Without a host the model keeps what it has, which for a new bar is its default values.
    if (const Host* host = classState().host) model_.takeDeviceState(host->deviceState());
}

void InfoBar::updateBrightness() {
    if (const Host* host = classState().host) {
        const DeviceState state = host->deviceState();
        model_.setBrightnessLevel(state.brightness, state.isKnown(DeviceValue::Brightness));
    }
}

void InfoBar::adjustBrightnessTo(float level) {
    // The level is passed without a flag and so counts as known, even if the host could not read
    // the brightness before.
    model_.setBrightnessLevel(level);
}

void InfoBar::updateWifiBarCount(int bars) {
    model_.updateWifiBarCount(bars);
}

void InfoBar::determineBatteryLevel() {
    const Host* host = classState().host;
    if (!host) {
        // With no host to ask, the timer is still restarted; otherwise secondsUntilBatteryReread
        // would stay at 0 and report a read as due all the time.
        model_.timeSinceLastBatteryLevelUpdate = 0;
        return;
    }
    const DeviceState state = host->deviceState();
    model_.determineBatteryLevel(state.batteryPercentage, state.isKnown(DeviceValue::Battery));
}

void InfoBar::startedTouchingAtLocation(float x, float y) {
    model_.startedTouchingAtLocation(x, y, hasMagnifyingGlass());
}

bool InfoBar::endedTouch() {
    const InfoBarModel::TouchEnd end = model_.endedTouch();
    if (end.glassTapped) revealSearch();
    return end.settingsTapped;
}

// Without a search to reveal the glass answers nothing visible and says so once.
void InfoBar::revealSearch() {
    if (searchReveal_) {
        searchReveal_();
        return;
    }
    // The flag is shared by all bars, so the message appears once per run of the program, not once
    // per tap.
    static bool logged = false;
    if (logged) return;
    logged = true;
    log("There is no search to reveal; the magnifying glass does nothing");
}

// Places an object relative to the screen rather than the scene. The shift is multiplied in after
// the projection, so the division by w leaves it in normalised device units whatever the depth: a
// shift of 1 is half the screen. The offset moves the object in model space before projection.
void InfoBar::drawOnScreen(int object, glm::vec2 shift, const glm::vec3& scale, float alpha,
                           const glm::vec3& offset) const {
    const ClassState& state = classState();
    const glm::mat4 model =
        glm::scale(glm::translate(glm::mat4(1.0f), offset + glm::vec3(0, 0, kDepth)), scale);
    const glm::mat4 screenShift = glm::translate(glm::mat4(1.0f), glm::vec3(shift, 0));
    setModelViewProjection(uniformLocation(UniformSlot::InfoBarModelViewProjectionMatrix),
                           screenShift * state.projectionMatrix * model);
    setUniformMatrix3(uniformLocation(UniformSlot::InfoBarNormalMatrix), normalMatrixFor(model));
    glUniform1f(uniformLocation(UniformSlot::InfoBarAlpha), alpha);
    MeshTable::drawObject(meshes::infoBarMeshTable, state.infoBarMesh, object);
}

// Unlike drawOnScreen this sets no alpha and uses whatever was set last, which is why
// displayInfoBarContents sets it to 1 beforehand. The tall-screen translation can be left out of
// the normal matrix, since a translation does not turn normals.
void InfoBar::drawInScene(int object, const glm::vec3& position, const glm::vec3& scale) const {
    const ClassState& state = classState();
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
    setModelViewProjection(uniformLocation(UniformSlot::InfoBarModelViewProjectionMatrix),
                           state.projectionMatrix * extraTranslateXMatrix_ * model);
    setUniformMatrix3(uniformLocation(UniformSlot::InfoBarNormalMatrix), normalMatrixFor(model));
    MeshTable::drawObject(meshes::infoBarMeshTable, state.infoBarMesh, object);
}

void InfoBar::display() const {
    const ClassState& state = classState();
    if (!state.infoBarProgram || !state.infoBarMesh.uploaded()) return;
    const bool tall = state.tallScreen;
    const glm::vec2 bar(-0.85f, 0.98f);
    const glm::vec2 battery(-0.99f, tall ? 0.5183f : 0.43f);
    const glm::vec2 bolt(-0.82f, tall ? 0.4657f : 0.37f);
    const glm::vec3 none(1.0f);
    // With the depth test off, the order of drawing alone decides what covers what: the body comes
    // before the settings symbol, and the battery's fill before its shell.
    const GLStateScope depthOff({.depthTest = false});
    glUseProgram(state.infoBarProgram->program());
    setFlags(0, 0, model_.isTouchingSettingsButton ? 1 : 0);
    drawOnScreen(kSettingsButton, bar, none, kPressedAlpha);
    setFlags(0, 0, 0);
    drawOnScreen(kBody, bar, none, kPressedAlpha);
    drawOnScreen(kSettingsSymbol, bar, none, kPressedAlpha);
    // An empty battery has no fill to draw (and a flat scale has no normal matrix).
    if (model_.shownBatteryLevel() > 0) {
        setFlags(1, 0, 0);
        const auto& c = model_.batteryColor;
        glUniform3f(uniformLocation(UniformSlot::InfoBarBatteryColor), c[0], c[1], c[2]);
        // The level scales the fill's height, so 0.8 draws it at four fifths.
        drawOnScreen(kBatteryFill, battery, {1, model_.shownBatteryLevel(), 1}, 1.0f);
        setFlags(0, 0, 0);
    }
    drawOnScreen(kBatteryShell, battery, none, kPressedAlpha);
    if (model_.showsChargingBolt()) {
        setFlags(0, 1, 0);
        // Scaling by s about a point c equals scaling about the origin and then moving by c * (1 -
        // s). Here that is (-0.084, -0.0975), and the lowering makes it (-0.084, -0.1475), which
        // puts the glyph's centre at y -0.245 instead of -0.195.
        drawOnScreen(kBolt, bolt, glm::vec3(kBoltScale, kBoltScale, 1), kPressedAlpha,
                     kBoltCentre * (1 - kBoltScale) + kBoltLowered);
        setFlags(0, 0, 0);
    }
    if (hasMagnifyingGlass()) {
        setFlags(0, 0, model_.isTouchingSpotlightMagnifyingGlass ? 1 : 0);
        drawOnScreen(kGlass, {-0.99f, tall ? kTallGlassShiftY : 0.4f}, none, kPressedAlpha);
        setFlags(0, 0, 0);
    }
    displayInfoBarContents();
    displayTextLabels();
}

void InfoBar::displayInfoBarContents() const {
    glUniform1f(uniformLocation(UniformSlot::InfoBarAlpha), 1.0f);
    setFlags(0, 0, 0);
    const glm::vec3 none(1.0f);
    const glm::vec3 volume(-2.6f, -1.65f, kDepth);
    const glm::vec3 brightness(-2.6f, -1.8f, kDepth);
    drawInScene(kVolumeSymbol, {-2.7f, -1.65f, kDepth}, none);
    drawInScene(kBrightnessSymbol, {-2.7f, -1.8f, kDepth}, none);
    const int bars = model_.numWifiBars;
    // A negative count shows the airplane and counts above 3 show three bars: 2 gives kWifiNoBars
    // + 2, and 5 gives kWifiNoBars + 3.
    const int wifi = bars < 0 ? int(kAirplane) : kWifiNoBars + std::min(bars, 3);
    drawInScene(wifi, glm::vec3(-1.93f, -1.78f, kDepth) + kWifiCentre * (1 - kWifiScale),
                {kWifiScale, kWifiScale, 1});
    // As with the battery, a level of 0 would scale the fill flat and leave it without a normal
    // matrix, so only the outline is drawn.
    if (model_.shownVolumeLevel() > 0) {
        drawInScene(kLevelFill, volume, {model_.shownVolumeLevel(), 1, 1});
    }
    drawInScene(kLevelOutline, volume, none);
    if (model_.shownBrightnessLevel() > 0) {
        drawInScene(kLevelFill, brightness, {model_.shownBrightnessLevel(), 1, 1});
    }
    drawInScene(kLevelOutline, brightness, none);
}

void InfoBar::displayTextLabels() const {
    const float x = classState().tallScreen ? -3.485f : -2.435f;
    // The shell holds three characters ("00%") at the usual size; "100%" is made to fit.
    const std::string text = model_.batteryText();
    const float width = TextLabel::textLength(text, kBatteryTextSize);
    const float room = TextLabel::textLength("00%", kBatteryTextSize);
    // The size shrinks by the ratio of room to width: a text 4 units wide in a room of 3 is drawn
    // at 2.7 * 3 / 4, about 2.03. Shorter texts keep the usual size and are not enlarged.
    const float size = width > room ? kBatteryTextSize * room / width : kBatteryTextSize;
    TextLabel::displayFlatText(text, x, -3.5f, -6.0f, size, glm::vec4(0, 0, 0, 1), 0, 1,
                               classState().projectionMatrix);
}

// Writes the levels as the model stores them, not the shown ones that turn to 0 when unknown, so a
// reader has to consult the Known flags beside them.
void InfoBar::writeState(PlistDict& state) const {
    state["brightnessLevel"] = double(model_.brightnessLevel);
    state["volumeLevel"] = double(model_.volumeLevel);
    state["batteryLevel"] = double(model_.batteryLevel);
    PlistArray color;
    for (float component : model_.batteryColor) color.emplace_back(double(component));
    state["batteryColor"] = std::move(color);
    state["batteryState"] = model_.batteryState;
    state["numWifiBars"] = model_.numWifiBars;
    state["isTouchingSettingsButton"] = model_.isTouchingSettingsButton;
    // The key is left out where the bar has no glass, so its absence differs from a glass that is
    // not touched.
    if (hasMagnifyingGlass()) {
        state["isTouchingSpotlightMagnifyingGlass"] = model_.isTouchingSpotlightMagnifyingGlass;
    }
    state["batteryText"] = model_.batteryText();
    state["batteryKnown"] = model_.batteryKnown;
    state["wifiKnown"] = model_.wifiKnown;
    state["brightnessKnown"] = model_.brightnessKnown;
    state["volumeKnown"] = model_.volumeKnown;
}

}  // namespace lumora
