#pragma once
// What the keyboard acts on in the home scene, and the one-slot turns that keys and the wheel
// give the ring and the dock.
#include "layout/RingSpin.h"
#include "layout/SlotTurn.h"

namespace lumora {

class MenuLayer;

struct KeyboardFocus {
    enum class Area { Ring, Dock, Tabs };
    Area area = Area::Ring;
    // On two rows: the front item of the other row than the front slot's.
    bool otherRow = false;
    // In a menu: which of its buttons, and whether a key holds it pressed.
    const MenuLayer* menu = nullptr;  // the menu they belong to
    int menuButton = 0;
    bool menuButtonHeld = false;
    // Marked once a key moved or used it; a touch takes the mark away.
    bool shown = false;
};

struct KeyboardState {
    KeyboardFocus focus;
    SlotTurn ringTurn;
    RingPosition ringEnd{0, 0, 0};  // where the ring stands once its turn is done
    int ringItemCount = 0;          // of the level it turns: a new level ends it
    SlotTurn dockTurn;
    float dockEndRotation = 0;
    int dockEndOffset = 0;
};

}  // namespace lumora
