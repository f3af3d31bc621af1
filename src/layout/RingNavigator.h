#pragma once
// Moving between the levels of the icon tree on the ring: where the ring of the level shown and
// the ring of the level coming in stand, the parent levels on the way here, and the three
// transitions (opening a node, closing back to its parent, going home) with the extra angles
// that turn the other items to the way back and the dock's and torus face's movement at the
// root. Positions and timing only: the scene builds each level's items, runs their shared
// animation and draws them where this answers.
#include <array>
#include <cmath>
#include <optional>

#include "layout/NavigationStack.h"
#include "layout/RingPlacement.h"
#include "layout/RingSpin.h"
#include "layout/Turns.h"

namespace lumora {

inline constexpr float kRootRingRotation = 4.2411466f;  // 1.35 pi, folded by the next update
inline constexpr float kNextRingRotation = 4.4610577f;  // 1.42 pi: an opened node's ring

// In the order they take turns. Normally one runs at a time, but the scene refuses a start only
// while it is busy, and the end of a tab's raising clears that even during a transition: an
// opening or going home can then start while a closing is under way, or an opening while going
// home is. The first one under way advances; the others wait where they are.
enum class Transition { Opening, Closing, GoingHome };

// A level's slots: 8 on two rows, else 6.
struct RingShape {
    bool doubleRow = false;
    int slotCount() const { return doubleRow ? 8 : 6; }
    double step() const { return doubleRow ? turns::kEighthTurn : turns::kDockSlotStep; }
};

// The ring angle nearest the camera: the ring's centre stands to the right of the camera and
// ahead of it, so the item nearest the viewer is not the one that faces straight ahead.
inline const double kViewerAngle =
    std::atan2(double(RingPlacement::kCentreZ), -double(RingPlacement::kCentreX)) +
    turns::kFullTurn;
// A ring whose first item stands nearest the viewer (slot 6 of two rows, slot 4 of one), at
// rest within the fold.
RingPosition ringWithFirstItemInFront(RingShape shape, int itemCount);

class RingNavigator {
public:
    using SlotAngles = std::array<float, 8>;
    static constexpr int kNoSlot = -1;
    static constexpr float kSunkDockHeight = 0.92f;  // the dock under an open node

    // At rest at the root's start position (offset 0, row bit 1) with no parent levels, no
    // transition, nothing opening, the dock up and the face plain. The next ring stays where
    // the last transition left it.
    void reset();

    const RingPosition& current() const { return current_; }
    const RingPosition& next() const { return next_; }
    // The levels opened on the way to the current one, outermost first.
    const NavigationStack& levels() const { return levels_; }
    void clearLevels() { levels_.clear(); }

    // The ring's own movement: a spin or a pan turns it; the fold brings the rotation back
    // below one step by moving the items along the slots.
    void turn(float radians) { current_.rotation += radians; }
    void fold(int itemCount, bool doubleRow) { wrapRing(current_, itemCount, doubleRow); }
    // Moves every item one slot along at once, as a fold of one whole step does: direction +1
    // as the ring turning forward (slot j then shows what slot j - 1 showed), -1 back.
    void shiftOneSlot(int direction, int itemCount, bool doubleRow);
    // Sets the current ring where a level that is not reached by a transition stands.
    void place(const RingPosition& position) { current_ = position; }
    // The slot of the current ring nearest the viewer: its item is the ring's front item.
    int frontSlot(RingShape shape) const;
    // Of the front slot's two neighbours the one nearer the viewer: on two rows, the front
    // item of the other row.
    int frontNeighbourSlot(RingShape shape) const;

    bool underWay(Transition transition) const { return underWay_[index(transition)]; }
    bool idle() const { return !advancing(); }
    std::optional<Transition> advancing() const;
    // The slot of the node opening or closing, kNoSlot otherwise.
    int openingSlot() const { return openingSlot_; }
    // A launch from the ring forgets the slot, even one that a closing under way still holds.
    void clearOpeningSlot() { openingSlot_ = kNoSlot; }
    // The current ring's per-slot extra angles, and where they head.
    const SlotAngles& extraAngles() const { return extraAngles_; }
    const SlotAngles& destExtraAngles() const { return destExtraAngles_; }
    // How far the dock has sunk (0 to 0.92) and the torus face's extra opacity (0 to 0.4).
    float dockHeight() const { return dockHeight_; }
    float faceExtraAlpha() const { return faceExtraAlpha_; }
    // The turn along the ring that brings the opening slot's item to face the viewer.
    float openingNodeTurn(RingShape current) const;

    // Opening the node in a slot of the current ring: the other items head for the way back
    // and the children's ring starts turned past its slots, folded with the dock's step.
    void startOpening(int slot, RingShape current, int nextItemCount);
    // One level deeper: the current ring is kept as a parent level, the children's becomes it.
    void completeOpening();
    // Whether a parent level is there to close back to.
    bool canClose() const { return !levels_.empty(); }
    // Back to the innermost parent level (the caller checks canClose): the ring being left is
    // the next ring, the parent's ring comes back and its items start from the way back.
    // `parent` is the shape of the level closed back to.
    void startClosing(RingShape parent);
    void completeClosing();
    // Straight to the root, whose ring starts at the start position folded on two rows.
    void startGoingHome(int rootItemCount);
    // At the root: no parent levels, and the ring as the root's came in.
    void completeGoingHome();

    // One frame of the first transition under way (opening and closing in single precision,
    // going home in double); answers whether it has run its time, to be completed. The dock
    // and the face move on opening and closing only at the root, on going home everywhere.
    bool advance(float dt, double preciseDt, bool atRoot);

private:
    static size_t index(Transition transition) { return size_t(transition); }
    void setWayBackAngles(RingShape current, bool alsoCurrent);
    // The per-slot state back at rest after an opening or closing.
    void settle();
    bool advanceOpening(float dt, bool atRoot);
    bool advanceClosing(float dt, bool atRoot);
    bool advanceGoingHome(double dt);

    RingPosition current_{0, 0, 0};
    RingPosition next_{0, 0, 0};
    NavigationStack levels_;
    std::array<bool, 3> underWay_{};  // by Transition
    int openingSlot_ = kNoSlot;
    SlotAngles extraAngles_{};
    SlotAngles destExtraAngles_{};
    float openingElapsed_ = 0;
    float closingElapsed_ = 0;
    double goingHomeElapsed_ = 0;
    float dockHeight_ = 0;
    float faceExtraAlpha_ = 0;
};

}  // namespace lumora
