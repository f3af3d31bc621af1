// Tab's class operations: the strip as a whole, driven by the scene controller.
#include <glm/gtc/matrix_transform.hpp>

#include "platform/GL.h"
#include "render/ProgramInfo.h"
#include "tabs/PlaceholderTabs.h"
#include "tabs/Tab.h"
#include "tabs/TabCalendar.h"
#include "tabs/TabSettings.h"
#include "tabs/TabWeather.h"

namespace lumora {

// The local static is built on first use, so the setters below may run in any order before the
// first draw. The slabs of all tabs share this one program, projection and mesh.
Tab::ClassState& Tab::classState() {
    static ClassState state;
    return state;
}

void Tab::setLumoraViewController(TabStripScene* controller) {
    strip().setScene(controller);
}

void Tab::setTallScreen(bool tallScreen) {
    strip().setTallScreen(tallScreen);
}

// The slab program stays with this class while the other goes on to TabWeather. The pointer is
// kept and read again at each draw, so the ProgramInfo has to live as long as tabs are drawn.
void Tab::setProgramInfosWithTabProgramInfo(const ProgramInfo* tabProgram,
                                            const ProgramInfo* boxTextureProgram) {
    classState().tabProgram = tabProgram;
    TabWeather::setProgramInfosWithBoxTextureProgramInfo(boxTextureProgram);
}

// The matrix is handed on class by class. Leaving one out would let a tab's contents be projected
// differently from the slab they lie on.
void Tab::setProjectionMatrix(const glm::mat4& projectionMatrix) {
    classState().projectionMatrix = projectionMatrix;
    TabWeather::setProjectionMatrix(projectionMatrix);
    TabCalendar::setProjectionMatrix(projectionMatrix);
    TabSettings::setProjectionMatrix(projectionMatrix);
}

void Tab::initTabVertices() {
    // Records of 8 floats: position, normal and two floats that no program reads.
    constexpr int kFloatBytes = sizeof(float);
    classState().tabMesh = MeshTable::uploadWholeTable(
        meshes::tabMeshTable, {{attributeLocation(AttributeSlot::TabPosition), 3, 0},
                               {attributeLocation(AttributeSlot::TabNormal), 3, 3 * kFloatBytes}});
}

void Tab::cleanupTabVertices() {
    MeshTable::deleteMesh(classState().tabMesh);
}

// A kind that no case names gives a null pointer. The drawing loop dereferences each entry of the
// strip, so a new TabKind needs its case here.
std::unique_ptr<StripTab> Tab::makeTab(TabKind kind, float x, float y, float z) {
    switch (kind) {
        case TabKind::Weather:
            return std::make_unique<TabWeather>(x, y, z);
        case TabKind::Calendar:
            return std::make_unique<TabCalendar>(x, y, z);
        case TabKind::Facebook:
            return std::make_unique<TabFacebook>(x, y, z);
        case TabKind::Settings:
            return std::make_unique<TabSettings>(x, y, z);
    }
    return nullptr;
}

void Tab::readTabInfoFromPList(const std::string& path) {
    // The namespace has to be spelled out: inside this method the plain name would find Tab's own
    // readTabInfoFromPList, which returns nothing.
    strip().build(lumora::readTabInfoFromPList(path), &Tab::makeTab);
}

void Tab::removeAllTabs() {
    strip().clear();
}

void Tab::updateAllTabsSinceLastUpdate(float dt) {
    strip().updateAllTabsSinceLastUpdate(dt);
}

// Back to front; the front tab adds its arrow and contents. During a resort the arriving tab
// is drawn once more on top, its arrow and contents fading in as the old front's fade out.
void Tab::displayAllTabs() {
    const TabStripModel& model = strip();
    if (!classState().tabProgram || !classState().tabMesh.uploaded()) return;
    const auto& tabs = model.allTabs();
    // An index of -1 matches no tab, so outside a resort each slab is drawn with a factor of 1.
    const int touched = model.resortingTabs() ? model.touchedTabIndex() : -1;
    const float fading = model.resortTransparency();
    // Depth testing is off while slabs are drawn, so the drawing order alone decides what covers
    // what, and index 0 has to come last. With no tabs the loop starts at -1 and does not run.
    for (int i = int(tabs.size()) - 1; i >= 0; --i) {
        // The cast is unchecked. It holds because makeTab, the factory given to the strip, creates
        // the tabs.
        const auto& tab = static_cast<const Tab&>(*tabs[size_t(i)]);
        tab.displayWithRescaledTransparency(i == touched ? fading : 1.0f);
        if (i != 0) continue;
        tab.displayArrow(fading);
        tab.displayTabContents(fading);
    }
    // Covers both the case without a resort and an index past the end of the strip.
    if (touched < 0 || touched >= int(tabs.size())) return;
    const auto& arriving = static_cast<const Tab&>(*tabs[size_t(touched)]);
    // The two factors add up to 1. With fading at 0.3 the arriving slab was drawn in its own turn
    // at 0.3 and now again on top at 0.7, while the front's arrow and contents stand at 0.3 and
    // the arriving ones at 0.7.
    arriving.displayWithRescaledTransparency(1.0f - fading);
    arriving.displayArrow(1.0f - fading);
    arriving.displayTabContents(1.0f - fading);
}

void Tab::stripStartedTouchingAtLocation(float x, float y) {
    strip().startedTouchingAtLocation(x, y);
}

void Tab::stripPannedWithOffset(float offsetX, float offsetY, float x, float y) {
    strip().pannedWithOffset(offsetX, offsetY, x, y);
}

void Tab::stripEndedPanWithVel(float velocityX, float velocityY) {
    strip().endedPanWithVel(velocityX, velocityY);
}

void Tab::stripEndedTouch() {
    strip().endedTouch();
}

void Tab::stripCancelTouch() {
    strip().cancelTouch();
}

void Tab::contractFrontTab() {
    strip().contractFrontTab();
}

void Tab::lumoraReturnUpdate() {
    for (const auto& tab : strip().allTabs()) {
        if (auto* settings = dynamic_cast<TabSettings*>(tab.get())) settings->lumoraReturnUpdate();
    }
}

void Tab::reloadRegionPlistForWeatherTabs() {
    for (const auto& tab : strip().allTabs()) {
        if (auto* weather = dynamic_cast<TabWeather*>(tab.get())) {
            weather->reloadRegionInfoFromPlist();
        }
    }
}

// Cheap to call repeatedly: a settings tab whose lookup is still running only notes the request
// and repeats the lookup later.
void Tab::ipAddressUpdate() {
    for (const auto& tab : strip().allTabs()) {
        if (auto* settings = dynamic_cast<TabSettings*>(tab.get()))
            settings->requestUpdateIPAddress();
    }
}

void Tab::regainWifiUpdate() {
    for (const auto& tab : strip().allTabs()) {
        auto* weather = dynamic_cast<TabWeather*>(tab.get());
        // Feeds that already hold valid data keep their time to live.
        if (weather && !weather->feed().hasValidData()) weather->feed().setTimeToLive(0);
    }
}

// A settings tab ignores the level while its model has brightnessChanged set.
void Tab::adjustBrightnessTo(float level) {
    for (const auto& tab : strip().allTabs()) {
        if (auto* settings = dynamic_cast<TabSettings*>(tab.get()))
            settings->adjustBrightnessTo(level);
    }
}

glm::mat4 Tab::stripOffset(float shiftY) {
    return glm::translate(glm::mat4(1.0f),
                          glm::vec3(frontTabPosY(), -frontTabPosX() - shiftY, 0.0f));
}

}  // namespace lumora
