/*
 * Places, draws and launches the shortcuts of the dock ring. The static setters fill one
 * class-wide state that drawing and launching read, so the program, the projection matrix and the
 * uploaded mesh have to be in place before the first draw. fromEntry turns a store entry into an
 * item that owns a linked chain of pieces. displayAtAngle walks that chain and draws each link
 * with the same matrix and alpha, while launch looks only at the item itself and passes its
 * request to the host.
 */
#include "items/DockItem.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "host/Host.h"
#include "layout/Turns.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"

namespace lumora {
namespace {

using turns::kQuarterTurnF;
// A shortcut without a program on this machine shows through.
constexpr float kDimmedAlpha = 0.35f;
// The dock ring: centred on the torus, a little above the icon ring.
constexpr glm::vec3 kRingCentre{0.85f, 0.35f, -1.3f};
constexpr float kRingRadius = 0.45f;
constexpr float kTallScreenDrop = 0.155f;

}  // namespace

// Created on the first call, so the setters can run in any order.
DockItem::ClassState& DockItem::classState() {
    static ClassState state;
    return state;
}

// Only the pointer is kept, so the program record must outlive its use in drawing; the same goes
// for the host in setHost.
void DockItem::setProgramInfosWithDockProgramInfo(const ProgramInfo* dockProgram) {
    classState().dockProgram = dockProgram;
}

void DockItem::setProjectionMatrix(const glm::mat4& projectionMatrix) {
    classState().projectionMatrix = projectionMatrix;
}

void DockItem::setHost(Host* host) {
    classState().host = host;
}

void DockItem::setTallScreen(bool tallScreen) {
    classState().tallScreen = tallScreen;
}

void DockItem::initDockVertices() {
    // Records of 11 floats: position, normal, texture coordinates (unused here), colour.
    constexpr int kFloatBytes = sizeof(float);
    // Offsets are in bytes: with 4-byte floats the normal starts at 12 and the colour at 32, past
    // the two texture floats at 24.
    classState().dockMesh = MeshTable::uploadWholeTable(
        meshes::dockMeshTable, {{attributeLocation(AttributeSlot::DockPosition), 3, 0},
                                {attributeLocation(AttributeSlot::DockNormal), 3, 3 * kFloatBytes},
                                {attributeLocation(AttributeSlot::DockColor), 3, 8 * kFloatBytes}});
}

void DockItem::deleteDockVertices() {
    MeshTable::deleteMesh(classState().dockMesh);
}

// Angle 0 gives x = 0.85 + 0.45 = 1.30 and z = -1.3; a quarter turn gives x = 0.85 and z = -1.75.
// The minus before the sine makes the position travel in the same sense as the rotation about y,
// so an item keeps its facing relative to the centre at every angle.
glm::mat4 DockItem::modelMatrixAtAngle(float angle, float extraHeight) {
    glm::vec3 position = kRingCentre + glm::vec3(kRingRadius * std::cos(angle), extraHeight,
                                                 -kRingRadius * std::sin(angle));
    // On a tall screen the height drops from 0.35 to 0.195, before extraHeight.
    if (classState().tallScreen) position.y -= kTallScreenDrop;
    // Turned so that the model's front faces away from the ring's centre.
    return glm::rotate(glm::translate(glm::mat4(1.0f), position), angle + kQuarterTurnF,
                       glm::vec3(0, 1, 0));
}

DockItem::DockItem() = default;

DockItem DockItem::initWithDockItemNumber(int dockItemNumber, const std::string& runIdentifier) {
    DockItem item;
    item._dockItemNumber = dockItemNumber;
    // A filler's identifier stays unset, which is what makes launch return early for it.
    if (dockItemNumber != kFillerNumber) item.runIdentifier_ = runIdentifier;
    return item;
}

DockItem DockItem::fromEntry(const DockEntry& entry) {
    DockItem item = initWithDockItemNumber(entry.dockItemNumber, entry.runIdentifier);
    item.address_ = entry.address;
    item.missing_ = entry.missing;
    std::unique_ptr<DockItem> chain;  // built from its far end
    // Going backwards lets each piece take ownership of the one after it. For pieces 5 and 6, 6 is
    // made first, then 5 owning 6, and the item ends up owning 5. Without pieces the chain stays
    // null.
    for (auto number = entry.pieceNumbers.rbegin(); number != entry.pieceNumbers.rend(); ++number) {
        auto piece = std::make_unique<DockItem>(
            initWithDockItemNumber(*number, DockEntry::kPieceIdentifier));
        piece->setAuxiliaryDockItem(std::move(chain));
        chain = std::move(piece);
    }
    item.setAuxiliaryDockItem(std::move(chain));
    return item;
}

std::vector<DockItem> DockItem::itemsFromEntries(const std::vector<DockEntry>& entries) {
    std::vector<DockItem> items;
    items.reserve(entries.size());
    for (const DockEntry& entry : entries) items.push_back(fromEntry(entry));
    return items;
}

void DockItem::displayAtAngle(float angle, float extraHeight, bool isSelected) const {
    if (isFiller()) return;
    // Taken from the head of the chain and handed down, because fromEntry sets missing_ on the
    // head only.
    const float alpha = dimmed() ? kDimmedAlpha : 1.0f;
    for (const DockItem* piece = this; piece; piece = piece->auxiliaryDockItem()) {
        piece->drawObjectAtAngle(angle, extraHeight, isSelected, alpha);
    }
}

void DockItem::drawObjectAtAngle(float angle, float extraHeight, bool isSelected,
                                 float alpha) const {
    const ClassState& state = classState();
    // The filler test is repeated for the links of the chain, since displayAtAngle checks only its
    // head.
    if (!state.dockProgram || isFiller()) return;
    glUseProgram(state.dockProgram->program());
    const glm::mat4 model = modelMatrixAtAngle(angle, extraHeight);
    setModelViewProjection(uniformLocation(UniformSlot::DockModelViewProjectionMatrix),
                           state.projectionMatrix * model);
    // Built from the model matrix alone; the projection must not bend the normals.
    setUniformMatrix3(uniformLocation(UniformSlot::DockNormalMatrix), normalMatrixFor(model));
    glUniform1f(uniformLocation(UniformSlot::DockAlpha), alpha);
    glUniform1f(uniformLocation(UniformSlot::DockIsPressed), isSelected ? 1.0f : 0.0f);
    MeshTable::drawObject(meshes::dockMeshTable, state.dockMesh, _dockItemNumber);
}

void DockItem::launch() const {
    Host* host = classState().host;
    if (!host || !runIdentifier_) return;
    // missing_ is both the flag and the text shown. It is tested before the registry lookup, which
    // would otherwise return without a notice for an app that is not installed.
    if (dimmed()) {
        host->showNotice(missing_);
        return;
    }
    // Identifiers that name no installed app (the pieces' "---") do nothing.
    if (!host->applicationWithDisplayIdentifier(*runIdentifier_)) return;
    if (address_.empty()) {
        host->launchApplication(*runIdentifier_);
    } else {
        host->launchApplicationWithAddress(*runIdentifier_, address_);
    }
}

}  // namespace lumora
