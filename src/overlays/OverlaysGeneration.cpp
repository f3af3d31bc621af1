// What differs in the overlays between the two generations: only the 7 generation has the
// info bar's magnifying glass and hears of a brightness set outside the home scene; only the 6
// generation expands and draws the status bar cover.
#include "overlays/InfoBar.h"
#include "overlays/StatusBarCover.h"

namespace lumora {

bool InfoBar::hasMagnifyingGlass() {
    return LUMORA_IOS6 == 0;
}

bool InfoBar::hearsBrightnessFromOutside() {
    return LUMORA_IOS6 == 0;
}

bool StatusBarCover::isDrivenInThisGeneration() {
    return LUMORA_IOS6 == 1;
}

}  // namespace lumora
