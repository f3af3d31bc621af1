/*
 * Moves the expansion by twice the frame time while the cover is in motion, and on reaching 0 or 1
 * pins it there and changes to the resting state.
 */
#include "overlaymodel/CoverMotion.h"

namespace lumora {
namespace {
constexpr float kSpeed = 2;  // expansions per second
}  // namespace

void CoverMotion::update(float dt) {
    if (_status == Expanding) {
        _expansion += kSpeed * dt;
        if (_expansion >= 1) {
            _expansion = 1;
            _status = Expanded;
        }
    }
    if (_status == Contracting) {
        _expansion -= kSpeed * dt;
        if (_expansion <= 0) {
            _expansion = 0;
            _status = Contracted;
        }
    }
}

}  // namespace lumora
