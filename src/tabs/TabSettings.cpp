// The settings tab's class state, meshes, device settings, touches and background jobs.
#include "tabs/TabSettings.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "host/Host.h"
#include "render/ProgramInfo.h"
#include "tabmodel/IpAddress.h"

namespace lumora {
namespace {

constexpr int kFloatBytes = sizeof(float);
constexpr int kFanFloats = 12;  // position, normal, texture coordinate, colour (4)
constexpr float kPi = 3.14159f;
constexpr float kIpRetrySeconds = 3;
// What the system's own services hear after their preference files changed.
constexpr const char* kScreenPrefsChanged = "com.apple.springboard-screenPrefsChanged";
constexpr const char* kLocationdPrefsChanged = "com.apple.locationd/Prefs";

// Each fan vertex is white, faces +z and lies 0.01 in front of the plane.
void putFanVertex(std::vector<float>& out, float x, float y) {
    const float record[kFanFloats] = {x, y, 0.01f, 0, 0, 1, 0, 0, 1, 1, 1, 1};
    out.insert(out.end(), record, record + kFanFloats);
}

}  // namespace

// Separate from Tab's state, whose accessor this one hides inside the class. The host has to be
// set here before a settings tab is built, because the constructor already reads it.
TabSettings::ClassState& TabSettings::classState() {
    static ClassState state;
    return state;
}

void TabSettings::setProgramInfosWithTabExtrasProgramInfo(const ProgramInfo* tabExtrasProgram) {
    classState().tabExtrasProgram = tabExtrasProgram;
}

void TabSettings::setProjectionMatrix(const glm::mat4& projectionMatrix) {
    classState().projectionMatrix = projectionMatrix;
}

// Builds the dial as a triangle fan: the centre, the top, then kDialSteps points clockwise, since
// x is the sine and y the cosine. With 4 steps they would be right, bottom, left and top. The last
// point repeats the top and closes the circle. That makes kDialSteps + 2 vertices, and
// kFanVertices has to equal this, because the index list is sized by it.
std::vector<float> TabSettings::generateVertices() {
    std::vector<float> vertices;
    vertices.reserve(kFanVertices * kFanFloats);
    putFanVertex(vertices, 0, 0);
    putFanVertex(vertices, 0, 1);
    for (int i = 0; i < SettingsTabModel::kDialSteps; ++i) {
        const float a = float(i + 1) * 2 * kPi / float(SettingsTabModel::kDialSteps);
        putFanVertex(vertices, std::sin(a), std::cos(a));
    }
    return vertices;
}

void TabSettings::initSettingsVertices() {
    ClassState& state = classState();
    // The settings mesh stands for both meshes: once it is uploaded, a second call leaves the fan
    // alone as well.
    if (state.settingsMesh.uploaded()) return;
    const GLint position = attributeLocation(AttributeSlot::TabExtrasPosition);
    const GLint normal = attributeLocation(AttributeSlot::TabExtrasNormal);
    const GLint color = attributeLocation(AttributeSlot::TabExtrasColor);
    // The colour starts at float 8, byte 32, which skips the two texture coordinates. Only three
    // of its four floats are read.
    state.settingsMesh = MeshTable::uploadWholeTable(
        meshes::tabSettingsMeshTable,
        {{position, 3, 0}, {normal, 3, 3 * kFloatBytes}, {color, 3, 8 * kFloatBytes}});
    std::vector<uint32_t> indices(kFanVertices);
    // The vertices are already in fan order, so the indices simply count up.
    for (uint32_t i = 0; i < uint32_t(kFanVertices); ++i) indices[i] = i;
    state.dialFan = uploadIndexedMesh(
        generateVertices(), indices,
        {{position, 3, 0}, {normal, 3, 3 * kFloatBytes}, {color, 3, 8 * kFloatBytes}},
        kFanFloats * kFloatBytes);
}

void TabSettings::cleanupSettingsVertices() {
    MeshTable::deleteMesh(classState().settingsMesh);
    MeshTable::deleteMesh(classState().dialFan);
}

// Starts the address lookup and the storage measurement at once. The lookup thread holds this
// object's address, so the tab must stay where it is until that thread is joined.
TabSettings::TabSettings(float x, float y, float z)
    : Tab(TabKind::Settings, x, y, z), _ipAddress(kUnknownIPAddress) {
    readDeviceSettings();
    requestUpdateIPAddress();
    startStorageMeasurement();
}

TabSettings::~TabSettings() {
    // Destroying a std::thread that is still joinable ends the process, and the thread writes to
    // this object's members, so the destructor waits for it.
    if (ipThread_.joinable()) ipThread_.join();
}

// Without a host the model keeps the values it has.
void TabSettings::readDeviceSettings() {
    const Host* host = classState().host;
    if (!host) return;
    const DeviceState state = host->deviceState();
    model_.setDialFromBrightness(state.brightness);
    model_.airplaneModeOn = state.airplaneMode;
    model_.locationServicesOn = state.locationServicesEnabled;
}

void TabSettings::lumoraReturnUpdate() {
    // While the model has brightnessChanged set, nothing is reread, so the dial does not jump back
    // to the host's older value.
    if (!model_.brightnessChanged) readDeviceSettings();
}

void TabSettings::adjustBrightnessTo(float level) {
    if (!model_.brightnessChanged) model_.setDialFromBrightness(level);
}

void TabSettings::startStorageMeasurement() {
    const Host* host = classState().host;
    const auto directories = host ? host->storageDirectories() : std::nullopt;
    if (!directories) {
        log("This host has no storage to measure");
        return;
    }
    // The measuring object is made once and reused, so later calls start it again with the
    // directories of the first.
    if (!storage_) storage_ = std::make_unique<StorageMeasure>(*directories);
    storage_->start();
}

// Before any measurement object exists, the quantities are default ones.
StorageQuantities TabSettings::storageQuantities() const {
    return storage_ ? storage_->quantities() : StorageQuantities{};
}

SettingsTabModel::Offset TabSettings::touchOffset() const {
    return {Tab::longScreenTouchOffsetX(), Tab::longScreenTouchOffsetY()};
}

void TabSettings::startedTouchingAtLocation(float x, float y) {
    model_.startedTouchingAtLocation(x, y, touchOffset(), motion().expanded,
                                     determiningStorageQuantities());
}

void TabSettings::pannedWithOffset(float offsetX, float offsetY, float x, float y) {
    // The model reports whether the pan calls for a brightness update. It is passed on unsaved
    // here, as saving waits for the end of the touch.
    if (model_.pannedWithOffset(offsetX, offsetY, x, y, touchOffset())) setBrightness(false);
}

void TabSettings::endedPanWithVel(float, float) {
    applyTouchEnd(model_.endedPan());
}

void TabSettings::endedTouch() {
    applyTouchEnd(model_.endedTouch());
}

// Carries out what the model decided when the touch ended. The model has already switched its own
// values, so they are copied to the host and not inverted again.
void TabSettings::applyTouchEnd(const SettingsTabModel::TouchEnd& end) {
    Host* host = classState().host;
    // Comes before the state is read below, so that writing the whole state back for a toggle does
    // not restore the old brightness.
    if (end.saveBrightness) setBrightness(true);
    if (host && (end.toggleAirplane || end.toggleLocation)) {
        // setDeviceState takes a whole state, so the current one is fetched and only the toggled
        // values are replaced.
        DeviceState state = host->deviceState();
        if (end.toggleAirplane) state.airplaneMode = model_.airplaneModeOn;
        if (end.toggleLocation) state.locationServicesEnabled = model_.locationServicesOn;
        host->setDeviceState(state);
        // Posted after the new state has been handed over, so that listeners are not told ahead of
        // the change.
        if (end.toggleLocation) host->postNotification(kLocationdPrefsChanged);
    }
    if (end.refreshStorage) startStorageMeasurement();
}

// The host's brightness follows the dial at once; at the end of the drag it is kept (the host
// stores it and tells its observers, the info bar among them) and the system told so.
void TabSettings::setBrightness(bool save) {
    Host* host = classState().host;
    if (!host) return;
    DeviceState state = host->deviceState();
    state.brightness = model_.dialBrightness();
    state.setKnown(DeviceValue::Brightness, true);
    // During a drag the host is written only when the brightness really differs, which spares it
    // repeated equal states. A save writes in either case.
    if (save || state.brightness != host->deviceState().brightness) host->setDeviceState(state);
    if (save) host->postNotification(kScreenPrefsChanged);
}

// Lets one lookup run at a time. A request during a lookup only sets a flag, which updateContents
// turns into a new lookup, so several such requests become one.
void TabSettings::requestUpdateIPAddress() {
    std::lock_guard<std::mutex> guard(lock_);
    if (_isCurrentlyUpdatingIPAddress) {
        ipRequestPending_ = true;
        return;
    }
    // Assigning to a joinable std::thread would end the process, so the finished one is joined
    // first. Doing this under the lock cannot deadlock: the worker clears the flag while holding
    // the lock, so once the flag is seen as false here, the worker has already let go of it.
    if (ipThread_.joinable()) ipThread_.join();
    _isCurrentlyUpdatingIPAddress = true;
    ipLookupDone_ = false;
    const Host* host = classState().host;
    // The host is read on the calling thread, and the worker gets copies of what it needs.
    const bool wifiOn = host && host->deviceState().wifiEnabled;
    // A device image that declares its address answers for the machine's interfaces.
    std::string declared = host ? host->deviceState().ipAddress : std::string();
    ipThread_ = std::thread([this, wifiOn, declared = std::move(declared)] {
        // With Wi-Fi off the address is unknown even if one is declared. The choice is made before
        // the lock is taken, so ipAddress() does not wait for a slow lookup.
        const std::string address = !wifiOn            ? std::string(kUnknownIPAddress)
                                    : declared.empty() ? chooseIPAddress(interfaceIPv4Addresses())
                                                       : chooseIPAddress({declared});
        std::lock_guard<std::mutex> lookupGuard(lock_);
        _ipAddress = address;
        _isCurrentlyUpdatingIPAddress = false;
        // Set after the address is stored, so whoever sees the flag finds the new result.
        ipLookupDone_ = true;
    });
}

// Must not be called with lock_ held, because the worker needs it to finish. The result of the
// lookup is still followed up by the next updateContents.
void TabSettings::waitForBackgroundWork() {
    if (ipThread_.joinable()) ipThread_.join();
    if (storage_) storage_->join();
}

std::string TabSettings::ipAddress() const {
    // The worker may be replacing the string, so it is copied under the lock.
    std::lock_guard<std::mutex> guard(lock_);
    return _ipAddress;
}

// A request that came while a lookup ran is looked up again; while Wi-Fi is on and no address
// was found, again every 3 seconds.
void TabSettings::updateContents(float dt) {
    model_.update(dt, determiningStorageQuantities());
    // Reads and clears the flag in one step, so each finished lookup is followed up once.
    if (ipLookupDone_.exchange(false)) {
        bool pending = false;
        bool unknown = false;
        {
            // The lock is confined to this block because requestUpdateIPAddress takes the same
            // mutex, which cannot be locked twice by one thread.
            std::lock_guard<std::mutex> guard(lock_);
            pending = std::exchange(ipRequestPending_, false);
            unknown = _ipAddress == kUnknownIPAddress;
        }
        const Host* host = classState().host;
        const bool wifiOn = host && host->deviceState().wifiEnabled;
        // A waiting request goes before the retry: it starts a lookup now, and that lookup's own
        // result decides whether a countdown is needed.
        if (pending) {
            requestUpdateIPAddress();
        } else if (unknown && wifiOn) {
            ipRetryCountdown_ = kIpRetrySeconds;
        }
    }
    // A negative countdown means no retry is waiting. From 3 seconds in steps of 0.5 it reaches 0
    // after six updates, and the seventh takes it below and starts the lookup. It then stays
    // negative until a later failure sets it again.
    if (ipRetryCountdown_ >= 0) {
        ipRetryCountdown_ -= dt;
        if (ipRetryCountdown_ < 0) requestUpdateIPAddress();
    }
}

// Gives the longest the caller can wait before the contents may differ. A model change due in 5
// seconds and a retry in 2.4 give 2.4. A running lookup or measurement lowers that to 0.1, since
// its end is noticed only by looking.
double TabSettings::secondsUntilContentsChange() const {
    constexpr double kBackgroundLook = 0.1;
    const bool measuring = determiningStorageQuantities();
    double soonest = model_.secondsUntilChange(measuring);
    if (ipRetryCountdown_ >= 0) soonest = std::min(soonest, double(ipRetryCountdown_));
    bool lookingUp = false;
    {
        std::lock_guard<std::mutex> guard(lock_);
        lookingUp = _isCurrentlyUpdatingIPAddress;
    }
    if (measuring || lookingUp) soonest = std::min(soonest, kBackgroundLook);
    return soonest;
}

void TabSettings::describeContents(PlistDict& entry) const {
    const SettingsTabModel& m = model_;
    entry["brightnessDialLevelFloat"] = double(m.brightnessDialLevelFloat);
    entry["brightnessDialLevel"] = m.brightnessDialLevel;
    entry["airplaneModeOn"] = m.airplaneModeOn;
    entry["locationServicesOn"] = m.locationServicesOn;
    entry["_isTouchingStorageBarRegion"] = m._isTouchingStorageBarRegion;
    entry["_isDisplayingStorageRefreshCover"] = m._isDisplayingStorageRefreshCover;
    entry["_storageRefreshCoverAlpha"] = double(m._storageRefreshCoverAlpha);
    entry["_ipAddress"] = ipAddress();
    entry["determiningStorageQuantities"] = determiningStorageQuantities();
    // Fetched once, so the six sizes below come from the same reading even if a measurement is
    // running.
    const StorageQuantities q = storageQuantities();
    entry["storageTotalBytes"] = int64_t(q.totalBytes);
    entry["storageFreeBytes"] = int64_t(q.freeBytes);
    entry["storageMusicBytes"] = int64_t(q.musicBytes);
    entry["storagePhotoBytes"] = int64_t(q.photoBytes);
    entry["storageAppsBytes"] = int64_t(q.appsBytes);
    entry["storageOtherBytes"] = int64_t(q.otherBytes);
}

}  // namespace lumora
