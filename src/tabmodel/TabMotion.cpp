/*
 * A move stores its whole distance at the start and then uses it as the speed, so each update adds
 * dt times that distance. An update applies the move, then the expansion, then the contraction,
 * clamps whatever passed its end and reports it once in Ended, which lets the caller keep its own
 * counts and flags.
 */
#include "tabmodel/TabMotion.h"

namespace lumora {
namespace {

// Whether a position has reached or passed its target in the direction of the distance; an
// axis without distance has no direction and decides nothing.
bool reached(float position, float target, float distance) {
    if (distance > 0) return position >= target;
    if (distance < 0) return position <= target;
    return false;
}

}  // namespace

void TabMotion::moveTabToPosition(float toX, float toY, float toZ) {
    moveToX = toX;
    moveToY = toY;
    moveToZ = toZ;
    moveToDistX = toX - x;
    moveToDistY = toY - y;
    moveToDistZ = toZ - z;
    moving = true;
}

bool TabMotion::moveReachedTarget() const {
    // A move to the place the tab already holds has no direction to test, so it counts as reached
    // and ends in the next update.
    if (moveToDistX == 0 && moveToDistY == 0 && moveToDistZ == 0) return true;
    return reached(x, moveToX, moveToDistX) || reached(y, moveToY, moveToDistY) ||
           reached(z, moveToZ, moveToDistZ);
}

TabMotion::Ended TabMotion::update(float dt) {
    Ended ended;
    if (moving) {
        x += dt * moveToDistX;
        y += dt * moveToDistY;
        z += dt * moveToDistZ;
        if (moveReachedTarget()) {
            moving = false;
            // The last step may overshoot: from 0 to 1 with dt 0.3 the fourth step gives 1.2,
            // which is set back to 1.
            x = moveToX;
            y = moveToY;
            z = moveToZ;
            ended.move = true;
        }
    }
    if (expanding) {
        extraHorzExpansion += kMaximumExpansion * dt;
        if (extraHorzExpansion >= kMaximumExpansion) {
            extraHorzExpansion = kMaximumExpansion;
            expanding = false;
            expanded = true;
            ended.expansion = true;
        }
    }
    if (contracting) {
        extraHorzExpansion -= kMaximumExpansion * dt;
        if (extraHorzExpansion <= 0) {
            extraHorzExpansion = 0;
            contracting = false;
            ended.contraction = true;
        }
    }
    return ended;
}

}  // namespace lumora
