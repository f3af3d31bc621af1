#pragma once
// The running-apps overlay: a darkened box over the scene with the host's running apps in a
// scrollable row, each with its name and when it started and was last minimised. Tapping an icon
// switches to the app; tapping its close badge ends it. The row's logic is SleepingAppsRow; this
// class holds the pictures, draws, and asks the host to switch or end.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "base/PropertyList.h"
#include "menus/MenuLayer.h"
#include "overlaymodel/SleepingAppsRow.h"
#include "platform/GLObjects.h"
#include "render/MeshTable.h"

namespace lumora {

class Host;
class ProgramInfo;
class TextLabel;

class SleepingAppsOverlay : public MenuLayer {
public:
    struct ClassState {
        const ProgramInfo* menuProgram = nullptr;
        const ProgramInfo* iconProgram = nullptr;
        const glm::mat4* projection = nullptr;  // the controller's camera, read when drawn
        float viewWidth = 0;                    // the scene view in portrait points
        float viewHeight = 0;
        Host* host = nullptr;
        GLMesh background;  // the darkened box
        GLMesh iconFrame;   // icon mesh objects 0, 1 and 2
        GLMesh iconFace;
        GLMesh closeBadge;
        bool killingApp = false;
        GLuint defaultIconTexture = 0;  // the ring's picture for an app without one (not owned)

        void reset() { *this = ClassState{}; }
    };
    static ClassState& classState();

    static void setProgramInfosWithMenuProgramInfo(const ProgramInfo* menu,
                                                   const ProgramInfo* icon);
    static void setPtrToProjectionMatrix(const glm::mat4* projection);
    static void setView(float widthPoints, float heightPoints);
    static void setHost(Host* host);
    static void setDefaultIconTexture(GLuint texture) { classState().defaultIconTexture = texture; }
    static void setupVertices();
    static void cleanupVertices();
    // True while the overlay asks the host to end an app.
    static bool isKillingApp() { return classState().killingApp; }

    // Reads the host's running apps, most recent first, with their times from sleepingApps.plist.
    explicit SleepingAppsOverlay(const std::string& sleepingAppsPath);
    ~SleepingAppsOverlay() override;
    SleepingAppsOverlay(const SleepingAppsOverlay&) = delete;
    SleepingAppsOverlay& operator=(const SleepingAppsOverlay&) = delete;

    void updateSinceLastUpdate(float dt) override;
    // Whether the next update moves the row (its fades are the controller's).
    bool moves() const { return row_.moves(); }
    void display() override;

    void startedTouchingAtLocation(float x, float y);
    void pannedWithOffsetX(float dx, float dy);
    void endedPanWithVelX(float vx, float vy);
    // True when an app is being switched to: the controller fades the overlay out.
    bool endedTouch();

    // The keyboard's: Left and Right choose the app in the centre, Return switches to it (true,
    // as endedTouch), Delete ends it.
    void centreNeighbour(int direction) { row_.centreNeighbour(direction); }
    bool switchToCentre() { return act(row_.switchToCentre()); }
    void endCentre() { act(row_.endCentre()); }

    const SleepingAppsRow& row() const { return row_; }
    // The overlay's fields and records, with their names.
    void writeState(PlistDict& state) const;

private:
    struct Look {
        GLTexture texture;
        std::unique_ptr<TextLabel> label;
    };

    static RowCamera camera();
    void loadLook(const SleepingAppInfo& app);
    void killApp(const std::string& bundleIdentifier);
    // Switches to or ends the app a touch or a key asked for; true when switching.
    bool act(const SleepingAppsRow::TouchAnswer& answer);
    void displayBackground() const;
    void displaySleepingApp(const SleepingAppInfo& app, const SleepingAppsRow::DrawnRecord& at,
                            float opacity) const;
    void displayIcon(const SleepingAppInfo& app, const glm::mat4& model, float opacity,
                     bool pressed, bool badgePressed) const;
    void displayTexts(const SleepingAppInfo& app, const RowPlacement& place, float opacity) const;

    SleepingAppsRow row_;
    std::map<std::string, Look> looks_;  // by bundle identifier
};

}  // namespace lumora
