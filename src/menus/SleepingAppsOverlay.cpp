// The running-apps overlay's class state, its records' pictures, its touches and its answers to
// the host. Drawing is in SleepingAppsOverlayDraw.cpp.
#include "menus/SleepingAppsOverlay.h"

#include "base/Log.h"
#include "fonts/TextImageCache.h"
#include "host/Host.h"
#include "render/ProgramInfo.h"
#include "render/Texture.h"
#include "render/meshes/MeshTables.h"
#include "text/TextLabel.h"

namespace lumora {
namespace {

// The background's byte offsets follow from this layout: normal at 3 * 4 = 12, colour at 6 * 4 =
// 24, 40 bytes a vertex.
constexpr int kFloatsPerVertex = 10;  // position, normal, colour

// The running apps the host knows, most recent first; others are left out.
std::vector<RunningApp> knownRunningApps(const Host* host) {
    std::vector<RunningApp> apps;
    if (!host) return apps;
    for (const std::string& id : host->switcherIdentifiers()) {
        if (auto app = host->applicationWithDisplayIdentifier(id)) {
            apps.push_back({id, app->displayName});
        }
    }
    return apps;
}

// The host decides which apps are considered; the file is read for their times. When nothing can
// be read, an empty PlistValue takes its place and the overlay is still built.
std::vector<SleepingAppInfo> readSleepingApps(const std::string& path) {
    const std::optional<PlistValue> times = readPlistFile(path);
    return sleepingAppsWithTimes(knownRunningApps(SleepingAppsOverlay::classState().host),
                                 times.value_or(PlistValue()));
}

}  // namespace

// One state for all overlays, made on the first call. It keeps plain pointers to the programs, the
// projection and the host and owns none of them, so they have to outlive their use here. Set the
// host before building an overlay, since the constructor already reads apps and pictures through
// it.
SleepingAppsOverlay::ClassState& SleepingAppsOverlay::classState() {
    static ClassState state;
    return state;
}

void SleepingAppsOverlay::setProgramInfosWithMenuProgramInfo(const ProgramInfo* menu,
                                                             const ProgramInfo* icon) {
    classState().menuProgram = menu;
    classState().iconProgram = icon;
}

// Keeps the pointer, not the matrix, so camera() picks up later changes to it.
void SleepingAppsOverlay::setPtrToProjectionMatrix(const glm::mat4* projection) {
    classState().projection = projection;
}

void SleepingAppsOverlay::setView(float widthPoints, float heightPoints) {
    classState().viewWidth = widthPoints;
    classState().viewHeight = heightPoints;
}

void SleepingAppsOverlay::setHost(Host* host) {
    classState().host = host;
}

// Fills the meshes in the shared state, so it needs a current GL context; cleanupVertices() is its
// counterpart and deletes the same four.
void SleepingAppsOverlay::setupVertices() {
    ClassState& s = classState();
    // Black at 0.8, the whole quad.
    static constexpr float kQuad[4 * kFloatsPerVertex] = {
        -1, -1, 0, 0, 0, 1, 0, 0, 0, 0.8f, 1, -1, 0, 0, 0, 1, 0, 0, 0, 0.8f,
        -1, 1,  0, 0, 0, 1, 0, 0, 0, 0.8f, 1, 1,  0, 0, 0, 1, 0, 0, 0, 0.8f};
    // Bottom left, bottom right, top left, top right: the order of a triangle strip.
    static constexpr uint32_t kIndices[4] = {0, 1, 2, 3};
    s.background = uploadIndexedMesh(kQuad, kIndices,
                                     {{attributeLocation(AttributeSlot::MenuPosition), 3, 0},
                                      {attributeLocation(AttributeSlot::MenuNormal), 3, 12},
                                      {attributeLocation(AttributeSlot::MenuColor), 4, 24}},
                                     kFloatsPerVertex * int(sizeof(float)));
    // The icon vertices are read with position at byte 0, normal at 12, texture coordinates at 24
    // and colour at 32. The frame and the badge take the colour, the face takes the texture
    // coordinates instead.
    const MeshAttribute position{attributeLocation(AttributeSlot::IconPosition), 3, 0};
    const MeshAttribute normal{attributeLocation(AttributeSlot::IconNormal), 3, 12};
    const MeshAttribute color{attributeLocation(AttributeSlot::IconColor), 3, 32};
    s.iconFrame = MeshTable::uploadObject(meshes::iconMeshTable, 0, {position, normal, color});
    s.iconFace = MeshTable::uploadObject(
        meshes::iconMeshTable, 1,
        {position, normal, {attributeLocation(AttributeSlot::IconTexCoordIn), 2, 24}});
    s.closeBadge = MeshTable::uploadObject(meshes::iconMeshTable, 2, {position, normal, color});
}

void SleepingAppsOverlay::cleanupVertices() {
    ClassState& s = classState();
    for (GLMesh* mesh : {&s.background, &s.iconFrame, &s.iconFace, &s.closeBadge}) {
        MeshTable::deleteMesh(*mesh);
    }
}

RowCamera SleepingAppsOverlay::camera() {
    const ClassState& s = classState();
    // Without a projection the identity stands in, so the row gets a matrix in either case.
    return {s.projection ? *s.projection : glm::mat4(1.0f), s.viewWidth, s.viewHeight};
}

// row_ is filled first; the body then loads a look for each of its apps, which creates textures
// and so needs a current GL context.
SleepingAppsOverlay::SleepingAppsOverlay(const std::string& sleepingAppsPath)
    : MenuLayer(0), row_(readSleepingApps(sleepingAppsPath)) {
    for (const SleepingAppInfo& app : row_.apps()) loadLook(app);
}

SleepingAppsOverlay::~SleepingAppsOverlay() = default;

// The app's picture (like a ring icon's) and its name picture from the text image cache, or
// drawn from the name when the cache has none.
void SleepingAppsOverlay::loadLook(const SleepingAppInfo& app) {
    Look& look = looks_[app.iconIdentifier];
    const Host* host = classState().host;
    const std::optional<Image> image = host ? host->iconImage(app.iconIdentifier) : std::nullopt;
    // A missing picture is logged and sets no texture; the name is still loaded below, and the app
    // stays in the row.
    if (image && !image->empty()) {
        look.texture =
            GLTexture(createTexture(*image, {GL_NEAREST, GL_LINEAR, GL_CLAMP_TO_EDGE, true}));
    } else {
        log("Failed to load image %s", app.iconIdentifier.c_str());
    }
    look.label = TextLabel::initWithData(app.iconIdentifier, TextImageCache::Apps);
    // The cache is asked by identifier, while the fallback is drawn from displayName; without a
    // name the placeholder stays.
    if (look.label->showsPlaceholder() && !app.displayName.empty()) {
        look.label =
            TextLabel::initWithUncachedImage(TextImageCache::picture(app.displayName, true));
    }
}

// ---- Per frame and touches ----

void SleepingAppsOverlay::updateSinceLastUpdate(float dt) {
    // The look is dropped only when the row hands back an ended app, not when the tap asks for its
    // end, so its pictures last until then.
    if (const std::optional<SleepingAppInfo> ended = row_.updateSinceLastUpdate(dt)) {
        looks_.erase(ended->iconIdentifier);
    }
}

void SleepingAppsOverlay::startedTouchingAtLocation(float x, float y) {
    row_.startedTouchingAtLocation(x, y, camera(), finishedFadingIn_);
}

void SleepingAppsOverlay::pannedWithOffsetX(float dx, float) {
    row_.pannedWithOffsetX(dx);
}

void SleepingAppsOverlay::endedPanWithVelX(float vx, float) {
    row_.endedPanWithVelX(vx);
}

// row_ decides what the touch meant and act() carries it out; true means that an app was chosen to
// switch to.
bool SleepingAppsOverlay::endedTouch() {
    return act(row_.endedTouch());
}

bool SleepingAppsOverlay::act(const SleepingAppsRow::TouchAnswer& answer) {
    Host* host = classState().host;
    switch (answer.kind) {
        case SleepingAppsRow::TouchAnswer::Kind::Launch:
            if (host && !host->launchApplication(answer.iconIdentifier)) {
                log("Failed to switch to %s", answer.iconIdentifier.c_str());
            }
            // True even when the launch failed or there is no host; a failure is only logged.
            return true;
        case SleepingAppsRow::TouchAnswer::Kind::End:
            killApp(answer.iconIdentifier);
            return false;
        case SleepingAppsRow::TouchAnswer::Kind::Nothing:
            return false;
    }
    return false;
}

// The host ends the app: it leaves the running list and sleepingApps.plist.
void SleepingAppsOverlay::killApp(const std::string& bundleIdentifier) {
    Host* host = classState().host;
    if (!host) return;
    // The flag is up just for the length of the host's call, so code that runs within that call
    // can see that the overlay asked for the end.
    classState().killingApp = true;
    host->quitApplication(bundleIdentifier);
    classState().killingApp = false;
}

// ---- State ----

void SleepingAppsOverlay::writeState(PlistDict& state) const {
    // Sets its keys over old values and leaves other entries of the dictionary alone. Floats go in
    // as doubles and the mode as an int.
    state["_mode"] = int(row_.mode());
    state["_backgroundTransparency"] = double(backgroundTransparency_);
    state["_finishedFadingIn"] = finishedFadingIn_;
    state["_selectionOffset"] = double(row_.selectionOffset());
    state["_centerIconNum"] = row_.centerIconNum();
    state["_numSleepingApps"] = int(row_.apps().size());
    state["_isTouchingScrollRegion"] = row_.isTouchingScrollRegion();
    state["_scrollVelocity"] = double(row_.scrollVelocity());
    state["_selectedIconNum"] = row_.selectedIconNum();
    state["_selectedXNum"] = row_.selectedXNum();
    state["_deleteTime"] = double(row_.deleteTime());
    state["_deletedAppSep"] = double(row_.deletedAppSep());
    PlistArray records;
    for (const SleepingAppInfo& app : row_.apps()) {
        records.push_back(PlistDict{{"iconIdentifier", app.iconIdentifier},
                                    {"displayName", app.displayName},
                                    {"startedRunningDate", app.startedRunningDate},
                                    {"startedRunningTime", app.startedRunningTime},
                                    {"lastMinimizedDate", app.lastMinimizedDate},
                                    {"lastMinimizedTime", app.lastMinimizedTime}});
    }
    state["_arrayOfSleepingApps"] = records;
    // Written only while the row holds a deleted app; otherwise the key is left as it was, so its
    // absence tells something only in a fresh dictionary.
    if (const auto& deleted = row_.deletedApp()) {
        state["_deletedSleepingAppInfo"] = deleted->iconIdentifier;
    }
}

}  // namespace lumora
