#pragma once
// The dock chooser: the eight dock shortcuts' own models in two columns of four, each with its
// caption and a check box, and "OK". Ticks change the chooser's copy (catalogue/DockChoice);
// "OK" writes dock.plist and answers true, upon which the controller closes the chooser and
// rebuilds the dock.
#include <array>
#include <utility>

#include "catalogue/DockChoice.h"
#include "menus/Menu.h"
#include "platform/GLObjects.h"
#include "render/MeshTable.h"

namespace lumora {

class ProgramInfo;

class DockMenu : public Menu {
public:
    static constexpr int kOKBox = 1;
    static constexpr int kOptionCount = 8;

    // Class-level state: the programs, the dock's own mesh (owned by DockItem) and the
    // check-box meshes.
    struct ClassState {
        const ProgramInfo* menuProgram = nullptr;
        const ProgramInfo* dockProgram = nullptr;
        const GLMesh* dockMesh = nullptr;
        GLMesh checkMesh;
        void reset() { *this = ClassState{}; }
    };
    static ClassState& classState();
    static void setProgramInfosWithMenuProgramInfo(const ProgramInfo* menuProgram,
                                                   const ProgramInfo* dockProgram);
    static void setDockVertices(const GLMesh* dockMesh);
    // Uploads the dock_menu table (tick, box, box while touched) once; needs the menu program.
    static void initDockMenuCheckVertices();
    static void deleteDockMenuCheckVertices();
    // One check box of the dock_menu table at (x, y) of the landscape screen (normalised), as
    // the chooser draws it; the region menu's unit boxes are drawn the same way.
    static void displayCheckBox(float x, float y, bool isChecked, bool isHighlighted, float alpha);

    // The option's dock.plist key and its dock mesh object, in chooser order.
    struct Option {
        const char* key;
        int dockObject;
    };
    static const std::array<Option, kOptionCount>& options();

    explicit DockMenu(const PlistDict& dockDictionary);

    void display() override;
    // Points in landscape screen points (x 0 ... 480 or 568, y 0 at the top ... 320).
    void beganTapAtLocation(float x, float y);
    // True when "OK" closes the chooser: dock.plist was written, or it could not be written
    // again after the message line said so (the choice then lasts for this run only).
    bool endedTap();
    // Whether the last "OK" wrote dock.plist.
    bool saved() const { return saved_; }
    // A write failed and the message line says so: the chooser may close unsaved.
    bool saveFailed() const { return saveFailed_; }
    // The middle of "OK", where the keyboard's Return presses it.
    static std::pair<float, float> okCentre();
    void panning();
    void highlightButton(int box) { setBoxKind(box, 0); }
    void unhighlightButton(int box) { setBoxKind(box, 1); }

    const DockChoice& choice() const { return choice_; }
    bool isTouchingOKButton() const { return _isTouchingOKButton; }
    bool isTouchingOption(int option) const { return _isTouchingOption[size_t(option)]; }

private:
    void displayDockMenuOptionWithCheck(int option);
    void displayMiniDockItem(int dockObject, float x, float y) const;
    void displayCheckAtLocation(float x, float y, bool isChecked, bool isHighlighted) const;

    DockChoice choice_;
    bool saved_ = false;
    bool saveFailed_ = false;
    bool _isTouchingOKButton = false;
    std::array<bool, kOptionCount> _isTouchingOption{};
};

}  // namespace lumora
