#pragma once
// A turn of the ring or the dock by whole slots, asked for by a key or the wheel: it eases out
// from where the ring stands, and more slots asked for on the way join the same turn. The
// caller puts the ring exactly where the whole slots bring it once the turn is done, so no
// rounding of the frames' parts is left in its rotation.

namespace lumora {

class SlotTurn {
public:
    static constexpr float kSeconds = 0.25f;

    bool active() const { return active_; }
    // Adds slots (positive: the rotation grows) of the given step to the turn under way.
    void add(int slots, float step);
    // The part of the turn for this frame; the turn is no longer active after its last part.
    float advance(float dt);
    void cancel() { *this = SlotTurn{}; }

private:
    bool active_ = false;
    float total_ = 0;   // radians from where the turn (re)started
    float handed_ = 0;  // of which already handed out
    float elapsed_ = 0;
};

}  // namespace lumora
