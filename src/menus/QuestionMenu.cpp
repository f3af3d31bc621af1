/*
 * Builds a small yes/no plate and turns a tap on it into an answer. A tap start marks the button
 * whose box, projected to the screen, holds the point; the tap's end reports that button, and a
 * pan in between drops the mark so that the end reports nothing. The mark is the pair touched_ and
 * touching_, and touched_ counts only while touching_ is set.
 */
#include "menus/QuestionMenu.h"

#include "layout/HitTest.h"
#include "menus/MenuState.h"

namespace lumora {
namespace {

constexpr float kHalfWidth = 0.62f;
constexpr float kHalfHeight = 0.34f;
constexpr float kButtonY = -0.17f;
constexpr float kButtonX = 0.3f;
// Captions are drawn on a nearer plane: plate units scale by its distance over the plate's.
constexpr float kCaptionScale = 0.5f / 1.1f;

const glm::vec4 kBlack(0, 0, 0, 1);
const glm::vec4 kWhite(1, 1, 1, 1);

// Takes plate units, so a caption can share its button's centre: y -0.17 at size 0.7 becomes
// -0.0773 - 0.0154 = -0.0927.
MenuText caption(float plateX, float plateY, float size, glm::vec4 color, const std::string& text) {
    // A caption's baseline sits this far below the middle of its line.
    const float drop = size * 0.022f;
    return MenuText{plateX * kCaptionScale, plateY * kCaptionScale - drop, size, color, 1, text};
}

}  // namespace

QuestionMenu::QuestionMenu(const std::string& subject, const std::string& question,
                           const std::string& yes, const std::string& no)
    : Menu(1.0f, kHalfWidth, kHalfHeight, kDefaultZPosition) {
    // Order matters: ButtonBox uses 1 and 2 as indices into the box list, after the divider at 0.
    setLists(
        {
            {0, 0.1f, 0.5f, 0.005f, 0},              // divider under the subject
            {-kButtonX, kButtonY, 0.25f, 0.09f, 1},  // yes
            {kButtonX, kButtonY, 0.25f, 0.09f, 1},   // no
        },
        {
            caption(0, 0.2f, 0.9f, kBlack, subject),
            caption(0, 0.0f, 0.45f, kBlack, question),
            caption(-kButtonX, kButtonY, 0.7f, kWhite, yes),
            caption(kButtonX, kButtonY, 0.7f, kWhite, no),
        });
}

bool QuestionMenu::buttonContains(ButtonBox index, float x, float y) const {
    const glm::mat4* projection = Menu::classState().projection;
    // Without a projection no button can be hit, so a tap then ends as kNothing.
    if (!projection) return false;
    const MenuBox b = box(size_t(index));
    const float z = zPosition();
    const TouchQuad quad{glm::vec3(b.x - b.halfWidth, b.y - b.halfHeight, z),
                         glm::vec3(b.x + b.halfWidth, b.y - b.halfHeight, z),
                         glm::vec3(b.x + b.halfWidth, b.y + b.halfHeight, z),
                         glm::vec3(b.x - b.halfWidth, b.y + b.halfHeight, z)};
    return quadContainsScenePoint(quad, glm::mat4(1), *projection, 320, float(Menu::screenHeight()),
                                  x, y);
}

void QuestionMenu::beganTapAtLocation(float x, float y) {
    for (ButtonBox button : {kYesBox, kNoBox}) {
        if (!buttonContains(button, x, y)) continue;
        touched_ = button;
        touching_ = true;
        setBoxKind(button, 0);
    }
}

QuestionMenu::Answer QuestionMenu::endedTap() {
    if (!touching_) return kNothing;
    // panning() clears touching_ and restores the box but leaves touched_ alone, so the answer can
    // still be read from it.
    panning();
    return touched_ == kYesBox ? kYes : kNo;
}

void QuestionMenu::panning() {
    if (!touching_) return;
    touching_ = false;
    setBoxKind(touched_, 1);
}

}  // namespace lumora
