/*
 * Keeps a menu's boxes and captions and draws them over its plate. The lists and the windows that
 * select the drawn part are guarded by the instance's mutex; the draw works on copies, so the lock
 * is not held during GL calls. Quads, program and camera come from the shared class state. The
 * plate is drawn first, both to lie underneath and because it selects the program that the boxes
 * then use.
 */
#include "menus/Menu.h"

#include <glm/gtc/matrix_transform.hpp>

#include "menus/MenuState.h"
#include "platform/GLStateScope.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

// The quad that draws a box of this kind (kinds 0 and 1 share the solid black one).
MenuQuadKind quadForKind(int kind) {
    constexpr MenuQuadKind kQuads[5] = {kBlackQuad, kBlackQuad, kGradientQuad, kGrey50Quad,
                                        kGrey75Quad};
    // No range check here: callers first let boxOpacity() reject kinds outside 0 to 4.
    return kQuads[kind];
}

// Needs the menu program in use and a projection set; display() and displayPlate() see to both.
void drawQuad(const MenuQuad& quad, const glm::mat4& model, float alpha, bool textured) {
    glBindVertexArrayOES(quad.vertexArray.get());
    setModelViewProjection(uniformLocation(UniformSlot::MenuModelViewProjectionMatrix),
                           *Menu::classState().projection * model);
    setUniformMatrix3(uniformLocation(UniformSlot::MenuNormalMatrix), normalMatrixFor(model));
    glUniform1f(uniformLocation(UniformSlot::MenuAlpha), alpha);
    glUniform1f(uniformLocation(UniformSlot::MenuIsTextured), textured ? 1.0f : 0.0f);
    // The null pointer is offset 0 into the index buffer that the vertex array holds; four indices
    // make a strip of two triangles.
    glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_INT, nullptr);
    glBindVertexArrayOES(0);
}

// The shared quad spans -1 to 1, so scaling by half sizes gives the full box, and the translation
// applies after it. A box at y -0.55 with half height 0.15 covers -0.70 to -0.40.
glm::mat4 quadModel(float x, float y, float z, float halfWidth, float halfHeight) {
    glm::mat4 model = glm::translate(glm::mat4(1), glm::vec3(x, y, z));
    return glm::scale(model, glm::vec3(halfWidth, halfHeight, 1));
}

}  // namespace

// The width is chosen at construction; a later setScreenHeight() does not resize an existing menu.
Menu::Menu()
    : Menu(1.0f, byScreen(kDefaultHalfWidth, kTallDefaultHalfWidth), kDefaultHalfHeight,
           kDefaultZPosition) {}

Menu::Menu(float transparency, float width, float height, float zPosition)
    : MenuLayer(transparency), width_(width), height_(height), zPosition_(zPosition) {}

void Menu::setLists(std::vector<MenuBox> boxes, std::vector<MenuText> texts) {
    auto lock = lockMenu();
    menuBoxArray = std::move(boxes);
    menuTextArray = std::move(texts);
    // Sizes come from the members, since the parameters have been moved from.
    setDrawnWindowsLocked(0, menuBoxArray.size(), 0, menuTextArray.size());
}

void Menu::setDrawnWindows(size_t firstBox, size_t boxCount, size_t firstText, size_t textCount) {
    auto lock = lockMenu();
    setDrawnWindowsLocked(firstBox, boxCount, firstText, textCount);
}

void Menu::setDrawnWindowsLocked(size_t firstBox, size_t boxCount, size_t firstText,
                                 size_t textCount) {
    // Both checks come before the first write, so a refused call leaves the old windows whole.
    // With 11 boxes, start 6 and count 5 just fit. drawnBoxes() and drawnTexts() rely on this and
    // do not check again; a subclass that shortens a list must reset the windows.
    if (firstBox + boxCount > menuBoxArray.size()) return;
    if (firstText + textCount > menuTextArray.size()) return;
    curMenuBoxIndex_ = firstBox;
    numMenuBoxes_ = boxCount;
    curMenuTextIndex_ = firstText;
    numMenuTexts_ = textCount;
}

void Menu::setBoxKind(size_t index, int kind) {
    auto lock = lockMenu();
    // The kind is stored unchecked; an unknown one makes the box disappear when drawn.
    if (index < menuBoxArray.size()) menuBoxArray[index].kind = kind;
}

std::vector<MenuBox> Menu::drawnBoxes() const {
    auto lock = lockMenu();
    auto first = menuBoxArray.begin() + static_cast<std::ptrdiff_t>(curMenuBoxIndex_);
    // The copy is complete before the lock is released, so the caller may iterate while another
    // thread edits the list.
    return {first, first + static_cast<std::ptrdiff_t>(numMenuBoxes_)};
}

std::vector<MenuText> Menu::drawnTexts() const {
    auto lock = lockMenu();
    auto first = menuTextArray.begin() + static_cast<std::ptrdiff_t>(curMenuTextIndex_);
    return {first, first + static_cast<std::ptrdiff_t>(numMenuTexts_)};
}

MenuBox Menu::box(size_t index) const {
    auto lock = lockMenu();
    // Unlike the setters, which ignore a bad index, at() throws std::out_of_range.
    return menuBoxArray.at(index);
}

MenuText Menu::text(size_t index) const {
    auto lock = lockMenu();
    return menuTextArray.at(index);
}

size_t Menu::totalNumMenuBoxes() const {
    auto lock = lockMenu();
    return menuBoxArray.size();
}

size_t Menu::totalNumMenuTexts() const {
    auto lock = lockMenu();
    return menuTextArray.size();
}

void Menu::display() {
    const MenuState& state = Menu::classState();
    if (state.menuProgram == nullptr || state.projection == nullptr) return;
    // Plate and boxes share one z, so painting order, not depth, decides what is on top. The scope
    // has to last until the captions are drawn.
    const GLStateScope depthOff({.depthTest = false});
    displayPlate();
    for (const MenuBox& box : drawnBoxes()) displayMenuBox(box);
    for (const MenuText& caption : drawnTexts()) displayCaption(caption);
}

void Menu::displayPlate() const {
    const MenuState& state = Menu::classState();
    glUseProgram(state.menuProgram->program());
    glActiveTexture(GL_TEXTURE0);
    // The first call may decode the picture and set plateOpaque, so it must come before that flag
    // is read below.
    glBindTexture(GL_TEXTURE_2D, backgroundTexture());
    glUniform1i(uniformLocation(UniformSlot::MenuTexture), 0);
    // A fully shown opaque plate replaces what lies under it: blending would change nothing
    // but cost a read of every pixel.
    const bool replaces = state.plateOpaque && backgroundTransparency_ >= 1;
    const GLStateScope opaque({.blend = onlyWhen(replaces, false)});
    drawQuad(state.quads[kPlateQuad], quadModel(0, 0, zPosition_, width_, height_),
             backgroundTransparency_, true);
}

void Menu::displayMenuBox(const MenuBox& box) const {
    // The box fades with the menu: kind 1 at menu opacity 0.5 is drawn at 0.25. An empty result
    // must return before quadForKind() indexes its table.
    std::optional<float> alpha = boxOpacity(box.kind, backgroundTransparency_);
    if (!alpha) return;
    drawQuad(Menu::classState().quads[quadForKind(box.kind)],
             quadModel(box.x, box.y, zPosition_, box.halfWidth, box.halfHeight), *alpha, false);
}

void Menu::displayCaption(const MenuText& caption) const {
    glm::vec4 color = caption.color;
    // Scales the caption's own alpha in a local copy, so repeated draws during a fade do not
    // compound.
    color.a *= backgroundTransparency_;
    TextLabel::displayFlatText(caption.text, caption.x, caption.y, caption.size, color,
                               caption.justification, *Menu::classState().projection);
}

}  // namespace lumora
