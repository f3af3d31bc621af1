// IconOrNode's class operations: shared drawing inputs, icon meshes and the node-opening
// movement.
#include "items/IconOrNodeStatics.h"

#include "items/IconOrNode.h"
#include "render/ProgramInfo.h"

namespace lumora {

IconOrNodeStatics& iconOrNodeStatics() {
    static IconOrNodeStatics statics;
    return statics;
}

void IconOrNode::setHost(Host* host) {
    iconOrNodeStatics().host = host;
}
Host* IconOrNode::host() {
    return iconOrNodeStatics().host;
}
void IconOrNode::setTallScreen(bool tallScreen) {
    iconOrNodeStatics().tallScreen = tallScreen;
}

std::vector<std::string>& IconOrNode::arrayOfSBDownloadingIcons() {
    return iconOrNodeStatics().downloadingIcons;
}

void IconOrNode::initIconVertices() {
    using namespace item_slots;
    IconOrNodeStatics& s = iconOrNodeStatics();
    s.iconFace = MeshTable::uploadObject(meshes::iconMeshTable, 1,
                                         {{attributes[kIconPosition], 3, 0},
                                          {attributes[kIconNormal], 3, 12},
                                          {attributes[kIconTexCoordIn], 2, 24}});
    s.iconFrame = MeshTable::uploadObject(meshes::iconMeshTable, 0,
                                          {{attributes[kIconPosition], 3, 0},
                                           {attributes[kIconNormal], 3, 12},
                                           {attributes[kIconColor], 3, 32}});
}

void IconOrNode::cleanupIconVertices() {
    MeshTable::deleteMesh(iconOrNodeStatics().iconFace);
    MeshTable::deleteMesh(iconOrNodeStatics().iconFrame);
}

void IconOrNode::setProjectionMatrix(const glm::mat4& projectionMatrix) {
    iconOrNodeStatics().projectionMatrix = projectionMatrix;
}

void IconOrNode::setProgramInfosWithNodeProgramInfo(const ProgramInfo* node,
                                                    const ProgramInfo* icon,
                                                    const ProgramInfo* textLabel) {
    IconOrNodeStatics& s = iconOrNodeStatics();
    s.nodeProgram = node;
    s.iconProgram = icon;
    s.textLabelProgram = textLabel;
}

const NodeOpenParameters& IconOrNode::nodeOpenParameters() {
    return iconOrNodeStatics().nodeOpen;
}

void IconOrNode::setNodeOpenParameters(const NodeOpenParameters& parameters) {
    iconOrNodeStatics().nodeOpen = parameters;
}

void IconOrNode::setRedForPurple(float red) {
    iconOrNodeStatics().nodeOpen.redForPurple = red;
}

void IconOrNode::set_nodeOpen_bigIconDestRotate(float rotate, bool isOpening) {
    NodeOpenAnimation::setBigIconDestRotate(iconOrNodeStatics().nodeOpen, rotate, isOpening);
}

void IconOrNode::initStaticsForOpeningNode(bool, bool, bool) {
    NodeOpenAnimation::rest(iconOrNodeStatics().nodeOpen);
}

void IconOrNode::initStaticsForClosingNode(bool isSingleRow, bool atRootNode,
                                           bool isOpeningDoubleRowedNode) {
    NodeOpenAnimation::startClosing(iconOrNodeStatics().nodeOpen,
                                    {isSingleRow, atRootNode, isOpeningDoubleRowedNode});
}

void IconOrNode::initStaticsForGoingHome(bool isSingleRow) {
    NodeOpenAnimation::startGoingHome(iconOrNodeStatics().nodeOpen, isSingleRow);
}

void IconOrNode::updateStaticsForOpeningNodeWithDuration(float dt, bool isSingleRow,
                                                         bool atRootNode,
                                                         bool isOpeningDoubleRowedNode) {
    NodeOpenAnimation::advanceOpening(iconOrNodeStatics().nodeOpen, dt,
                                      {isSingleRow, atRootNode, isOpeningDoubleRowedNode});
}

void IconOrNode::updateStaticsForClosingNodeWithDuration(float dt, bool isSingleRow,
                                                         bool atRootNode,
                                                         bool isOpeningDoubleRowedNode) {
    NodeOpenAnimation::advanceClosing(iconOrNodeStatics().nodeOpen, dt,
                                      {isSingleRow, atRootNode, isOpeningDoubleRowedNode});
}

void IconOrNode::updateStaticsForGoingHomeWithDuration(float dt, bool) {
    NodeOpenAnimation::advanceGoingHome(iconOrNodeStatics().nodeOpen, dt);
}

}  // namespace lumora
