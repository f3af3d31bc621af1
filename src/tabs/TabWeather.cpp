// The weather tab's class operations (region, logo, quad, program) and its data.
#include "tabs/TabWeather.h"

#include <utility>

#include "base/Log.h"
#include "base/Paths.h"
#include "base/Png.h"
#include "base/WallClock.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"
#include "text/TextLabel.h"
#include "weathermodel/ConditionCodes.h"
#include "weathermodel/PlaceLine.h"
#include "weathermodel/RegionFile.h"

namespace lumora {
namespace {

constexpr int kFloatBytes = sizeof(float);
// Has to equal the constant of the same name in TabWeatherDraw.cpp. Both are used to measure the
// place line, and with different values the described line could differ from the drawn one.
constexpr float kPlaceLineSize = 3.4f;

// A missing value leaves its key out of the entry altogether, so a reader can tell it from an
// empty text.
void putOptional(PlistDict& entry, const char* key, const std::optional<std::string>& value) {
    if (value) entry[key] = *value;
}

}  // namespace

// Built on the first call, so it does not depend on the order in which other statics are
// initialised.
TabWeather::ClassState& TabWeather::classState() {
    static ClassState state;
    return state;
}

// Falls back in steps: the file, then the file again after the defaults were written, then the
// defaults in memory if that read fails as well. regionInfo is therefore set even when the file
// cannot be written.
void TabWeather::loadRegionInfoFromPlist() {
    const std::string path = Paths::dataPath(region::kFileName);
    std::optional<PlistDict> region = readRegionFile(path);
    if (!region) {
        createDefaultRegionPlist();
        region = readRegionFile(path);
    }
    classState().regionInfo = region.value_or(defaultRegion());
}

void TabWeather::createDefaultRegionPlist() {
    (void)writeRegionFile(Paths::dataPath(region::kFileName), defaultRegion());
    // Starts after the defaults are written, so that an answer from the lookup replaces them and
    // is not itself overwritten.
    determineLocationForFirstRun();
}

void TabWeather::setPositionSource(std::function<std::optional<GeoPosition>()> source) {
    classState().positionSource = std::move(source);
}

void TabWeather::determineLocationForFirstRun() {
    ClassState& state = classState();
    // Calling an empty std::function throws, so a source that was not set is treated like an
    // unknown position.
    const std::optional<GeoPosition> position =
        state.positionSource ? state.positionSource() : std::nullopt;
    if (!position) {
        log("Error determining current location");
        return;
    }
    // Stored in the class state before processLocation runs, so
    // stopDeterminingLocationForFirstRun() can reach the lookup while it is under way. The
    // assignment also destroys an earlier lookup, if there is one.
    state.firstRun = std::make_unique<FirstRunLocation>(
        &TabWeather::makeProvider, Paths::dataPath(region::kFileName),
        [] { Tab::reloadRegionPlistForWeatherTabs(); });
    state.firstRun->processLocation(position->latitude, position->longitude,
                                    position->horizontalAccuracy);
}

void TabWeather::stopDeterminingLocationForFirstRun() {
    if (classState().firstRun) classState().firstRun->stop();
}

std::optional<std::string> TabWeather::weatherUrl() {
    return forecastUrlFor(WeatherEndpoints::fromSettings(), classState().regionInfo);
}

std::unique_ptr<WeatherProvider> TabWeather::makeProvider() {
    return makeWeatherProvider(WeatherEndpoints::fromSettings(), classState().forecastCache);
}

// Needs a current GL context. The caller owns the returned name and has to delete it or hand it to
// a GLTexture.
GLuint TabWeather::setupTexture(const std::string& name) {
    const std::string path = Paths::resourcePath(name + ".png");
    std::optional<Image> image = readPng(path);
    if (!image) {
        log("Failed to load image %s", path.c_str());
        return 0;
    }
    // Shared by all callers, as it is a static. It is taken after the picture has been read and
    // decoded, so that slow work does not hold up another thread.
    static std::mutex classLock;
    std::lock_guard<std::mutex> guard(classLock);
    return createTexture(std::move(*image), {GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, true});
}

std::string TabWeather::logoName() {
    return weatherLogoName(WeatherEndpoints::fromSettings().kind);
}

void TabWeather::initStatics() {
    // A logo that cannot be read leaves texture 0 here, which displaySymbol skips, so the tab
    // still draws without it.
    classState().logoTexture = GLTexture(setupTexture(logoName()));
}

// Drops a pending first-run lookup as well as the logo, so neither outlives the class's clean-up.
void TabWeather::cleanupStatics() {
    classState().logoTexture.reset();
    classState().firstRun.reset();
}

// The unit square from (0, 0) to (1, 1), facing +z. The texture's v runs against y (v is 1 at y
// 0), so the first row of a picture lands at the top edge.
void TabWeather::initBoxTextureVertices() {
    // Position, normal, texture coordinate; drawn as a strip of 4.
    static const float kQuad[] = {0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1,
                                  0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0};
    static const uint32_t kIndices[] = {0, 1, 2, 3};
    // A vertex is 8 floats, 32 bytes with 4-byte floats: the position at byte 0, the normal at 12
    // and the texture coordinate at 24. The attribute locations must be known by now.
    classState().boxTextureQuad = uploadIndexedMesh(
        kQuad, kIndices,
        {{attributeLocation(AttributeSlot::BoxTexturePosition), 3, 0},
         {attributeLocation(AttributeSlot::BoxTextureNormal), 3, 3 * kFloatBytes},
         {attributeLocation(AttributeSlot::BoxTextureTexCoordIn), 2, 6 * kFloatBytes}},
        8 * kFloatBytes);
}

void TabWeather::cleanupBoxTextureVertices() {
    MeshTable::deleteMesh(classState().boxTextureQuad);
}

void TabWeather::setProgramInfosWithBoxTextureProgramInfo(const ProgramInfo* boxTextureProgram) {
    classState().boxTextureProgram = boxTextureProgram;
}

void TabWeather::setProjectionMatrix(const glm::mat4& projectionMatrix) {
    classState().projectionMatrix = projectionMatrix;
}

// cycle_ is built from *provider_, so provider_ must stay declared before it in the class. The
// region should be loaded before a tab is made, because the first reload takes its address from
// it.
TabWeather::TabWeather(float x, float y, float z)
    : Tab(TabKind::Weather, x, y, z),
      provider_(makeProvider()),
      cycle_(*provider_, &WallClock::now) {
    cycle_.reload(provider_->forecastUrl(classState().regionInfo));
}

TabWeather::~TabWeather() = default;

// Reads the file into the region shared by the class, but reloads the forecast of this tab alone.
// The provider chosen at construction stays.
void TabWeather::reloadRegionInfoFromPlist() {
    loadRegionInfoFromPlist();
    cycle_.reload(provider_->forecastUrl(classState().regionInfo));
}

void TabWeather::describeContents(PlistDict& entry) const {
    const WeatherReport& r = cycle_.report();
    entry["_temperature"] = r.temperature;
    entry["_temperatureUnit"] = r.temperatureUnit;
    entry["_conditionCode"] = r.conditionCode;
    const ConditionLook look = conditionLook(r.conditionCode);
    entry["_conditionTextLine1"] = look.line1;
    // line2 is null for a condition that fits on one line, and a null pointer must not be turned
    // into a string.
    if (look.line2) entry["_conditionTextLine2"] = look.line2;
    entry["_humidity"] = r.humidity;
    entry["_windChill"] = r.windChill;
    entry["_sunriseTime"] = r.sunriseTime;
    entry["_sunsetTime"] = r.sunsetTime;
    entry["_todayHiTemperature"] = r.todayHiTemperature;
    entry["_todayLoTemperature"] = r.todayLoTemperature;
    entry["_tomorrowHiTemperature"] = r.tomorrowHiTemperature;
    entry["_tomorrowLoTemperature"] = r.tomorrowLoTemperature;
    entry["_tomorrowConditionCode"] = r.tomorrowConditionCode;
    entry["_tomorrowConditionTextLine1"] = conditionLook(r.tomorrowConditionCode).line1;
    entry["_city"] = r.city;
    putOptional(entry, "_region", r.region);
    putOptional(entry, "_publicationDay", r.publicationDay);
    // Worked out from the report and not taken from totalLocation_, which is filled during drawing
    // and would be empty or out of date for a tab that has not been drawn since.
    entry["_totalLocation"] = placeLine(r.city, r.region, [](const std::string& text) {
        return TextLabel::textLength(text, kPlaceLineSize);
    });
    entry["_hasValidData"] = r.hasValidData;
    entry["_timeToLive"] = static_cast<double>(cycle_.timeToLive());
    entry["_displayMode"] = cycle_.display().displayMode();
    putOptional(entry, "_weatherUrl", cycle_.weatherUrl());
    entry["regionInfo"] = classState().regionInfo;
}

}  // namespace lumora
