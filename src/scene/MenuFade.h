#pragma once
// A menu's fade: its transparency and the direction it moves in, one step per frame.
namespace lumora {

// Where a fade-in ends: at a transparency of 1 or more, or only once it is strictly above 1
// (the sleeping apps overlay, one frame later when a step lands exactly on 1).
enum class FadeInEnd { AtOne, AboveOne };

struct MenuFade {
    enum class Step { Running, FinishedIn, FinishedOut };

    float transparency = 0;
    bool fadingIn = false;
    bool fadingOut = false;
    FadeInEnd inEnd = FadeInEnd::AtOne;

    bool fading() const { return fadingIn || fadingOut; }
    void startFadingIn() {
        fadingIn = true;
        fadingOut = false;
    }
    void startFadingOut() {
        fadingOut = true;
        fadingIn = false;
    }
    // Moves the transparency by dt in the fade's direction; at the end it is clamped to 1 or
    // 0 and the direction cleared.
    Step step(float dt);
};

}  // namespace lumora
