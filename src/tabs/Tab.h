#pragma once
// A pull-down tab: a rounded slab with its label, an arrow on the front tab that widens it into
// a panel, and a translucent window for the contents. As class operations, the tab strip as a
// whole: the tabs read from tabs.plist, the frame update and drawing, the touch state machine
// (the GL-free TabStripModel holds the logic) and the tab mesh.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "base/PropertyList.h"
#include "render/MeshTable.h"
#include "tabmodel/StripTab.h"
#include "tabmodel/TabStripModel.h"

namespace lumora {

class ProgramInfo;

class Tab : public StripTab {
public:
    // Shared by every tab; tests may reset it.
    struct ClassState {
        const ProgramInfo* tabProgram = nullptr;
        glm::mat4 projectionMatrix{1.0f};
        GLMesh tabMesh;  // the whole tab mesh table
        TabStripModel strip;

        void reset() { *this = ClassState{}; }
    };
    static ClassState& classState();
    static TabStripModel& strip() { return classState().strip; }

    // ---- Class operations: the strip ----
    static void setLumoraViewController(TabStripScene* controller);
    static void setTallScreen(bool tallScreen);
    static void setProgramInfosWithTabProgramInfo(const ProgramInfo* tabProgram,
                                                  const ProgramInfo* boxTextureProgram);
    // Keeps a copy and hands it to the tabs' contents.
    static void setProjectionMatrix(const glm::mat4& projectionMatrix);
    static void initTabVertices();
    static void cleanupTabVertices();
    // Builds the tabs from the file (written with the default first when missing).
    static void readTabInfoFromPList(const std::string& path);
    static std::unique_ptr<StripTab> makeTab(TabKind kind, float x, float y, float z);
    static void removeAllTabs();

    static void updateAllTabsSinceLastUpdate(float dt);
    static void displayAllTabs();

    // The strip's touch state machine (the class operations of the same names without
    // "strip"; the instance operations take the touches the strip forwards to the front tab).
    static void stripStartedTouchingAtLocation(float x, float y);
    static void stripPannedWithOffset(float offsetX, float offsetY, float x, float y);
    static void stripEndedPanWithVel(float velocityX, float velocityY);
    static void stripEndedTouch();
    static void stripCancelTouch();
    static void contractFrontTab();
    // The home scene came back to the front (the settings tabs refresh then).
    static void lumoraReturnUpdate();
    // The weather tabs read region.plist again and fetch anew.
    static void reloadRegionPlistForWeatherTabs();
    // Wi-Fi came back: weather tabs without valid data fetch at once.
    static void regainWifiUpdate();
    // The brightness (0 to 1) changed outside the home scene: every settings tab's dial follows.
    static void adjustBrightnessTo(float level);
    // The settings tabs look up the device's address again.
    static void ipAddressUpdate();

    static float frontTabPosX() { return strip().frontTabPosX(); }
    static float frontTabPosY() { return strip().frontTabPosY(); }
    static float longScreenTouchOffsetX() { return strip().longScreenTouchOffsetX(); }
    static float longScreenTouchOffsetY() { return strip().longScreenTouchOffsetY(); }
    // The strip offset D: a shift on the screen applied after the projection (`shiftY` moves it
    // further along the screen's long side).
    static glm::mat4 stripOffset(float shiftY = 0);

    static void writeState(PlistDict& state) { strip().writeState(state); }

    // ---- Instances ----
    Tab(TabKind kind, float x, float y, float z) : StripTab(kind, x, y, z) {}

    // The slab and the label; `transparency` scales the slab's opacity.
    void displayWithRescaledTransparency(float transparency) const;
    void displayLabel() const;
    void displayArrow(float transparency) const;
    // The base draws the window only.
    virtual void displayTabContents(float transparency) const;
    void displayTabWindow(float transparency) const;
    // Clips to the window (pushed out by 5%) while the tab grows or shrinks.
    void determineScissorRegion() const;

protected:
    // The top-left corner of the slab's centre face, 6 units in front of the camera.
    glm::vec3 anchor() const;
    float slabWidth() const;   // W
    float slabHeight() const;  // H
    glm::mat4 windowModel() const;
    bool growingOrShrinking() const { return motion().expanding || motion().contracting; }
    bool openOrOpening() const { return growingOrShrinking() || motion().expanded; }

private:
    void drawPiece(int object, const glm::mat4& model) const;
};

}  // namespace lumora
