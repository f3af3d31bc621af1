/*
 * Brings the class-level state of the drawing classes up and down as a table of paired load and
 * unload functions. SceneStartup walks the table on load, skips the steps not asked for or already
 * loaded, and records a pointer to each step it ran. Unloading pops that record from the back, so
 * what a step borrowed from an earlier one is given up before its owner goes. The steps share one
 * context, whose pointers the drawing classes keep rather than own. The table must follow the
 * enum's order, which is checked at compile time.
 */
#include "scene/SceneStartup.h"

#include <algorithm>
#include <iterator>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "host/Host.h"
#include "items/DockItem.h"
#include "items/IconOrNode.h"
#include "menus/AppsMenu.h"
#include "menus/DockMenu.h"
#include "menus/Menu.h"
#include "menus/MenuState.h"
#include "menus/SleepingAppsOverlay.h"
#include "overlays/InfoBar.h"
#include "overlays/StatusBarCover.h"
#include "overlays/TimeDisplay.h"
#include "platform/Platform.h"
#include "render/ScenePrograms.h"
#include "tabs/Tab.h"
#include "tabs/TabCalendar.h"
#include "tabs/TabSettings.h"
#include "tabs/TabWeather.h"
#include "text/TextLabel.h"
#include "text/TextLabelState.h"

namespace lumora {
namespace {

// Gives each drawing class the addresses of the programs it draws with. The classes get pointers
// into the ScenePrograms object, so that object has to stay where it is until takeBackPrograms has
// run.
void handOverPrograms(const SceneStartupContext& c) {
    const ScenePrograms* p = c.programs;
    // Without programs the step does nothing, yet it still counts as loaded, so takeBackPrograms
    // runs for it later.
    if (!p) return;
    IconOrNode::setProgramInfosWithNodeProgramInfo(&p->node, &p->icon, &p->textLabel);
    TextLabel::setProgramInfosWithTextLabelProgramInfo(&p->textLabel);
    DockItem::setProgramInfosWithDockProgramInfo(&p->dock);
    Menu::setProgramInfosWithMenuProgramInfo(&p->menu);
    Tab::setProgramInfosWithTabProgramInfo(&p->tab, &p->boxTexture);
    TabCalendar::setProgramInfosWithTabExtrasProgramInfo(&p->tabExtras);
    TabSettings::setProgramInfosWithTabExtrasProgramInfo(&p->tabExtras);
    TimeDisplay::setProgramInfosWithTimeDisplayProgramInfo(&p->timeDisplay);
    InfoBar::setProgramInfosWithInfoBarProgramInfo(&p->infoBar);
    StatusBarCover::setProgramInfosWithStatusBarCoverProgramInfo(&p->statusBarCover);
    SleepingAppsOverlay::setProgramInfosWithMenuProgramInfo(&p->menu, &p->icon);
}

// Clears the program pointers whatever the context holds. This is the last unload when every step
// was loaded, so the mesh and texture cleanups of the other steps come before it.
void takeBackPrograms(const SceneStartupContext&) {
    IconOrNode::setProgramInfosWithNodeProgramInfo(nullptr, nullptr, nullptr);
    TextLabel::setProgramInfosWithTextLabelProgramInfo(nullptr);
    DockItem::setProgramInfosWithDockProgramInfo(nullptr);
    Menu::setProgramInfosWithMenuProgramInfo(nullptr);
    Tab::setProgramInfosWithTabProgramInfo(nullptr, nullptr);
    TabCalendar::setProgramInfosWithTabExtrasProgramInfo(nullptr);
    TabSettings::setProgramInfosWithTabExtrasProgramInfo(nullptr);
    TimeDisplay::classState().reset();
    InfoBar::setProgramInfosWithInfoBarProgramInfo(nullptr);
    StatusBarCover::setProgramInfosWithStatusBarCoverProgramInfo(nullptr);
    SleepingAppsOverlay::setProgramInfosWithMenuProgramInfo(nullptr, nullptr);
}

void handOverHost(const SceneStartupContext& c) {
    // The only height treated as tall is exactly 568 points; 480, for example, gives false.
    const bool tall = c.viewHeight == 568;
    IconOrNode::setHost(c.host);
    IconOrNode::setTallScreen(tall);
    DockItem::setHost(c.host);
    DockItem::setTallScreen(tall);
    // The lambda keeps a copy of the host pointer and asks for the location at each call, so a
    // position that arrives after start-up is still found. A null host or an unknown location both
    // give no position.
    TabWeather::setPositionSource([host = c.host]() -> std::optional<GeoPosition> {
        std::optional<DeviceLocation> location = host ? host->deviceState().location : std::nullopt;
        if (!location) return std::nullopt;
        return GeoPosition{location->latitude, location->longitude, location->horizontalAccuracy};
    });
    InfoBar::setHost(c.host, tall);
    TabSettings::setHost(c.host);
    SleepingAppsOverlay::setHost(c.host);
}

// Only the pointer this start-up handed out is cleared; another scene's stays.
void takeBackHost(const SceneStartupContext& c) {
    // The stored host is compared first because a second scene may have set its own since;
    // clearing it blindly would cut that scene off from its host.
    if (IconOrNode::host() == c.host) IconOrNode::setHost(nullptr);
    if (DockItem::classState().host == c.host) DockItem::setHost(nullptr);
    TabWeather::setPositionSource(nullptr);
    if (InfoBar::classState().host == c.host) InfoBar::setHost(nullptr, true);
    if (TabSettings::classState().host == c.host) TabSettings::setHost(nullptr);
    if (SleepingAppsOverlay::classState().host == c.host) SleepingAppsOverlay::setHost(nullptr);
}

// The order matters: FreeType has to be initialised before a font can be loaded with it.
void loadText(const SceneStartupContext&) {
    TextLabel::initFreeType();
    TextLabel::loadFont("FreeSansBold");
    TextLabel::setupVertices();
}

void unloadText(const SceneStartupContext&) {
    TextLabel::cleanupVertices();
}

void loadMenus(const SceneStartupContext& c) {
    // The same height selects the plate image on the next line, so the menus' layout height and
    // their picture come from one value.
    Menu::setScreenHeight(c.viewHeight);
    Menu::setupVerticesAndTexture(Menu::plateImagePathForScreenHeight(c.viewHeight));
}

void unloadMenus(const SceneStartupContext&) {
    Menu::cleanupVerticesAndTexture();
}

void loadDock(const SceneStartupContext&) {
    DockItem::initDockVertices();
}

void unloadDock(const SceneStartupContext&) {
    DockItem::deleteDockVertices();
}

// Tries three sources in turn: the stored sheet, a sheet written anew over a damaged one, and one
// made in memory. A first run finds no file, writes it and reads it back, so the texture normally
// comes from the file. Each attempt counts as successful when the texture name is not 0, a name
// OpenGL does not give to a created texture.
void loadGlyphSheet(const SceneStartupContext& c) {
    if (!fileExists(c.glyphSheetPath)) TextLabel::outputFontToKTX(c.glyphSheetPath);
    TextLabel::readGlyphSheetFromKTX(c.glyphSheetPath);
    if (TextLabel::glyphSheetTexture() != 0) return;
    // A file that is still absent here means the write above failed, so a second write is not
    // tried and the sheet is made in memory.
    if (fileExists(c.glyphSheetPath)) {
        // A damaged sheet (a write cut short, a bad disk block) would leave every flat text
        // blank at every start: it is made again once.
        log("The glyph sheet %s is damaged; it is made again", c.glyphSheetPath.c_str());
        TextLabel::outputFontToKTX(c.glyphSheetPath);
        TextLabel::readGlyphSheetFromKTX(c.glyphSheetPath);
        if (TextLabel::glyphSheetTexture() != 0) return;
    }
    // It cannot be stored (a full disk, a read-only data directory): texts are still drawn.
    log("The glyph sheet cannot be stored in %s; it is made for this run only",
        c.glyphSheetPath.c_str());
    TextLabel::rasteriseGlyphSheetInMemory();
}

// Drops only the texture; the file stays on disk, and the next start reads it instead of
// rasterising again.
void unloadGlyphSheet(const SceneStartupContext&) {
    TextLabel::classState().glyphSheetTexture.reset();
}

// The default texture must exist before its name is passed on, as the two menu classes receive the
// plain number and would otherwise be given the value from before its creation.
void loadIcons(const SceneStartupContext&) {
    IconOrNode::initIconVertices();
    IconOrNode::initDefaultIconTexture();
    // An app without a picture shows the ring's default one in the menus too.
    AppsMenu::setDefaultIconTexture(IconOrNode::defaultIconTexture());
    SleepingAppsOverlay::setDefaultIconTexture(IconOrNode::defaultIconTexture());
}

// The menus lose the texture name before the texture is deleted. OpenGL may hand a deleted name
// out again, and a menu still holding it would then draw an unrelated picture.
void unloadIcons(const SceneStartupContext&) {
    AppsMenu::setDefaultIconTexture(0);
    SleepingAppsOverlay::setDefaultIconTexture(0);
    IconOrNode::cleanupIconVertices();
    IconOrNode::cleanupDefaultIconTexture();
}

// The strip's meshes and statics; the tabs themselves come from tabs.plist (the controller reads
// it) and go with the meshes, since their labels are GL textures.
void loadTabs(const SceneStartupContext& c) {
    Tab::setTallScreen(c.viewHeight == 568);
    Tab::initTabVertices();
    TabCalendar::initCalendarVertices();
    TabCalendar::initStatics();
    TabWeather::loadRegionInfoFromPlist();
    TabWeather::initStatics();
    TabWeather::initBoxTextureVertices();
    TabSettings::initSettingsVertices();
}

// The tabs go first, while the meshes and statics they draw with still exist; the view controller
// pointer is cleared once no tab is left in the strip.
void unloadTabs(const SceneStartupContext&) {
    Tab::removeAllTabs();
    Tab::setLumoraViewController(nullptr);
    Tab::cleanupTabVertices();
    TabCalendar::cleanupCalendarVertices();
    TabWeather::cleanupBoxTextureVertices();
    TabWeather::cleanupStatics();
    TabSettings::cleanupSettingsVertices();
}

// The info bar's table and the status bar cover's strip; the shared info bar goes with them.
void loadOverlays(const SceneStartupContext&) {
    InfoBar::initInfoBarVertices();
    StatusBarCover::setupVerticesAndIndices();
}

// The shared info bar is destroyed before the vertices of its class are cleaned up.
void unloadOverlays(const SceneStartupContext&) {
    InfoBar::classState().sharedInfoBar.reset();
    InfoBar::cleanupInfoBarVertices();
    StatusBarCover::cleanupVerticesAndIndices();
}

// Both menu classes store the address of the matrix, so later changes to the camera reach them
// without another call. The matrix therefore has to outlive this step.
void handOverCamera(const SceneStartupContext& c) {
    Menu::setPtrToProjectionMatrix(c.projection);
    SleepingAppsOverlay::setPtrToProjectionMatrix(c.projection);
    SleepingAppsOverlay::setView(float(Platform::kViewWidthPoints), float(c.viewHeight));
}

// As with the host, a pointer is cleared only while it is still the one from this context, so a
// camera set by another scene remains.
void takeBackCamera(const SceneStartupContext& c) {
    if (Menu::classState().projection == c.projection) Menu::setPtrToProjectionMatrix(nullptr);
    if (SleepingAppsOverlay::classState().projection == c.projection)
        SleepingAppsOverlay::setPtrToProjectionMatrix(nullptr);
}

// The organizer's and the dock chooser's programs, meshes and shape sheets; after the
// programs, the dock's mesh and the camera.
void loadOrganizerAndDockChooser(const SceneStartupContext& c) {
    const ScenePrograms* p = c.programs;
    // Without programs the meshes are skipped too, but the step is still recorded and its unload
    // function runs.
    if (!p) return;
    DockMenu::setProgramInfosWithMenuProgramInfo(&p->menu, &p->dock);
    // The dock chooser borrows the dock's mesh by address. Unloading in reverse order drops this
    // pointer before unloadDock deletes the vertices.
    DockMenu::setDockVertices(&DockItem::classState().dockMesh);
    DockMenu::initDockMenuCheckVertices();
    AppsMenu::setProgramInfosWithMenuProgramInfo(&p->menu, &p->boxSubTexture, &p->textLabel);
    AppsMenu::initBoxSubTextureVertices();
    AppsMenu::initAppsMenuIconVertices();
    SleepingAppsOverlay::setupVertices();
}

// Each class frees its meshes before its state is reset, since the reset would otherwise discard
// what the cleanup needs to find them.
void unloadOrganizerAndDockChooser(const SceneStartupContext&) {
    DockMenu::deleteDockMenuCheckVertices();
    DockMenu::classState().reset();
    AppsMenu::cleanup();
    AppsMenu::classState().reset();
    SleepingAppsOverlay::cleanupVertices();
}

using S = StartupStep;
// The order carries dependencies: Dock comes before OrganizerAndDockChooser, which borrows its
// mesh, and Programs comes before everything that draws. The table has static storage, so the
// pointers to its entries kept in loaded_ stay valid.
constexpr SceneStartupStep kSteps[] = {
    {S::Programs, handOverPrograms, takeBackPrograms},
    {S::Host, handOverHost, takeBackHost},
    {S::Text, loadText, unloadText},
    {S::Menus, loadMenus, unloadMenus},
    {S::Dock, loadDock, unloadDock},
    {S::GlyphSheet, loadGlyphSheet, unloadGlyphSheet},
    {S::Icons, loadIcons, unloadIcons},
    {S::Tabs, loadTabs, unloadTabs},
    {S::Overlays, loadOverlays, unloadOverlays},
    {S::Camera, handOverCamera, takeBackCamera},
    {S::OrganizerAndDockChooser, loadOrganizerAndDockChooser, unloadOrganizerAndDockChooser},
};

// Start-up runs the table in order: its entries follow the enum's.
constexpr bool inEnumOrder() {
    // Entry i must carry the enum value i; swapping Text and Menus, for instance, fails at i = 2.
    for (size_t i = 0; i < std::size(kSteps); ++i) {
        if (kSteps[i].step != StartupStep(i)) return false;
    }
    // The loop cannot notice a step missing at the end of the table, so the length is compared
    // with the enum's count as well.
    return std::size(kSteps) == kStartupStepCount;
}
static_assert(inEnumOrder());

}  // namespace

std::span<const SceneStartupStep> sceneStartupSteps() {
    return kSteps;
}

// Walks the table and not the argument, so load({Icons, Text}) still runs Text first. A step named
// twice runs once. Steps that a wanted one depends on are not added, so the caller has to name
// them or have loaded them before.
void SceneStartup::load(std::initializer_list<StartupStep> steps) {
    for (const SceneStartupStep& step : kSteps) {
        const bool wanted = std::find(steps.begin(), steps.end(), step.step) != steps.end();
        if (!wanted || loaded(step.step)) continue;
        step.load(context_);
        // Recorded only after the load function has returned, so a step that throws is not
        // unloaded later.
        loaded_.push_back(&step);
    }
}

// Undoes the steps in the reverse of the order in which they actually ran, also across several
// load calls. Afterwards the record is empty, so a second call, such as the destructor's, does
// nothing.
void SceneStartup::unload() {
    while (!loaded_.empty()) {
        const SceneStartupStep* step = loaded_.back();
        loaded_.pop_back();
        // The context is read as it is now: if its host or projection was replaced after loading,
        // the comparisons in the take-back functions no longer match and the old pointers stay
        // set.
        step->unload(context_);
    }
}

bool SceneStartup::loaded(StartupStep which) const {
    return std::any_of(loaded_.begin(), loaded_.end(),
                       [which](const SceneStartupStep* step) { return step->step == which; });
}

}  // namespace lumora
