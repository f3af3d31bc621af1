#pragma once
// The zoom of an app's card: opening an app grows it from a fifth of the screen to the whole
// screen while it fades in, going home shrinks it back while it fades out, each over half a
// second. The scene keeps drawing under the card while it zooms.
#include <algorithm>

namespace lumora {

struct AppZoom {
    static constexpr float kDuration = 0.5f;  // seconds
    static constexpr float kSmallScale = 0.2f;
    enum class Direction { None, Opening, Closing };

    Direction direction = Direction::None;
    float age = 0;  // seconds since the zoom started

    void start(Direction towards) {
        direction = towards;
        age = 0;
    }
    // The zoom ends once its half second is over.
    void advance(float dt) {
        if (direction == Direction::None) return;
        age += dt;
        if (age >= kDuration) direction = Direction::None;
    }
    bool active() const { return direction != Direction::None; }
    bool closing() const { return direction == Direction::Closing; }
    float progress() const { return std::clamp(age / kDuration, 0.0f, 1.0f); }
    // The card's size (1 = the whole screen) and opacity now; at rest, whole and opaque.
    float scale() const {
        if (!active()) return 1;
        const float grown = kSmallScale + (1 - kSmallScale) * progress();
        return closing() ? 1 + kSmallScale - grown : grown;
    }
    float alpha() const {
        if (!active()) return 1;
        return closing() ? 1 - progress() : progress();
    }
};

}  // namespace lumora
