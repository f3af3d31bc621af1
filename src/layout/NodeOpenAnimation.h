#pragma once
// The ring's node-opening movement: the parameters every ring item shares while a node opens,
// closes or the scene goes home, and how each frame advances them. Pure arithmetic, no GL.
namespace lumora {

struct NodeOpenParameters {
    float rowDrop = 0;            // lowers single-row and upper-row ring items
    float radialShift = 0;        // moves single-row items out and lower root items in
    float shrink = 0;             // ring items are drawn at scale 1 - shrink
    float sink = 0;               // lowers all ring items
    float bigIconGrowth = 0;      // the opening node is drawn at scale 1 + growth
    float bigIconRise = 0;        // raises the opening node
    float bigIconSlide = 0;       // moves the opening node toward negative x
    float fade = 0;               // fades the children in and the old level out
    float blue = 1;               // blue of ring items
    float redForPurple = 0.2f;    // red of the expanded and previous nodes
    float bigIconDestRotate = 0;  // total turn of the opening node along the ring
    float bigIconRotate = 0;      // its current turn
};

// Which layout the movement runs in: the level on the ring has one row (6 slots), it is the
// root level, and the node being opened (or left) shows two rows (8 slots).
struct NodeOpenLayout {
    bool singleRow = false;
    bool atRoot = false;
    bool openingDoubleRowed = false;
};

class NodeOpenAnimation {
public:
    // The rest state: every movement parameter 0, blue 1; the turn and red are kept.
    static void rest(NodeOpenParameters& p);
    // The fully open state for a layout: what an opening reaches after one second, and where
    // a closing starts. Each value is also its rate per second.
    static NodeOpenParameters openingLimits(const NodeOpenLayout& layout);
    static void startClosing(NodeOpenParameters& p, const NodeOpenLayout& layout);
    static void startGoingHome(NodeOpenParameters& p, bool singleRow);
    // The turn to make; the current turn starts at 0 when opening, at the total when closing.
    static void setBigIconDestRotate(NodeOpenParameters& p, float rotate, bool opening);

    // One frame of dt seconds: each parameter moves at its rate and stops at its limit.
    static void advanceOpening(NodeOpenParameters& p, float dt, const NodeOpenLayout& layout);
    static void advanceClosing(NodeOpenParameters& p, float dt, const NodeOpenLayout& layout);
    static void advanceGoingHome(NodeOpenParameters& p, float dt);
};

}  // namespace lumora
