#pragma once
// The settings tab: the brightness dial, the Airplane and Location check boxes and, while the
// tab is expanded, the machine's IP address and the storage bar (music, photos and videos,
// apps, other, free) measured on a background thread. Every setting is read from and written
// to the host; the dial, the boxes and the press on the bar are the GL-free SettingsTabModel.
#include <atomic>
#include <glm/glm.hpp>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "render/MeshTable.h"
#include "tabmodel/SettingsTabModel.h"
#include "tabmodel/StorageMeasure.h"
#include "tabs/Tab.h"

namespace lumora {

class Host;
class ProgramInfo;

class TabSettings : public Tab {
public:
    struct ClassState {
        const ProgramInfo* tabExtrasProgram = nullptr;
        glm::mat4 projectionMatrix{1.0f};
        GLMesh settingsMesh;  // the whole tab_settings table
        GLMesh dialFan;       // 66 vertices, drawn as a triangle fan
        Host* host = nullptr;

        void reset() { *this = ClassState{}; }
    };
    static ClassState& classState();
    static void setProgramInfosWithTabExtrasProgramInfo(const ProgramInfo* tabExtrasProgram);
    static void setProjectionMatrix(const glm::mat4& projectionMatrix);
    static void setHost(Host* host) { classState().host = host; }
    // The dial fan: the centre, then 65 points of the unit circle clockwise from the top.
    static std::vector<float> generateVertices();
    static void initSettingsVertices();
    static void cleanupSettingsVertices();
    static constexpr int kFanVertices = 66;

    TabSettings(float x, float y, float z);
    ~TabSettings() override;

    void updateContents(float dt) override;
    // The model's own changes, the IP lookup's retry, and while the storage walk or an IP
    // lookup runs on its thread, a look at their results every tenth of a second.
    double secondsUntilContentsChange() const override;
    void expansionStarted() override { requestUpdateIPAddress(); }
    bool takesTouches() const override { return true; }
    void startedTouchingAtLocation(float x, float y) override;
    void pannedWithOffset(float offsetX, float offsetY, float x, float y) override;
    void endedPanWithVel(float, float) override;
    void endedTouch() override;
    void cancelTouch() override { model_.cancelTouch(); }
    void describeContents(PlistDict& entry) const override;

    // The home scene came back: the dial and the boxes are read again.
    void lumoraReturnUpdate();
    // The dial shows a brightness set outside the tab, unless the user is turning it.
    void adjustBrightnessTo(float level);
    void requestUpdateIPAddress();

    void displayTabContents(float transparency) const override;

    const SettingsTabModel& model() const { return model_; }
    bool determiningStorageQuantities() const { return storage_ ? storage_->determining() : false; }
    // The storage measurement's totals so far (all 0 without a host that has storage).
    StorageQuantities storageQuantities() const;
    std::string ipAddress() const;
    // Waits for the running address lookup and storage measurement (tests).
    void waitForBackgroundWork();

private:
    void readDeviceSettings();
    void applyTouchEnd(const SettingsTabModel::TouchEnd& end);
    void setBrightness(bool save);
    void startStorageMeasurement();
    void determineIPAddress();
    SettingsTabModel::Offset touchOffset() const;

    // Drawing (TabSettingsDraw.cpp).
    glm::vec3 base() const;
    void drawObject(int object, const glm::mat4& model, float alpha) const;
    void drawFan(int indexCount, const glm::mat4& model, float alpha) const;
    void displayBrightnessDialWithAlpha(float alpha) const;
    void displayOnOffSwitches(float alpha) const;
    void displayStorageBar(float alpha, const StorageQuantities& storage) const;
    void displayTextLabels(float alpha, const StorageQuantities& storage) const;
    void displayStorageRefreshCover(float alpha) const;
    void text(const std::string& text, glm::vec2 at, float size, float alpha,
              int justification) const;

    SettingsTabModel model_;
    std::unique_ptr<StorageMeasure> storage_;
    mutable std::mutex lock_;  // the IP lookup's results
    std::string _ipAddress;
    bool _isCurrentlyUpdatingIPAddress = false;
    bool ipRequestPending_ = false;
    float ipRetryCountdown_ = -1;  // seconds to the next lookup while Wi-Fi is on
    std::atomic<bool> ipLookupDone_{false};
    std::thread ipThread_;
};

}  // namespace lumora
