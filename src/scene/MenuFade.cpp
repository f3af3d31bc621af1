/*
 * Moves a menu's transparency one frame along its fade and reports the end on one step only; with
 * no fade active it changes nothing and answers Running.
 */
#include "scene/MenuFade.h"

namespace lumora {

MenuFade::Step MenuFade::step(float dt) {
    if (fadingIn) {
        transparency += dt;
        const bool done = inEnd == FadeInEnd::AtOne ? transparency >= 1 : transparency > 1;
        if (done) {
            transparency = 1;
            fadingIn = false;
            return Step::FinishedIn;
        }
    } else if (fadingOut) {
        transparency -= dt;
        if (transparency <= 0) {
            transparency = 0;
            fadingOut = false;
            return Step::FinishedOut;
        }
    }
    return Step::Running;
}

}  // namespace lumora
