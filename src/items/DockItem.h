#pragma once
// One dock shortcut: a small model from the dock mesh table standing on the dock ring, opening a
// fixed app when tapped. Fillers (number -1) pad a short dock; they draw and launch nothing.
// A package-manager item carries a chain of further pieces drawn with it at the same place.
// A shortcut the host has no program for is drawn dimmed, and a tap tells the user so.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/DockStore.h"
#include "platform/GL.h"
#include "render/MeshTable.h"

namespace lumora {

class Host;
class ProgramInfo;

class DockItem {
public:
    static constexpr int kFillerNumber = DockEntry::kFillerNumber;

    // Shared by every item; tests may reset it.
    struct ClassState {
        const ProgramInfo* dockProgram = nullptr;
        glm::mat4 projectionMatrix{1.0f};
        GLMesh dockMesh;  // the whole dock mesh table
        Host* host = nullptr;
        bool tallScreen = true;  // a view 568 points high lowers the dock by 0.155

        void reset() { *this = ClassState{}; }
    };
    static ClassState& classState();

    // ---- Class operations ----
    static void setProgramInfosWithDockProgramInfo(const ProgramInfo* dockProgram);
    static void setProjectionMatrix(const glm::mat4& projectionMatrix);
    static void setHost(Host* host);
    static void setTallScreen(bool tallScreen);
    // Uploads the whole dock table once (rebasing its indices); needs a current context and the
    // dock program's attribute locations.
    static void initDockVertices();
    static void deleteDockVertices();
    static GLuint dockVertexArray() { return classState().dockMesh.vertexArray.get(); }
    static GLuint dockVertexBuffer() { return classState().dockMesh.vertexBuffer.get(); }
    static GLuint dockIndexBuffer() { return classState().dockMesh.indexBuffer.get(); }
    // Where an item at a slot of the dock ring stands and how it is turned.
    static glm::mat4 modelMatrixAtAngle(float angle, float extraHeight);

    // ---- Items ----
    DockItem();  // number 0 without run identifier
    // With kFillerNumber the identifier is dropped.
    static DockItem initWithDockItemNumber(int dockItemNumber, const std::string& runIdentifier);
    static DockItem filler() { return initWithDockItemNumber(kFillerNumber, {}); }
    // The item of a store entry, with its chain of pieces.
    static DockItem fromEntry(const DockEntry& entry);
    static std::vector<DockItem> itemsFromEntries(const std::vector<DockEntry>& entries);

    DockItem(DockItem&&) = default;
    DockItem& operator=(DockItem&&) = default;

    int dockItemNumber() const { return _dockItemNumber; }
    bool isFiller() const { return _dockItemNumber == kFillerNumber; }
    const std::optional<std::string>& runIdentifier() const { return runIdentifier_; }
    bool dimmed() const { return !missing_.empty(); }
    const DockItem* auxiliaryDockItem() const { return auxiliaryDockItem_.get(); }
    void setAuxiliaryDockItem(std::unique_ptr<DockItem> item) {
        auxiliaryDockItem_ = std::move(item);
    }

    // Draws the item and its chain of pieces with the current camera; a filler draws nothing.
    void displayAtAngle(float angle, float extraHeight, bool isSelected) const;
    // Opens the app through the host when it is installed (with the entry's web address, if
    // any); a dimmed item shows the host why it opens nothing; fillers and pieces do nothing.
    void launch() const;

private:
    void drawObjectAtAngle(float angle, float extraHeight, bool isSelected, float alpha) const;

    int _dockItemNumber = 0;
    std::optional<std::string> runIdentifier_;
    std::string address_;
    std::string missing_;
    std::unique_ptr<DockItem> auxiliaryDockItem_;
};

}  // namespace lumora
