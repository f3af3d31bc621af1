#pragma once
// What scripts do to the device besides touching the screen: launch apps, change what the
// status bar shows, install, remove and download apps on a device image, and tell whether an
// app is installed.
#include <optional>
#include <string>

#include "host/DeviceHost.h"
#include "host/Host.h"

namespace lumora {

class ScriptDevice {
public:
    virtual ~ScriptDevice() = default;

    // False when no installed app has that identifier.
    virtual bool launch(const std::string& identifier) = 0;
    virtual bool isInstalled(const std::string& identifier) const = 0;
    virtual void setWifi(bool on, std::optional<int> bars, std::optional<std::string> network) = 0;
    virtual void setAirplaneMode(bool on) = 0;
    virtual void setBattery(int percentage, std::optional<BatteryState> state) = 0;
    virtual void setBrightness(float brightness) = 0;
    virtual void setRingerVolume(float volume) = 0;

    // The operations below change a device image; without one they must not be called.
    virtual bool hasDeviceImage() const = 0;
    virtual bool install(const StoreAppSpec& app) = 0;
    // Asks to remove the app; false when no installed app has that identifier.
    virtual bool uninstall(const std::string& identifier) = 0;
    // Answers the removal question; false when none is waiting for an answer.
    virtual bool confirmUninstall(bool yes) = 0;
    virtual void setDownloadProgress(const std::string& identifier, float fraction) = 0;
};

// The device of a running shell: the host, and the device image when there is one.
class HostScriptDevice : public ScriptDevice {
public:
    HostScriptDevice(Host& host, DeviceHost* deviceImage) : host_(host), image_(deviceImage) {}

    bool launch(const std::string& identifier) override;
    bool isInstalled(const std::string& identifier) const override;
    void setWifi(bool on, std::optional<int> bars, std::optional<std::string> network) override;
    void setAirplaneMode(bool on) override;
    void setBattery(int percentage, std::optional<BatteryState> state) override;
    void setBrightness(float brightness) override;
    void setRingerVolume(float volume) override;

    bool hasDeviceImage() const override { return image_ != nullptr; }
    bool install(const StoreAppSpec& app) override;
    bool uninstall(const std::string& identifier) override;
    bool confirmUninstall(bool yes) override;
    void setDownloadProgress(const std::string& identifier, float fraction) override;

private:
    template <typename Change>
    void changeState(Change change) {
        DeviceState state = host_.deviceState();
        change(state);
        host_.setDeviceState(state);
    }

    Host& host_;
    DeviceHost* image_;
};

}  // namespace lumora
