// Drawing the organizer: pictures on the entry list, the open node, the clipboard, the shape
// picker, the name field and the two message lines.
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "base/Log.h"
#include "fonts/TextImageCache.h"
#include "host/Host.h"
#include "layout/OrganizerLayout.h"
#include "menus/AppsMenu.h"
#include "menus/MenuState.h"
#include "platform/GLStateScope.h"
#include "render/ProgramInfo.h"
#include "render/ShapeSheetCell.h"
#include "render/Texture.h"
#include "text/TextLabel.h"

namespace lumora {

using O = AppsOrganizer;
using L = OrganizerLayout;

namespace {

// Pictures, labels and messages share this depth, so with the depth test off in display() the
// order of drawing decides what lies on top.
constexpr float kDepth = L::kPictureDepth;

glm::vec4 black(float alpha) {
    return {0, 0, 0, alpha};
}

}  // namespace

// ---- Pictures ----

AppsMenu::Picture AppsMenu::shapePicture(int shape) {
    // The quad's texture coordinates run from 0 to 1; this offset and scale narrow them to one
    // cell of the sheet. The label type stays at -1, so a bare shape has no caption.
    const ShapeSheetCell cell = shapeSheetCell(shape);
    Picture picture;
    picture.isNode = true;
    picture.texture = shapeSheet(cell.sheet);
    picture.offset = {cell.offsetU(), cell.offsetV()};
    picture.scale = glm::vec2(ShapeSheetCell::scale());
    return picture;
}

AppsMenu::Picture AppsMenu::nodePicture(const std::string& nodeName) {
    // "-" is the root node. Doubling the scale while keeping the offset makes its picture cover
    // two by two cells. Like the "all" node below, it returns without a label and without asking
    // the organizer for a shape.
    if (nodeName == "-") {
        Picture picture = shapePicture(kRootPictureShape);
        picture.scale = glm::vec2(2 * ShapeSheetCell::scale());
        return picture;
    }
    if (nodeName == O::kAllNode) return shapePicture(kAllPictureShape);
    // Clamping keeps the cell lookup within shapes 0 to 225: a stored -1 draws shape 0 and 300
    // draws shape 225.
    Picture picture = shapePicture(std::clamp(organizer_.shapeOf(nodeName), 0, 225));
    picture.labelType = TextImageCache::Nodes;
    picture.labelKey = nodeName;
    return picture;
}

AppsMenu::Picture AppsMenu::pictureOf(const OrganizerEntry& entry) {
    if (entry.isNode) return nodePicture(entry.name);
    auto found = appTextures_.find(entry.name);
    if (found == appTextures_.end()) {
        std::optional<Image> image = host_.iconImage(entry.name);
        GLuint texture = 0;
        if (image) {
            texture = createTexture(*image, {GL_NEAREST, GL_LINEAR, GL_CLAMP_TO_EDGE, true});
        } else {
            log("Failed to load image %s", entry.name.c_str());
        }
        // A failed load is stored as well, as an empty texture, so the host is not asked and the
        // failure not logged again each frame.
        found = appTextures_.emplace(entry.name, GLTexture(texture)).first;
    }
    Picture picture;
    // The fallback is chosen at each call rather than cached: the default texture is not owned
    // here, and one set later still takes effect for apps whose image failed.
    picture.texture = found->second ? found->second.get() : classState().defaultIconTexture;
    picture.labelType = TextImageCache::Apps;
    picture.labelKey = entry.name;
    return picture;
}

TextLabel* AppsMenu::labelOf(const Picture& picture) {
    if (picture.labelType < 0) return nullptr;
    // The type is part of the key because a node and an app may have the same string. The map owns
    // the label and the caller only borrows it; its name is looked up once, when the label is
    // made.
    auto key = std::make_pair(picture.labelType, picture.labelKey);
    auto found = labels_.find(key);
    if (found == labels_.end()) {
        found = labels_
                    .emplace(key, TextLabel::initWithCachedName(nameOf(picture), picture.labelType,
                                                                picture.labelKey))
                    .first;
    }
    return found->second.get();
}

// What a label's picture shows: a node's name is its key, an app's name the host's.
std::string AppsMenu::nameOf(const Picture& picture) const {
    if (picture.labelType != TextImageCache::Apps) return picture.labelKey;
    std::optional<HostApp> app = host_.applicationWithDisplayIdentifier(picture.labelKey);
    // An app the host does not know gets an empty name rather than a failure.
    return app ? app->displayName : std::string();
}

void AppsMenu::displayIcon(const Picture& picture, float x, float y, float scale, float alpha,
                           bool pressed) {
    const ClassState& state = classState();
    // A fully faded picture costs no GL calls. The projection is not tested here, so callers must
    // have come through display(), which does.
    if (!state.boxSubTextureProgram || alpha <= 0) return;
    glUseProgram(state.boxSubTextureProgram->program());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    glUniform1i(uniformLocation(UniformSlot::BoxSubTextureTexture), 0);
    glUniform2f(uniformLocation(UniformSlot::BoxSubTextureTexOffset), picture.offset.x,
                picture.offset.y);
    glUniform2f(uniformLocation(UniformSlot::BoxSubTextureTexScale), picture.scale.x,
                picture.scale.y);
    glUniform1f(uniformLocation(UniformSlot::BoxSubTextureAlpha), alpha);
    glUniform1f(uniformLocation(UniformSlot::BoxSubTextureIsPressed), pressed ? 1.0f : 0.0f);
    glm::mat4 model = glm::translate(glm::mat4(1), glm::vec3(x, y, kDepth));
    // The scale is applied to the vertices before the translation, so x and y stay in scene units:
    // at x = -1.1 and scale 0.4, the quad's right edge lands at -1.1 + 0.5 * 0.4 = -0.9.
    model = glm::scale(model, glm::vec3(scale));
    setUniformMatrix3(uniformLocation(UniformSlot::BoxSubTextureNormalMatrix),
                      normalMatrixFor(model));
    setModelViewProjection(uniformLocation(UniformSlot::BoxSubTextureModelViewProjectionMatrix),
                           *Menu::classState().projection * model);
    if (picture.isNode) {
        // Shapes use the flat quad and app pictures the tile mesh. Unbinding afterwards keeps
        // later buffer calls from altering the quad's vertex array.
        glBindVertexArrayOES(state.nodeQuad.vertexArray.get());
        glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_INT, nullptr);
        glBindVertexArrayOES(0);
    } else {
        MeshTable::drawObject(meshes::appsMenuMeshTable, state.appTile, 0);
    }
}

void AppsMenu::displayIconWithTextColor(const Picture& picture, float x, float y, float scale,
                                        float alpha, bool pressed, const glm::vec4& textColor) {
    displayIcon(picture, x, y, scale, alpha, pressed);
    TextLabel* label = labelOf(picture);
    const ClassState& state = classState();
    // The label's alpha is tested apart from the picture's, since callers fade the two
    // differently. With the uniform fixed at 1 below, textColor alone carries the label's fade.
    if (!label || !state.textProgram || textColor.a <= 0) return;
    glUseProgram(state.textProgram->program());
    glUniform1f(uniformLocation(UniformSlot::TextAlpha), 1.0f);
    // Both the lift and the text size follow the picture's scale, keeping the caption in
    // proportion: at 0.4 it sits 0.136 above the centre and is scaled by 0.76.
    glm::mat4 model = glm::translate(glm::mat4(1), glm::vec3(x, y + 0.34f * scale, kDepth));
    model = glm::scale(model, glm::vec3(1.9f * scale));
    label->displayPNGTextWithMVPMatrix(*Menu::classState().projection * model, textColor, 0, 1);
}

// ---- The list and its modes ----

// Entries first ... last around the scroll position; those from shiftFrom on are drawn
// `shift` places further right.
void AppsMenu::displayEntries(const std::vector<OrganizerEntry>& entries, float offset, int first,
                              int last, float t, float shiftFrom, float shift, float labelFactor) {
    const int selected = organizer_.selectedIndex();
    // Callers pass windows such as selected - 3 to selected + 3 unchecked; both ends are trimmed
    // to the list here, and an empty list draws nothing.
    for (int i = std::max(first, 0); i <= last && i < int(entries.size()); ++i) {
        // With shiftFrom 2 and shift 1, entries 2 and 3 are drawn at places 3 and 4, leaving place
        // 2 free. Callers that want no gap pass 1e9f, beyond any index.
        const float place = float(i) + (float(i) >= shiftFrom ? shift : 0.0f);
        const float d = place - offset;
        const OrganizerPicture where = L::entry(d);
        float alpha = t * where.fade;
        const OrganizerEntry& entry = entries[size_t(i)];
        if (organizer_.isCutFromHere(entry)) alpha *= 0.4f;
        // labelFactor also tells whether the selection is shown: only the exact literal 1.0f gives
        // the selected entry a full label and its pressed look. Then the other labels get half of
        // t; with 0.5 every visible label gets a quarter.
        const bool isSelected = i == selected && labelFactor == 1.0f;
        // The entry three places before the centre loses its label; the limit of -2.99 still
        // catches it when rounding leaves d slightly above -3.
        const float labelAlpha = d < -2.99f ? 0.0f : t * (isSelected ? 1.0f : labelFactor * 0.5f);
        displayIconWithTextColor(pictureOf(entry), where.centre.x, where.centre.y, where.scale,
                                 alpha, isSelected && touching_[kTouchSelected], black(labelAlpha));
    }
}

void AppsMenu::displayOpenNode(float t) {
    const OrganizerPicture where = L::openNode(isTallScreen());
    displayIconWithTextColor(nodePicture(organizer_.currentNode()), where.centre.x, where.centre.y,
                             where.scale, t, touching_[kTouchOpenNode], black(t));
}

void AppsMenu::displayList(float t) {
    const int selected = organizer_.selectedIndex();
    displayEntries(organizer_.entries(), _currentSelectionOffset, selected - 3, selected + 3, t,
                   1e9f, 0, 1.0f);
    displayOpenNode(t);
}

void AppsMenu::displayPrevious(float t) {
    // The organizer has already moved to the new level, so its selected index does not belong to
    // this list. The centre comes from the saved offset instead: 2.6 rounds to 3 and shows entries
    // 0 to 6. The factor 0.5 below keeps that foreign index from highlighting an entry.
    const int centre = int(std::lround(_previousSelectionOffset));
    displayEntries(_previousSubNodesAndIcons, _previousSelectionOffset, centre - 3, centre + 3, t,
                   1e9f, 0, 0.5f);
    const OrganizerPicture where = L::openNode(isTallScreen());
    displayIconWithTextColor(nodePicture(_previousNode), where.centre.x, where.centre.y,
                             where.scale, t, false, black(t));
}

void AppsMenu::displaySwap(float t) {
    const int selected = organizer_.selectedIndex();
    // Entries from the selected index on stand one place further right, which opens a gap at the
    // centre for the entry being moved. It is drawn after the list, at distance 0.
    displayEntries(organizer_.entries(), _currentSelectionOffset, selected - 4, selected + 3, t,
                   float(selected), 1, 0.5f);
    displayOpenNode(t);
    if (const auto& moved = organizer_.movedEntry()) {
        const float alpha = organizer_.isCutFromHere(*moved) ? 0.4f : 1.0f;
        const OrganizerPicture where = L::entry(0);
        displayIconWithTextColor(pictureOf(*moved), where.centre.x, where.centre.y, where.scale,
                                 alpha, false, black(t));
    }
}

void AppsMenu::displayPaste(float t) {
    const int selected = organizer_.selectedIndex();
    // The gap widens with the paste clock: halfway through, entries from the selected index on
    // stand half a place further right.
    displayEntries(organizer_.entries(), _currentSelectionOffset, selected - 3, selected + 3, t,
                   float(selected), _pasteTime, 0.5f);
    displayOpenNode(t);
    if (const auto& clip = organizer_.clipboard()) {
        const float p = std::min(_pasteTime, 1.0f);
        // The pasted picture grows from half to full size while it appears: at p = 0.5 its scale
        // is 0.9 * 0.75 = 0.675 and its alpha 0.5.
        displayIconWithTextColor(pictureOf(clip->entry), L::kListX, L::kListY,
                                 0.9f * (0.5f + 0.5f * p), p, false, black(p));
    }
}

void AppsMenu::displayDelete(float t) {
    const int selected = organizer_.selectedIndex();
    const float d = std::min(_deleteTime, 1.0f);
    // The reverse of a paste: the entries after the deleted one start a full place to the right
    // and close the gap as d rises, with a shift of 0.75 at d = 0.25.
    displayEntries(organizer_.entries(), _currentSelectionOffset, selected - 3, selected + 3, t,
                   float(selected), 1 - d, 0.5f);
    displayOpenNode(t);
    if (const auto& deleted = organizer_.deletedEntry()) {
        // Drawn from the organizer's separate copy, shrinking to half size as it vanishes, and
        // without a label.
        displayIcon(pictureOf(*deleted), L::kListX, L::kListY, 0.9f * (1 - 0.5f * d), 1 - d, false);
    }
}

void AppsMenu::displayEditButtons(float t) {
    // The pictures drawn before this left another program current, so the menu's has to be bound
    // again before its boxes.
    glUseProgram(Menu::classState().menuProgram->program());
    const std::vector<MenuBox> boxes = [this] {
        auto lock = lockMenu();
        // The boxes are copied under the lock and drawn after its release, so no GL work happens
        // while it is held. The end is exclusive: boxes 15 to 18, "Delete" up to "Cut".
        return std::vector<MenuBox>(menuBoxArray.begin() + 15, menuBoxArray.begin() + 19);
    }();
    for (const MenuBox& box : boxes) displayMenuBox(box);
    for (size_t caption = 8; caption <= 11; ++caption) {
        // A copy, so the fade does not wear down the stored colour frame by frame. The this-> is
        // needed because the new variable hides the method of the same name.
        MenuText text = this->text(caption);
        text.color.a *= t;
        TextLabel::displayFlatText(text.text, text.x, text.y, text.size, text.color, 1,
                                   *Menu::classState().projection);
    }
}

void AppsMenu::displayClipboard(float t) {
    const auto& clip = organizer_.clipboard();
    if (!clip) return;
    const bool cut = clip->isCut;
    // The caption is placed by its wording as well as by the screen, since "Copied:" is longer
    // than "Cut:" and starts further left.
    const float captionX = cut ? byScreen(-0.4f, -0.45f) : byScreen(-0.46f, -0.478f);
    TextLabel::displayFlatText(cut ? "Cut:" : "Copied:", captionX, 0.08f, 0.5f, black(t), 0,
                               *Menu::classState().projection);
    const float x = isTallScreen() ? (cut ? -1.33f : -1.2f) : -1.1f;
    displayIconWithTextColor(pictureOf(clip->entry), x, 0.32f, 0.4f, t, false, black(t));
}

// ---- Picker and name entry ----

void AppsMenu::displayPicker(float t, bool withMarks) {
    // Visits at most 7 columns by 5 rows around the selected cell. Cells outside the grid are
    // skipped, so near an edge fewer are drawn.
    for (int j = _selectedNodeNumY - 2; j <= _selectedNodeNumY + 2; ++j) {
        for (int i = _selectedNodeNumX - 3; i <= _selectedNodeNumX + 3; ++i) {
            if (i < 0 || i >= L::kPickerColumns || j < 0 || j >= L::kPickerRows) continue;
            const OrganizerPicture where = L::pickerCell(float(i) - _newNodeSelectionOffsetX,
                                                         float(j) - _newNodeSelectionOffsetY);
            const bool pressed =
                touching_[kTouchPicked] && i == _selectedNodeNumX && j == _selectedNodeNumY;
            // Shapes are numbered row by row, so a step down adds a whole row of columns. Touch
            // handling has to use the same numbering for the picked shape to match the picture.
            displayIcon(shapePicture(i + L::kPickerColumns * j), where.centre.x, where.centre.y,
                        where.scale, t * where.fade, pressed);
        }
    }
    // The marks frame the selection only while the picker is in use or fading in; when it fades
    // out, displayGroup() passes false and just the pictures remain.
    if (!withMarks) return;
    glUseProgram(Menu::classState().menuProgram->program());
    for (size_t box = 19; box <= 26; ++box) displayMenuBox(this->box(box));
}

void AppsMenu::displayNameEntry(float t, bool whole) {
    const glm::mat4& projection = *Menu::classState().projection;
    // A negative shape, meaning none is picked, is shown as shape 0.
    const int shape = std::max(organizer_.pickedShape(), 0);
    displayIcon(shapePicture(shape), byScreen(-1.3f, -1.5f), 0.35f, 0.8f, t, false);
    // While the name entry fades out only its shape picture is drawn; the field, "Back", the text
    // and the cursor are left out at once.
    if (!whole) return;
    glUseProgram(Menu::classState().menuProgram->program());
    displayMenuBox(box(28));
    displayMenuBox(box(27));
    MenuText back = text(12);
    back.color.a *= t;
    TextLabel::displayFlatText(back.text, back.x, back.y, back.size, back.color, 1, projection);
    const TextLabel* name = typing_.label();
    if (name && classState().textProgram) {
        glUseProgram(classState().textProgram->program());
        glUniform1f(uniformLocation(UniformSlot::TextAlpha), 1.0f);
        glm::mat4 model = glm::translate(glm::mat4(1), glm::vec3(-0.36f, 0.15f, -1.0f));
        model = glm::scale(model, glm::vec3(1.3f));
        name->displayDynamicTextWithMVPMatrix(projection * model, black(t), 0, 0);
    }
    if (typing_.cursorShown()) {
        const float length = name ? name->dynamicTextLength() : 0.0f;
        // The cursor follows the text: a length of 100 puts it at -0.36 + 0.13 + 0.01 = -0.22, and
        // without a label it stands at -0.35. The start -0.36 and size 1.3 repeat those of the
        // name above, so change them together.
        TextLabel::displayFlatText("|", -0.36f + 0.0013f * length + 0.01f, 0.16f, -1.0f, 1.3f,
                                   black(t), 0, 0, projection);
    }
}

// ---- Messages and the frame ----

void AppsMenu::displayMessages() {
    const float t = backgroundTransparency();
    const struct {
        const OrganizerMessage& message;
        float y;
    } lines[] = {{organizer_.message(), -0.89f}, {organizer_.highMessage(), 0.05f}};
    for (const auto& line : lines) {
        if (line.message.text.empty()) continue;
        const float age = line.message.age;
        // A message stays at full strength up to age 2, then fades over the next 2: at age 3 it
        // has half of t, at 4 nothing.
        const float alpha = age <= 2 ? t : t * (1 - (age - 2) / 2);
        TextLabel::displayFlatText(line.message.text, 0.5f, line.y, kDepth, 1.6f,
                                   {0.5f, 0, 0, alpha}, 0, 1, *Menu::classState().projection);
    }
}

void AppsMenu::displayGroup(Group group, float t, bool fadingIn) {
    switch (group) {
        case kListGroup:
            displayList(t);
            break;
        case kPreviousGroup:
            displayPrevious(t);
            break;
        case kPickerGroup:
            displayPicker(t, fadingIn);
            break;
        case kNameGroup:
            displayNameEntry(t, fadingIn);
            break;
        default:
            break;
    }
}

// The picker and name modes return early because the clipboard is not shown with them; the list
// modes break and have it drawn last. Both naming modes arrive through the default case.
void AppsMenu::displayByMode(float t) {
    switch (organizer_.mode()) {
        case O::kBrowse:
            displayList(t);
            break;
        case O::kSwap:
            displaySwap(t);
            break;
        case O::kEdit:
            displayList(t);
            displayEditButtons(t);
            break;
        case O::kPaste:
            displayPaste(t);
            break;
        case O::kDelete:
            displayDelete(t);
            break;
        case O::kPickNewShape:
        case O::kPickChangedShape:
            displayPicker(t, true);
            return;
        default:
            displayNameEntry(t, true);
            return;
    }
    displayClipboard(t);
}

void AppsMenu::display() {
    Menu::display();
    // The base menu is drawn even when this returns. Past this point the projection and the menu
    // program are dereferenced without further tests.
    if (!classState().boxSubTextureProgram || !Menu::classState().projection ||
        !Menu::classState().menuProgram) {
        return;
    }
    // Kept in a named local so that it lasts for the rest of the drawing; a temporary would end at
    // once.
    const GLStateScope depthOff({.depthTest = false});
    const float t = backgroundTransparency();
    if (crossFading()) {
        // During a cross-fade the two groups replace the mode's drawing, and their weights add up
        // to t: at a fade of 0.25 the incoming group gets a quarter and the outgoing three
        // quarters.
        displayGroup(_fadeIn, _currentFade * t, true);
        displayGroup(_fadeOut, (1 - _currentFade) * t, false);
        const bool levelChange = _fadeIn == kListGroup && _fadeOut == kPreviousGroup;
        // Neither group draws the clipboard, so when one level replaces another it is added here
        // at full t and does not flicker.
        if (levelChange) displayClipboard(t);
    } else {
        displayByMode(t);
    }
    displayMessages();
}

}  // namespace lumora
