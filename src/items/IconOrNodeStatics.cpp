// IconOrNode's class operations: shared drawing inputs, icon meshes and the node-opening
// movement.
#include "items/IconOrNodeStatics.h"

#include "items/IconOrNode.h"
#include "render/ProgramInfo.h"

namespace lumora {

// The single copy is built on the first call and lasts until the program ends. Callers get a
// reference, so what they write is seen by every item at once.
IconOrNodeStatics& IconOrNode::classState() {
    static IconOrNodeStatics statics;
    return statics;
}

// A std::mutex cannot be assigned, so the struct cannot be replaced whole and the fields are
// cleared one by one; a new field needs its own line here. A GL context must be current if meshes
// or the texture were made.
void IconOrNodeStatics::reset() {
    host = nullptr;
    tallScreen = false;
    downloadingIcons.clear();
    iconFace = {};
    iconFrame = {};
    // The guard is held to the end of the function, so it covers the texture and the fields after
    // it, but not those cleared above.
    std::lock_guard<std::mutex> guard(lock);
    defaultIconTexture.reset();
    projectionMatrix = glm::mat4(1.0f);
    nodeProgram = iconProgram = textLabelProgram = nullptr;
    nodeOpen = {};
}

void IconOrNode::setHost(Host* host) {
    IconOrNode::classState().host = host;
}
Host* IconOrNode::host() {
    return IconOrNode::classState().host;
}
void IconOrNode::setTallScreen(bool tallScreen) {
    IconOrNode::classState().tallScreen = tallScreen;
}

// The list itself is returned, not a copy, and no lock is taken: changes made through the
// reference alter the shared state directly.
std::vector<std::string>& IconOrNode::arrayOfSBDownloadingIcons() {
    return IconOrNode::classState().downloadingIcons;
}

// The icon program's attribute locations must be known before this runs, since they are stored in
// the vertex arrays. Offsets are in bytes: three floats of position fill 0 to 11, the normal
// starts at 12, texture coordinates at 24, and colour at 24 + 2 * 4 = 32.
void IconOrNode::initIconVertices() {
    IconOrNodeStatics& s = IconOrNode::classState();
    s.iconFace =
        MeshTable::uploadObject(meshes::iconMeshTable, 1,
                                {{attributeLocation(AttributeSlot::IconPosition), 3, 0},
                                 {attributeLocation(AttributeSlot::IconNormal), 3, 12},
                                 {attributeLocation(AttributeSlot::IconTexCoordIn), 2, 24}});
    // The frame reads the same vertex layout but steps over the texture coordinates at 24 and
    // takes the colour at 32.
    s.iconFrame = MeshTable::uploadObject(meshes::iconMeshTable, 0,
                                          {{attributeLocation(AttributeSlot::IconPosition), 3, 0},
                                           {attributeLocation(AttributeSlot::IconNormal), 3, 12},
                                           {attributeLocation(AttributeSlot::IconColor), 3, 32}});
}

// Every icon draws with these two meshes, so initIconVertices must run again before icons are next
// drawn.
void IconOrNode::cleanupIconVertices() {
    MeshTable::deleteMesh(IconOrNode::classState().iconFace);
    MeshTable::deleteMesh(IconOrNode::classState().iconFrame);
}

void IconOrNode::setProjectionMatrix(const glm::mat4& projectionMatrix) {
    IconOrNode::classState().projectionMatrix = projectionMatrix;
}

// Only the pointers are kept, so the records must outlive all drawing or be replaced here first.
void IconOrNode::setProgramInfosWithNodeProgramInfo(const ProgramInfo* node,
                                                    const ProgramInfo* icon,
                                                    const ProgramInfo* textLabel) {
    IconOrNodeStatics& s = IconOrNode::classState();
    s.nodeProgram = node;
    s.iconProgram = icon;
    s.textLabelProgram = textLabel;
}

const NodeOpenParameters& IconOrNode::nodeOpenParameters() {
    return IconOrNode::classState().nodeOpen;
}

// This replaces the whole set, including a red value given earlier through setRedForPurple.
void IconOrNode::setNodeOpenParameters(const NodeOpenParameters& parameters) {
    IconOrNode::classState().nodeOpen = parameters;
}

void IconOrNode::setRedForPurple(float red) {
    IconOrNode::classState().nodeOpen.redForPurple = red;
}

void IconOrNode::set_nodeOpen_bigIconDestRotate(float rotate, bool isOpening) {
    NodeOpenAnimation::setBigIconDestRotate(IconOrNode::classState().nodeOpen, rotate, isOpening);
}

// Opening begins from rest whatever the flags say, whereas closing passes its flags on.
void IconOrNode::initStaticsForOpeningNode(bool, bool, bool) {
    NodeOpenAnimation::rest(IconOrNode::classState().nodeOpen);
}

void IconOrNode::initStaticsForClosingNode(bool isSingleRow, bool atRootNode,
                                           bool isOpeningDoubleRowedNode) {
    // The flags are matched by position and all are bool, so a swapped pair would compile without
    // complaint.
    NodeOpenAnimation::startClosing(IconOrNode::classState().nodeOpen,
                                    {isSingleRow, atRootNode, isOpeningDoubleRowedNode});
}

void IconOrNode::initStaticsForGoingHome(bool isSingleRow) {
    NodeOpenAnimation::startGoingHome(IconOrNode::classState().nodeOpen, isSingleRow);
}

// Each call moves the shared parameters on by dt. It belongs once in a frame, not once per item,
// or the movement would run faster with more items.
void IconOrNode::updateStaticsForOpeningNodeWithDuration(float dt, bool isSingleRow,
                                                         bool atRootNode,
                                                         bool isOpeningDoubleRowedNode) {
    NodeOpenAnimation::advanceOpening(IconOrNode::classState().nodeOpen, dt,
                                      {isSingleRow, atRootNode, isOpeningDoubleRowedNode});
}

void IconOrNode::updateStaticsForClosingNodeWithDuration(float dt, bool isSingleRow,
                                                         bool atRootNode,
                                                         bool isOpeningDoubleRowedNode) {
    NodeOpenAnimation::advanceClosing(IconOrNode::classState().nodeOpen, dt,
                                      {isSingleRow, atRootNode, isOpeningDoubleRowedNode});
}

// The row flag counts only in initStaticsForGoingHome, which therefore has to run before the first
// step.
void IconOrNode::updateStaticsForGoingHomeWithDuration(float dt, bool) {
    NodeOpenAnimation::advanceGoingHome(IconOrNode::classState().nodeOpen, dt);
}

}  // namespace lumora
