#pragma once
// The info bar: a strip fixed to one corner of the screen with the battery (fill coloured by
// its charge, a bolt while charging, the per cent), the Wi-Fi bars or the airplane, the
// ringer volume and brightness levels, and the settings button (and, in the 7 generation, the
// magnifying glass). There is one, `sharedInfoBar`; its readings come from the host.
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "base/PropertyList.h"
#include "overlaymodel/InfoBarModel.h"
#include "render/MeshTable.h"

namespace lumora {

class Host;
class ProgramInfo;

class InfoBar {
public:
    struct ClassState {
        const ProgramInfo* infoBarProgram = nullptr;
        glm::mat4 projectionMatrix{1.0f};
        GLMesh infoBarMesh;  // the whole info_bar table
        Host* host = nullptr;
        bool tallScreen = true;
        std::unique_ptr<InfoBar> sharedInfoBar;

        void reset() { *this = ClassState{}; }
    };
    static ClassState& classState();

    // The one info bar, made on first use from the host's readings.
    static InfoBar& sharedInfoBar();
    static void setProgramInfosWithInfoBarProgramInfo(const ProgramInfo* infoBarProgram);
    static void setProjectionMatrix(const glm::mat4& projectionMatrix);
    // The host the readings come from and the screen; the shared instance is made again.
    static void setHost(Host* host, bool tallScreen);
    static void initInfoBarVertices();
    static void cleanupInfoBarVertices();
    // The magnifying glass exists in the 7 generation only.
    static bool hasMagnifyingGlass();
    // Only the 7 generation hears of a brightness set outside the home scene (adjustBrightnessTo).
    static bool hearsBrightnessFromOutside();

    InfoBar();

    void updateSinceLastUpdate(float dt);
    // Re-reads every reading (the host said something changed, or the scene came back).
    void lumoraReturnUpdate();
    void updateBrightness();
    void adjustBrightnessTo(float level);
    void updateWifiBarCount(int bars);
    void determineBatteryLevel();

    void startedTouchingAtLocation(float x, float y);
    // True when the settings button was tapped: the scene opens the settings menu.
    bool endedTouch();
    void pannedAtLocation(float, float) { model_.cancelTouch(); }
    void endedPan() { model_.cancelTouch(); }
    void cancelTouch() { model_.cancelTouch(); }
    // What the magnifying glass opens; with none it does nothing.
    void setSearchReveal(std::function<void()> reveal) { searchReveal_ = std::move(reveal); }

    void display() const;

    const InfoBarModel& model() const { return model_; }
    // brightnessLevel, volumeLevel, batteryLevel, batteryColor, batteryState, numWifiBars,
    // the touch flags and which readings are unknown.
    void writeState(PlistDict& state) const;

private:
    void displayInfoBarContents() const;
    void displayTextLabels() const;
    void drawOnScreen(int object, glm::vec2 shift, const glm::vec3& scale, float alpha,
                      const glm::vec3& offset = glm::vec3(0.0f)) const;
    void drawInScene(int object, const glm::vec3& position, const glm::vec3& scale) const;
    void revealSearch();

    InfoBarModel model_;
    std::function<void()> searchReveal_;
    glm::mat4 extraTranslateXMatrix_{1.0f};
};

}  // namespace lumora
