/*
 * Lays out the organizer's screen, keeps the GL objects its instances share and advances whatever
 * changes with time. Programs, meshes and picture sheets sit in one static ClassState, so set-up
 * and cleanup act for the whole class, while an instance holds its own organizer and clocks. An
 * update moves the list and picker, then runs the paste and delete clocks, whose end tells the
 * organizer to complete the edit; motionDemand() reads the same state to say when the next update
 * is needed. The drawing code picks boxes and captions by position, so their order here must not
 * change.
 */
#include "menus/AppsMenu.h"

#include <glm/gtc/matrix_transform.hpp>

#include "base/Log.h"
#include "base/Paths.h"
#include "base/Png.h"
#include "render/ProgramInfo.h"
#include "render/ShapeSheetCell.h"
#include "render/Texture.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

const glm::vec4 kBlack(0, 0, 0, 1);
const glm::vec4 kWhite(1, 1, 1, 1);
constexpr int kFloatBytes = sizeof(float);

// Positions in this list are used as indices when drawing: 15 to 18 are the edit buttons, 19 to 26
// the picker marks, 27 "Back" and 28 the name field. An insertion anywhere but at the end shifts
// them and draws the wrong boxes.
std::vector<MenuBox> organizerBoxes() {
    const auto s = [](float shortValue, float tallValue) {
        return Menu::byScreen(shortValue, tallValue);
    };
    const float bw = s(0.25f, 0.28f);  // half width of the wide buttons
    const float nw = s(0.23f, 0.25f);  // half width of the narrow buttons
    const float left = s(-0.77625f, -0.897f);
    return {
        {0, 0.59f, s(1.052f, 1.245f), 0.11f, 2},        // header band
        {left, -0.625f, bw, 0.07f, 1},                  // "Edit"
        {s(-0.2587f, -0.299f), -0.625f, bw, 0.07f, 1},  // "Swap"
        {s(0.2587f, 0.299f), -0.625f, bw, 0.07f, 1},    // "New"
        {s(0.77625f, 0.897f), -0.625f, bw, 0.07f, 1},   // "OK"
        {s(-0.7f, -0.83f), -0.2f, 0.3f, 0.25f, 3},      // frame of the open node
        {0, -0.52f, s(0.97f, 1.163f), 0.005f, 0},       // separators
        {0, 0.35f, s(0.97f, 1.163f), 0.005f, 0},
        {0.28f, 0.09f, 0.69f, 0.005f, 0},
        {s(-0.2f, -0.26f), 0.2f, nw, 0.07f, 1},  // "Top"
        {0.28f, 0.2f, nw, 0.07f, 1},             // "Change"
        {s(0.76f, 0.82f), 0.2f, nw, 0.07f, 1},   // "All"
        {0.275f, -0.42f, 0.22f, 0.005f, 0},      // bracket under the selected entry
        {0.055f, -0.4f, 0.005f, 0.025f, 0},
        {0.495f, -0.4f, 0.005f, 0.025f, 0},
        {left, -0.415f, bw, 0.07f, 1},        // "Delete"
        {left, -0.255f, bw, 0.07f, 1},        // "Paste"
        {left, -0.095f, bw, 0.07f, 1},        // "Copy"
        {left, 0.065f, bw, 0.07f, 1},         // "Cut"
        {0.135f, -0.37f, 0.025f, 0.005f, 0},  // picker marks
        {0.115f, -0.35f, 0.005f, 0.025f, 0},
        {0.435f, -0.35f, 0.005f, 0.025f, 0},
        {0.415f, -0.37f, 0.025f, 0.005f, 0},
        {0.135f, -0.06f, 0.025f, 0.005f, 0},
        {0.115f, -0.08f, 0.005f, 0.025f, 0},
        {0.435f, -0.08f, 0.005f, 0.025f, 0},
        {0.415f, -0.06f, 0.025f, 0.005f, 0},
        {0.76f, 0.2f, 0.23f, 0.07f, 1},  // "Back"
        {0.04f, 0.2f, 0.46f, 0.07f, 4},  // name field
    };
}

// Captions are found by index too: 8 to 11 pair with boxes 15 to 18 in the same order, and 12 is
// "Back". Their coordinates are smaller than the boxes' by a factor of about 2.2 (-0.77625 becomes
// -0.353), so moving a button means changing both lists.
std::vector<MenuText> organizerTexts() {
    const auto s = [](float shortValue, float tallValue) {
        return Menu::byScreen(shortValue, tallValue);
    };
    auto white = [](float x, float y, float size, const char* text) {
        return MenuText{x, y, size, kWhite, 1, text};
    };
    const float left = s(-0.353f, -0.407f);
    return {
        MenuText{0, 0.2f, 0.9f, kBlack, 1, "Apps"},
        white(left, -0.304f, 0.7f, "Edit"),
        white(s(-0.117f, -0.136f), -0.304f, 0.7f, "Swap"),
        white(s(0.117f, 0.136f), -0.304f, 0.7f, "New"),
        white(s(0.353f, 0.407f), -0.304f, 0.7f, "OK"),
        white(s(-0.091f, -0.118f), 0.074f, 0.68f, "Top"),
        white(0.126f, 0.074f, 0.68f, "Change"),
        white(s(0.343f, 0.37f), 0.074f, 0.68f, "All"),
        white(left, -0.206f, 0.7f, "Delete"),
        white(left, -0.135f, 0.7f, "Paste"),
        white(left, -0.058f, 0.7f, "Copy"),
        white(left, 0.013f, 0.7f, "Cut"),
        white(s(0.343f, 0.346f), 0.074f, 0.68f, "Back"),
    };
}

}  // namespace

// ---- Class level ----

AppsMenu::ClassState& AppsMenu::classState() {
    static ClassState state;
    return state;
}

// The pointers are borrowed, so the programs must outlive their use here. Until they are set,
// display() draws only what the base menu draws.
void AppsMenu::setProgramInfosWithMenuProgramInfo(const ProgramInfo* menuProgram,
                                                  const ProgramInfo* boxSubTextureProgram,
                                                  const ProgramInfo* textProgram) {
    classState().menuProgram = menuProgram;
    classState().boxSubTextureProgram = boxSubTextureProgram;
    classState().textProgram = textProgram;
}

void AppsMenu::initBoxSubTextureVertices() {
    // Position, normal, texture coordinates: 8 floats a vertex.
    static const float kQuad[] = {-0.5f, -0.5f, 0, 0, 0, 1, 0, 1, 0.5f, -0.5f, 0, 0, 0, 1, 1, 1,
                                  -0.5f, 0.5f,  0, 0, 0, 1, 0, 0, 0.5f, 0.5f,  0, 0, 0, 1, 1, 0};
    // Drawn as a triangle strip, these give two triangles sharing the edge between vertices 1 and
    // 2. The v coordinate is 0 on the upper edge and 1 on the lower.
    static const uint32_t kIndices[] = {0, 1, 2, 3};
    classState().nodeQuad = uploadIndexedMesh(
        kQuad, kIndices,
        {{attributeLocation(AttributeSlot::BoxSubTexturePosition), 3, 0},
         {attributeLocation(AttributeSlot::BoxSubTextureNormal), 3, 3 * kFloatBytes},
         {attributeLocation(AttributeSlot::BoxSubTextureTexCoordIn), 2, 6 * kFloatBytes}},
        8 * kFloatBytes);
}

// Uses the same attribute slots and vertex layout as the node quad, which lets displayIcon() draw
// either mesh with one program.
void AppsMenu::initAppsMenuIconVertices() {
    classState().appTile = MeshTable::uploadWholeTable(
        meshes::appsMenuMeshTable,
        {{attributeLocation(AttributeSlot::BoxSubTexturePosition), 3, 0},
         {attributeLocation(AttributeSlot::BoxSubTextureNormal), 3, 3 * kFloatBytes},
         {attributeLocation(AttributeSlot::BoxSubTextureTexCoordIn), 2, 6 * kFloatBytes}});
}

// A sheet is decoded when a picture on it is first drawn, not at start-up: the root shows no
// organizer or dock chooser. One try each; a missing sheet is logged once.
GLuint AppsMenu::shapeSheet(int sheet) {
    ClassState& state = classState();
    if (sheet < 0 || sheet >= kShapeSheets) return 0;
    if (!state.sheetLoadTried[size_t(sheet)]) {
        // Marked before decoding, so a failed sheet is not read and logged again on every frame
        // that wants it.
        state.sheetLoadTried[size_t(sheet)] = true;
        const std::string path =
            Paths::resourcePath("glyphish-icons_sheet" + std::to_string(sheet) + ".png");
        std::optional<Image> image = readPng(path);
        if (image) {
            state.sheets[size_t(sheet)] =
                GLTexture(createTexture(*image, {GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, true}));
        } else {
            log("Failed to load %s.", path.c_str());
        }
    }
    return state.sheets[size_t(sheet)].get();
}

void AppsMenu::cleanup() {
    MeshTable::deleteMesh(classState().nodeQuad);
    MeshTable::deleteMesh(classState().appTile);
    for (GLTexture& sheet : classState().sheets) sheet.reset();
    // Cleared together with the textures: with a try still recorded, shapeSheet() would hand out
    // the emptied entry instead of decoding the sheet again.
    classState().sheetLoadTried = {};
}

// ---- Instances ----

AppsMenu::AppsMenu(const PlistDict& catalogue, Host& host)
    : organizer_(catalogue, host), host_(host) {
    setLists(organizerBoxes(), organizerTexts());
    refreshButtonLooks();
    classState().activeAppsMenu = this;
}

AppsMenu::~AppsMenu() {
    // Only the registered menu clears the pointer, so an older menu destroyed after a newer one
    // was created leaves the newer registration alone.
    if (classState().activeAppsMenu == this) classState().activeAppsMenu = nullptr;
}

void AppsMenu::beginDeleteNode(bool confirmed, const std::string& bundleIdentifier) {
    organizer_.beginDeleteNode(confirmed, bundleIdentifier);
    // The organizer decides whether a deletion really starts. The clock restarts only then; a
    // value of 1 or more left from the previous deletion would finish this one on its first
    // update.
    if (organizer_.mode() == AppsOrganizer::kDelete) _deleteTime = 0;
}

// An ended name entry is released first, outside the callback that ended it. Button looks come
// last, so they reflect a mode that a timer has just changed.
void AppsMenu::updateSinceLastUpdate(float dt) {
    typing_.releaseRetired();
    updateList(dt);
    updatePicker(dt);
    updateTimers(dt);
    updateFade(dt);
    organizer_.ageMessages(dt);
    refreshButtonLooks();
}

// Must cover everything updateSinceLastUpdate() changes by itself, or that motion stalls. The
// moving cases are tested before the cursor: a message shown while a name is typed has to age
// every frame, not just at the next blink.
SceneDemand AppsMenu::motionDemand() const {
    const int mode = organizer_.mode();
    const bool stepping = mode == AppsOrganizer::kPaste || mode == AppsOrganizer::kDelete;
    const bool messages =
        !organizer_.message().text.empty() || !organizer_.highMessage().text.empty();
    if (listMoves() || pickerMoves() || stepping || crossFading() || messages) {
        return SceneDemand::animating();
    }
    if (naming()) return SceneDemand::after(typing_.secondsToBlink());
    return SceneDemand::still();
}

bool AppsMenu::naming() const {
    return organizer_.mode() == AppsOrganizer::kNameNewNode ||
           organizer_.mode() == AppsOrganizer::kRenameNode;
}

void AppsMenu::updateTimers(float dt) {
    if (organizer_.mode() == AppsOrganizer::kPaste) {
        _pasteTime += dt;
        if (_pasteTime >= 1) organizer_.finishPaste();
    }
    if (organizer_.mode() == AppsOrganizer::kDelete) {
        _deleteTime += dt;
        const int count = int(organizer_.entries().size());
        // Past the end of a shortened list the view slides back onto the last entry.
        if (count > 0 && organizer_.selectedIndex() >= count) {
            // Slides at one place per unit of dt, the pace of the delete clock. With 5 entries
            // left and index 5 selected, the offset goes from 5 down to 4 and stops there. An
            // emptied list is skipped, as its last index would be -1.
            _currentSelectionOffset = std::max(float(count - 1), _currentSelectionOffset - dt);
        }
        if (_deleteTime >= 1) organizer_.finishDelete();
    }
    if (naming()) typing_.update(dt);
}

// ---- Typing ----

void AppsMenu::returnPressed() {
    // A refused name leaves the field open with its text. The text is read before closeNameEntry()
    // ends the entry that holds it.
    if (!organizer_.submitName(typing_.text())) return;
    closeNameEntry();
    startCrossFade(kNameGroup, kListGroup);
}

}  // namespace lumora
