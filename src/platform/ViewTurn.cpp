/*
 * Keeps one process-wide record of whether the target is turned and how large the view is, and
 * converts boxes and clip axes by it. turnInto or upright must be called whenever the bound target
 * changes, before the other functions are used, because nothing here follows GL's framebuffer
 * binding.
 */
#include "platform/ViewTurn.h"

namespace lumora {
namespace {

struct TurnState {
    bool turned = false;
    int viewWidth = 0;
    int viewHeight = 0;
};

TurnState& turnState() {
    static TurnState state;
    return state;
}

PixelBox queried(GLenum what) {
    PixelBox box{};
    glGetIntegerv(what, box.data());
    return box;
}

}  // namespace

void ViewTurn::turnInto(int viewWidthPixels, int viewHeightPixels) {
    turnState() = {true, viewWidthPixels, viewHeightPixels};
}

void ViewTurn::upright() {
    turnState() = {};
}

bool ViewTurn::turned() {
    return turnState().turned;
}

std::array<float, 16> ViewTurn::clipTurn() {
    if (!turned()) return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Column 0 (what x feeds) goes to y; column 1 (what y feeds) goes to -x.
    return {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

std::array<float, 2> ViewTurn::viewXAxisInClip() {
    if (!turned()) return {1, 0};
    return {0, 1};
}

PixelBox ViewTurn::viewViewport() {
    const TurnState& state = turnState();
    // Upright, the view fills GL's current viewport. Turned, that viewport is the landscape one,
    // so the recorded view size is used instead.
    if (!state.turned) return queried(GL_VIEWPORT);
    return {0, 0, state.viewWidth, state.viewHeight};
}

// Landscape X = view height - view y; landscape Y = view x.
PixelBox ViewTurn::toTarget(const PixelBox& view) {
    const TurnState& state = turnState();
    if (!state.turned) return view;
    // In a 640 x 960 view, {10, 20, 100, 50} becomes {960 - 70, 10, 50, 100}, that is {890, 10,
    // 50, 100}.
    return {state.viewHeight - (view[1] + view[3]), view[0], view[3], view[2]};
}

PixelBox ViewTurn::toView(const PixelBox& target) {
    const TurnState& state = turnState();
    if (!state.turned) return target;
    // The exact inverse of toTarget: {890, 10, 50, 100} gives back {10, 960 - 940, 100, 50}.
    return {target[1], state.viewHeight - (target[0] + target[2]), target[3], target[2]};
}

void ViewTurn::scissor(const PixelBox& view) {
    const PixelBox box = toTarget(view);
    glScissor(box[0], box[1], box[2], box[3]);
}

PixelBox ViewTurn::scissorBox() {
    return toView(queried(GL_SCISSOR_BOX));
}

}  // namespace lumora
