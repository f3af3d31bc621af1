#pragma once
// Where one tab of the strip stands and how it moves and widens: a move covers its distance in
// one second whatever its length; an expansion or contraction takes one second.
namespace lumora {

struct TabMotion {
    static constexpr float kMaximumExpansion = 14.0f;

    // Offset from the front tab's place, in strip units.
    float x = 0, y = 0, z = 0;
    float moveToX = 0, moveToY = 0, moveToZ = 0;
    float moveToDistX = 0, moveToDistY = 0, moveToDistZ = 0;
    float horzStretch = 10.0f;  // the slab's stretched middle, in mesh units
    float vertStretch = 6.0f;
    float extraHorzExpansion = 0;  // 0 to 14 while expanding or expanded
    bool moving = false;
    bool expanding = false;
    bool expanded = false;
    bool contracting = false;
    bool highlighted = false;
    bool arrowHighlighted = false;

    // What one update ended.
    struct Ended {
        bool move = false;
        bool expansion = false;
        bool contraction = false;
    };

    void moveTabToPosition(float toX, float toY, float toZ);
    Ended update(float dt);

private:
    bool moveReachedTarget() const;
};

}  // namespace lumora
