#pragma once
// The weather tab: the current temperature, condition and today's high and low on the front;
// expanded, also the place, sunrise/sunset alternating with humidity/wind chill, tomorrow's
// forecast and the provider's logo. The data and its refresh cycle are the GL-free
// WeatherFeedCycle's; the region (region.plist) is class-level, shared by every weather tab.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "base/PropertyList.h"
#include "render/MeshTable.h"
#include "tabs/Tab.h"
#include "weathermodel/FirstRunLocation.h"
#include "weathermodel/ForecastCache.h"
#include "weathermodel/WeatherFeedCycle.h"
#include "weathermodel/WeatherProvider.h"

namespace lumora {

class ProgramInfo;
class TextLabel;

// A condition's picture, loaded when the condition changes. A picture that cannot be read is
// tried (and logged) once per change of condition, not again on every frame.
class ConditionSymbol {
public:
    // The picture named (without ".png"); nullptr shows none.
    void show(const char* name);
    GLuint texture() const { return texture_.get(); }

private:
    std::optional<std::string> name_;  // what was last asked for; nothing before the first ask
    GLTexture texture_;
};

class TabWeather : public Tab {
public:
    struct ClassState {
        const ProgramInfo* boxTextureProgram = nullptr;
        glm::mat4 projectionMatrix{1.0f};
        GLMesh boxTextureQuad;
        GLTexture logoTexture;
        PlistDict regionInfo;  // region.plist as last read
        // Where the device is (the host's location); none when it does not know.
        std::function<std::optional<GeoPosition>()> positionSource;
        std::unique_ptr<FirstRunLocation> firstRun;
        // The keyless service's forecasts, shared by every weather tab (its rate limit).
        std::shared_ptr<ForecastCache> forecastCache = std::make_shared<ForecastCache>();

        void reset() { *this = ClassState{}; }
    };
    static ClassState& classState();

    // Reads region.plist, writing the defaults first when it cannot be read (then the first-run
    // location lookup, which the scene starts, fills it).
    static void loadRegionInfoFromPlist();
    // Writes the defaults, then starts the first-run location lookup.
    static void createDefaultRegionPlist();
    static void setPositionSource(std::function<std::optional<GeoPosition>()> source);
    // Looks the device's position up and writes region.plist from the answer (then the weather
    // tabs reload); with no position known, the defaults stay.
    static void determineLocationForFirstRun();
    // Drops a first-run lookup still under way.
    static void stopDeterminingLocationForFirstRun();
    static const PlistDict& regionInfoPlistDictionary() { return classState().regionInfo; }
    static void initStatics();  // the provider's logo (of the provider chosen at start)
    static void cleanupStatics();
    static void initBoxTextureVertices();
    static void cleanupBoxTextureVertices();
    static void setProgramInfosWithBoxTextureProgramInfo(const ProgramInfo* boxTextureProgram);
    static void setProjectionMatrix(const glm::mat4& projectionMatrix);
    // "<resource dir>/<name>.png" as a texture; 0 (logged) when it cannot be read.
    static GLuint setupTexture(const std::string& name);
    // The picture of the weather provider the settings name, without ".png".
    static std::string logoName();
    // The forecast address for the class-level region; none while it names no place.
    static std::optional<std::string> weatherUrl();
    // The provider settings.plist chooses ("weatherProvider"), with its endpoints.
    static std::unique_ptr<WeatherProvider> makeProvider();

    TabWeather(float x, float y, float z);
    ~TabWeather() override;

    void reloadRegionInfoFromPlist();
    WeatherFeedCycle& feed() { return cycle_; }
    const WeatherFeedCycle& feed() const { return cycle_; }

    void updateContents(float dt) override { cycle_.update(dt); }
    // The alternating groups show only while the tab is expanded.
    double secondsUntilContentsChange() const override {
        return cycle_.secondsUntilChange(motion().expanded);
    }
    void describeContents(PlistDict& entry) const override;
    void displayTabContents(float transparency) const override;

private:
    // Symbols and the place line follow the report (made on the GL thread when drawn).
    void refreshVisuals() const;
    void displayText(float alpha) const;
    void displayExpandedText(float alpha) const;
    void displayAlternatingGroups() const;
    void displayTomorrow() const;
    void displayPlaceLine(float alpha) const;
    void displaySymbol(GLuint texture, float dx, float dy, float scale, float alpha) const;
    float text(const std::string& text, float dx, float dy, float size, float alpha,
               int justification) const;
    void conditionLines(int code, float dx, float size1, float alpha) const;

    std::unique_ptr<WeatherProvider> provider_;
    WeatherFeedCycle cycle_;
    mutable std::mutex visualsLock_;
    mutable ConditionSymbol weatherSymbol_;
    mutable ConditionSymbol weatherForecastSymbol_;
    mutable std::string totalLocation_;
    mutable std::unique_ptr<TextLabel> totalLocationTextLabel_;
};

}  // namespace lumora
