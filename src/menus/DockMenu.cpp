/*
 * Draws the dock chooser and turns taps into ticks. The boxes and captions go through the base
 * Menu, and the dock models and check boxes are then drawn over them with the programs and meshes
 * held in the class-wide state. Those and the menu projection must be set beforehand, or the
 * three-dimensional part is left out. A tap works in two steps: beganTapAtLocation notes what lies
 * under the finger, and endedTap acts on it unless panning has cleared the notes. An option's
 * number from 0 to 7 ties together its place, caption, key and touch flag.
 */
#include "menus/DockMenu.h"

#include <glm/gtc/matrix_transform.hpp>

#include "host/HostTexts.h"
#include "menus/MenuState.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"

namespace lumora {
namespace {

const glm::vec4 kBlack(0, 0, 0, 1);
const glm::vec4 kWhite(1, 1, 1, 1);
constexpr int kFloatBytes = sizeof(float);
constexpr float kModelScale = 0.45f;
constexpr float kCheckScale = 0.03f;
// The values are object numbers in the dock_menu mesh table and go straight to drawObject, so they
// must keep the table's order.
enum CheckObject { kTick = 0, kFrame = 1, kFrameTouched = 2 };
// The package manager's model has two further pieces drawn at its place.
constexpr int kCydiaPieces[] = {1, 2};

// Inclusive touch rectangle in screen points.
struct TouchArea {
    float left, right, top, bottom;
    bool contains(float x, float y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

// Where an option stands: its model at (x, y) in normalised landscape screen coordinates,
// its check box at (x + d, y), and the check box's touch area.
struct OptionPlace {
    float x, d, y;
    TouchArea checkArea;
};

// Options 0 to 3 fill the left column from the top and 4 to 7 the right one. Option 5 is thus row
// 1 on the right: x 0.2, y 0.05, with a touch area on the 480-point screen from 419 to 470 across
// and 128 to 178 down.
OptionPlace placeOf(int option) {
    const bool left = option < 4;
    const int row = option % 4;
    static constexpr float kRowY[] = {0.37f, 0.05f, -0.27f, -0.59f};
    const float x = left ? Menu::byScreen(-0.85f, -0.75f) : 0.2f;
    const float d = left ? Menu::byScreen(0.6f, 0.5f) : Menu::byScreen(0.65f, 0.55f);
    TouchArea area{};
    area.left = left ? Menu::byScreen(155, 188) : Menu::byScreen(419, 472);
    area.right = area.left + 51;
    static constexpr float kTop[2][4] = {{77, 128, 179, 230}, {76, 127, 179, 230}};
    static constexpr float kBottom[] = {127, 178, 229, 280};
    area.top = kTop[Menu::isTallScreen() ? 1 : 0][row];
    area.bottom = kBottom[row];
    return {x, d, kRowY[row], area};
}

TouchArea okArea() {
    return {Menu::byScreen(161, 204), Menu::byScreen(320, 364), Menu::byScreen(288, 287), 319};
}

// The order matters: "OK" must stay at index 1, since kOKBox names it when the button is lit and
// unlit.
std::vector<MenuBox> dockBoxes() {
    return {
        {0, 0.59f, Menu::byScreen(1.052f, 1.245f), 0.11f, 2},  // header band
        {0, -0.622f, 0.35f, 0.075f, 1},                        // "OK"
    };
}

// The captions run in the order of options(), the left column first. The message line must stay
// last, because endedTap reaches it as the back of the text array.
std::vector<MenuText> dockTexts() {
    const float l = Menu::byScreen(-0.345f, -0.365f);
    const float r = Menu::byScreen(0.15f, 0.168f);
    auto caption = [](float x, float y, const std::string& text) {
        return MenuText{x, y, 0.65f, kBlack, 0, text};
    };
    return {
        MenuText{0, 0.2f, 0.9f, kBlack, 1, "Dock"},
        caption(l, 0.1f, hostTexts().packageManager),
        caption(l, 0.0f, "Settings"),
        caption(l, -0.1f, "Music"),
        caption(l, -0.2f, hostTexts().browser),
        caption(r, 0.1f, hostTexts().phone),
        caption(r, 0.0f, "E-mail"),
        caption(r, -0.1f, "Twitter"),
        caption(r, -0.2f, "Facebook"),
        MenuText{0, -0.304f, 0.7f, kWhite, 1, "OK"},
        MenuText{0, -0.255f, 0.5f, kBlack, 1, ""},  // the message line
    };
}

// The model is projected as if it stood at depth 1 straight ahead of the camera, then shifted
// on the screen in clip space to (x, y) of the landscape screen.
glm::mat4 placedModelViewProjection(float x, float y, float scale) {
    // The framebuffer is turned against the landscape screen, so (0.2, 0.37) becomes a shift of
    // (0.37, -0.2). Applied after the projection, the shift is multiplied by w and divided by it
    // again, so the whole model moves by exactly that much and shows no perspective slant away
    // from the middle. The projection is dereferenced unchecked: callers make sure that it is set.
    const glm::mat4 shift = glm::translate(glm::mat4(1), glm::vec3(y, -x, 0));
    glm::mat4 model = glm::translate(glm::mat4(1), glm::vec3(0, 0, -1));
    model = glm::scale(model, glm::vec3(scale));
    return shift * *Menu::classState().projection * model;
}

glm::mat3 placedNormalMatrix(float scale) {
    // The inverse transpose of a uniform scale s is 1 / s on the diagonal. The model is not
    // rotated, so nothing else enters into it, but the scale must not be 0.
    return glm::mat3(1.0f / scale);
}

}  // namespace

DockMenu::ClassState& DockMenu::classState() {
    static ClassState state;
    return state;
}

void DockMenu::setProgramInfosWithMenuProgramInfo(const ProgramInfo* menuProgram,
                                                  const ProgramInfo* dockProgram) {
    // Only the pointers are kept, so both programs must outlive their use here or be replaced by
    // another call.
    classState().menuProgram = menuProgram;
    classState().dockProgram = dockProgram;
}

void DockMenu::setDockVertices(const GLMesh* dockMesh) {
    classState().dockMesh = dockMesh;
}

void DockMenu::initDockMenuCheckVertices() {
    // A repeated call returns at once, so the meshes are not uploaded twice.
    if (classState().checkMesh.uploaded()) return;
    classState().checkMesh = MeshTable::uploadWholeTable(
        meshes::dockMenuMeshTable,
        {{attributeLocation(AttributeSlot::MenuPosition), 3, 0},
         {attributeLocation(AttributeSlot::MenuNormal), 3, 3 * kFloatBytes},
         {attributeLocation(AttributeSlot::MenuColor), 3, 8 * kFloatBytes}});
}

void DockMenu::deleteDockMenuCheckVertices() {
    MeshTable::deleteMesh(classState().checkMesh);
}

const std::array<DockMenu::Option, DockMenu::kOptionCount>& DockMenu::options() {
    // The keys are those DockChoice looks up and are not the captions: the key "Email" stands
    // beside the caption "E-mail". The numbers are objects of the dock mesh and follow its order,
    // not the chooser's. Objects 1 and 2 are missing because they are the further pieces in
    // kCydiaPieces.
    static const std::array<Option, kOptionCount> kOptions = {{{"Cydia", 0},
                                                               {"Settings", 8},
                                                               {"Music", 5},
                                                               {"Safari", 7},
                                                               {"Phone", 6},
                                                               {"Email", 3},
                                                               {"Twitter", 9},
                                                               {"Facebook", 4}}};
    return kOptions;
}

DockMenu::DockMenu(const PlistDict& dockDictionary) : choice_(dockDictionary) {
    setLists(dockBoxes(), dockTexts());
}

void DockMenu::display() {
    const ClassState& state = classState();
    Menu::display();
    if (!state.menuProgram || !state.dockProgram || !Menu::classState().projection) return;
    // The models stand on top of the boxes and captions just drawn. Without clearing the depth,
    // those could hide parts of them.
    glClear(GL_DEPTH_BUFFER_BIT);
    for (int option = 0; option < kOptionCount; ++option) {
        displayDockMenuOptionWithCheck(option);
        if (option == 0) {
            const OptionPlace place = placeOf(0);
            for (int piece : kCydiaPieces) displayMiniDockItem(piece, place.x, place.y);
        }
    }
}

void DockMenu::displayDockMenuOptionWithCheck(int option) {
    const OptionPlace place = placeOf(option);
    const Option& o = options()[size_t(option)];
    displayMiniDockItem(o.dockObject, place.x, place.y);
    // The tick is read from choice_ at each drawing, so a flipped option shows in the next frame
    // with nothing else to update.
    displayCheckAtLocation(place.x + place.d, place.y, choice_.isTicked(o.key),
                           _isTouchingOption[size_t(option)]);
}

void DockMenu::displayMiniDockItem(int dockObject, float x, float y) const {
    const ClassState& state = classState();
    // Only the mesh is checked here. The dock program and the projection have been checked by
    // display, through which the calls come.
    if (!state.dockMesh) return;
    glUseProgram(state.dockProgram->program());
    setModelViewProjection(uniformLocation(UniformSlot::DockModelViewProjectionMatrix),
                           placedModelViewProjection(x, y, kModelScale));
    setUniformMatrix3(uniformLocation(UniformSlot::DockNormalMatrix),
                      placedNormalMatrix(kModelScale));
    glUniform1f(uniformLocation(UniformSlot::DockAlpha), backgroundTransparency());
    glUniform1f(uniformLocation(UniformSlot::DockIsPressed), 0.0f);
    MeshTable::drawObject(meshes::dockMeshTable, *state.dockMesh, dockObject);
}

void DockMenu::displayCheckAtLocation(float x, float y, bool isChecked, bool isHighlighted) const {
    displayCheckBox(x, y, isChecked, isHighlighted, backgroundTransparency());
}

void DockMenu::displayCheckBox(float x, float y, bool isChecked, bool isHighlighted, float alpha) {
    const ClassState& state = classState();
    // Checks everything it needs itself, because it is static and can be called without a chooser.
    // The dock program and dock mesh are not needed, and the caller hands in the alpha for want of
    // a menu to ask.
    if (!state.menuProgram || !state.checkMesh.uploaded() || !Menu::classState().projection) return;
    glUseProgram(state.menuProgram->program());
    setModelViewProjection(uniformLocation(UniformSlot::MenuModelViewProjectionMatrix),
                           placedModelViewProjection(x, y, kCheckScale));
    setUniformMatrix3(uniformLocation(UniformSlot::MenuNormalMatrix),
                      placedNormalMatrix(kCheckScale));
    glUniform1f(uniformLocation(UniformSlot::MenuAlpha), alpha);
    glUniform1f(uniformLocation(UniformSlot::MenuIsTextured), 0.0f);
    MeshTable::drawObject(meshes::dockMenuMeshTable, state.checkMesh,
                          isHighlighted ? kFrameTouched : kFrame);
    // The tick is a separate object, drawn in addition to whichever frame was chosen.
    if (isChecked) MeshTable::drawObject(meshes::dockMenuMeshTable, state.checkMesh, kTick);
}

void DockMenu::beganTapAtLocation(float x, float y) {
    // "OK" counts only once the chooser has fully faded in, so a tap that comes too early cannot
    // close it.
    if (okArea().contains(x, y) && finishedFadingIn()) {
        _isTouchingOKButton = true;
        highlightButton(kOKBox);
    }
    // The check boxes react while the chooser still fades in.
    for (int option = 0; option < kOptionCount; ++option) {
        if (placeOf(option).checkArea.contains(x, y)) _isTouchingOption[size_t(option)] = true;
    }
}

std::pair<float, float> DockMenu::okCentre() {
    // On the 480-point screen this gives (240.5, 303.5). Being taken from okArea, the point always
    // lies inside the area beganTapAtLocation tests.
    const TouchArea area = okArea();
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

// "OK" writes first: a box touched in the same tap flips after the file is written. When the
// file cannot be written the chooser stays open with the user's ticks and says so; "OK" once
// more closes it all the same, and the dock keeps the ticks in memory.
bool DockMenu::endedTap() {
    bool ok = false;
    if (_isTouchingOKButton) {
        saved_ = choice_.commit();
        // saveFailed_ still tells of an earlier press here, as it is set only below. A first
        // failure gives false and shows the message. The next "OK" tries to write again and gives
        // true either way.
        ok = saved_ || saveFailed_;
        if (!ok) {
            saveFailed_ = true;
            auto lock = lockMenu();
            menuTextArray.back().text = "Can't save! Changes are kept here!";
        }
        _isTouchingOKButton = false;
        unhighlightButton(kOKBox);
    }
    for (int option = 0; option < kOptionCount; ++option) {
        if (!_isTouchingOption[size_t(option)]) continue;
        // Changes the chooser's own choice only. It reaches the file with the next "OK".
        choice_.flip(options()[size_t(option)].key);
        _isTouchingOption[size_t(option)] = false;
    }
    return ok;
}

void DockMenu::panning() {
    // A tap that turns into a drag is called off: with the flags cleared, a later endedTap neither
    // saves nor flips anything and answers false.
    if (_isTouchingOKButton) {
        _isTouchingOKButton = false;
        unhighlightButton(kOKBox);
    }
    _isTouchingOption.fill(false);
}

}  // namespace lumora
