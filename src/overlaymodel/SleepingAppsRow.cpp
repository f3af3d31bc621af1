/*
 * Scrolls a row of records by a single float, selectionOffset_, counted in records, from which the
 * centre index, the placements, the hit tests and the drawing follow. A touch first picks a close
 * badge or an icon, a pan drops that pick and moves the offset instead, and lifting the finger
 * turns a pick that is left into a launch or an ending. Touch answers and the snap need the
 * browsing mode. An ending runs on updateSinceLastUpdate, which has to be called each frame to
 * bring the row back to browsing and hand out the ended record.
 */
#include "overlaymodel/SleepingAppsRow.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "base/Log.h"

namespace lumora {
namespace {

constexpr float kRowHeight = 0.04f;
constexpr float kRowDepth = -0.5f;
constexpr float kPanPerPoint = 0.01f;  // records per point of pan
constexpr float kMaximumVelocity = 5;  // records per second
constexpr float kFriction = 2.5f;      // records per second, each second
constexpr float kSnapSpeed = 0.4f;     // records per second
// Up to nine records are drawn but at most seven are hit-tested, so the outermost ones on each
// side take no touches.
constexpr int kDrawnEachSide = 4;
constexpr int kHitEachSide = 3;
// Opposite corners of the icon's frame and of its close badge, lower limits first.
constexpr glm::vec3 kIconLower{-0.121f, 0.121f, 0.02f};
constexpr glm::vec3 kIconUpper{0.121f, -0.121f, 0.02f};
constexpr glm::vec3 kBadgeLower{-0.1496f, 0.1496f, 0.021f};
constexpr glm::vec3 kBadgeUpper{-0.0424f, 0.0424f, 0.021f};
// The band of the row where a touch scrolls, in scene points.
constexpr float kScrollRight = 479;
constexpr float kScrollTop = 63;
constexpr float kScrollBottom = 207;

const char* const kNoDate = "??????";
const char* const kNoTime = "??:??:??";

std::string stringOr(const PlistValue* entry, const char* key, const char* placeholder) {
    const PlistValue* value = entry ? entry->find(key) : nullptr;
    return value && value->isString() ? value->asString() : placeholder;
}

// A corner in scene points, as the ring's hit test converts it; none when w is 0.
std::optional<glm::vec2> scenePointOf(glm::vec3 corner, const glm::mat4& mvp,
                                      const RowCamera& camera) {
    // The view is portrait and the scene lies across it, so the scene's x comes from clip y along
    // the view's height and its y from clip x along the width.
    const glm::vec4 clip = mvp * glm::vec4(corner, 1.0f);
    if (clip.w == 0) return std::nullopt;
    return glm::vec2((1 - clip.y / clip.w) / 2 * camera.viewHeight,
                     (1 - clip.x / clip.w) / 2 * camera.viewWidth);
}

}  // namespace

std::vector<SleepingAppInfo> sleepingAppsWithTimes(const std::vector<RunningApp>& running,
                                                   const PlistValue& times) {
    std::vector<SleepingAppInfo> apps;
    apps.reserve(running.size());
    for (const RunningApp& app : running) {
        const PlistValue* entry = times.isDict() ? times.find(app.iconIdentifier) : nullptr;
        // An entry that is not a dictionary counts as missing, so that stringOr never searches in
        // it and all four times become placeholders.
        if (entry && !entry->isDict()) entry = nullptr;
        apps.push_back({app.iconIdentifier, app.displayName,
                        stringOr(entry, "startedRunningDate", kNoDate),
                        stringOr(entry, "startedRunningTime", kNoTime),
                        stringOr(entry, "lastMinimizedDate", kNoDate),
                        stringOr(entry, "lastMinimizedTime", kNoTime)});
    }
    return apps;
}

SleepingAppsRow::SleepingAppsRow(std::vector<SleepingAppInfo> apps) : apps_(std::move(apps)) {}

float SleepingAppsRow::fGaussian(float v) {
    return std::exp(-v * v / 5.0f);
}

// The power below 1 packs records closer the further out they stand, and the Gaussian shrinks
// them. At d = 0 this gives x 0 and scale 0.7; at d = -1, x -0.23 and scale about 0.62; at d = 4,
// x about 0.65 and scale about 0.09.
RowPlacement SleepingAppsRow::placementAt(float d) {
    const float c = std::fabs(d);
    const float x = 0.23f * std::pow(c, 0.75f);
    return {d < 0 ? -x : x, 0.7f * fGaussian(0.8f * c)};
}

glm::mat4 SleepingAppsRow::modelMatrix(const RowPlacement& place) {
    const glm::mat4 model =
        glm::translate(glm::mat4(1.0f), glm::vec3(place.x, kRowHeight, kRowDepth));
    return glm::scale(model, glm::vec3(place.scale));
}

// ---- Hit tests ----

int SleepingAppsRow::selectedAt(float x, float y, const RowCamera& camera, glm::vec3 lower,
                                glm::vec3 upper) const {
    int selected = -1;
    const int first = std::max(0, centerIconNum_ - kHitEachSide);
    const int last = std::min(count() - 1, centerIconNum_ + kHitEachSide);
    // The loop does not stop at the first hit: where frames overlap, the record with the higher
    // index wins.
    for (int i = first; i <= last; ++i) {
        const glm::mat4 mvp =
            camera.projection * modelMatrix(placementAt(float(i) - selectionOffset_));
        const auto low = scenePointOf(lower, mvp, camera);
        const auto high = scenePointOf(upper, mvp, camera);
        if (!low || !high) {
            log("Error: was about to divide by 0.0 in determining if icon selected");
            continue;
        }
        if (low->x <= x && x <= high->x && low->y <= y && y <= high->y) selected = i;
    }
    return selected;
}

int SleepingAppsRow::numSelectedIconAt(float x, float y, const RowCamera& camera) const {
    return selectedAt(x, y, camera, kIconLower, kIconUpper);
}

int SleepingAppsRow::numSelectedXAt(float x, float y, const RowCamera& camera) const {
    return selectedAt(x, y, camera, kBadgeLower, kBadgeUpper);
}

// ---- Touches ----

void SleepingAppsRow::startedTouchingAtLocation(float x, float y, const RowCamera& camera,
                                                bool finishedFadingIn) {
    if (mode_ != Mode::Browsing) return;
    if (0 <= x && x <= kScrollRight && kScrollTop <= y && y <= kScrollBottom) {
        touching_ = true;
        scrollVelocity_ = 0;
    }
    // The badge is tested first because it overlaps the icon's corner; a touch on both must not
    // launch the app. Badges answer during the fade-in already, icons only after it.
    selectedXNum_ = numSelectedXAt(x, y, camera);
    if (selectedXNum_ == -1 && finishedFadingIn) selectedIconNum_ = numSelectedIconAt(x, y, camera);
}

// Dragging towards larger x brings earlier records to the centre: 50 points lower the offset by
// 0.5. The offset stays between 0 and the last index. The picks are dropped even when the touch
// began outside the scrolling band, so a moved finger neither launches nor ends an app.
void SleepingAppsRow::pannedWithOffsetX(float dx) {
    if (touching_) {
        selectionOffset_ =
            std::clamp(selectionOffset_ - kPanPerPoint * dx, 0.0f, float(std::max(0, count() - 1)));
        setCenterFromOffset();
    }
    selectedIconNum_ = selectedXNum_ = -1;
}

void SleepingAppsRow::endedPanWithVelX(float vx) {
    if (touching_) {
        // The sign is turned as in the pan: a release at -300 points per second becomes 3 records
        // per second, and anything beyond 500 points per second is held at 5.
        scrollVelocity_ = std::clamp(-kPanPerPoint * vx, -kMaximumVelocity, kMaximumVelocity);
    }
    touching_ = false;
    selectedIconNum_ = selectedXNum_ = -1;
}

SleepingAppsRow::TouchAnswer SleepingAppsRow::endedTouch() {
    touching_ = false;
    if (mode_ != Mode::Browsing) return {};
    if (selectedIconNum_ >= 0 && selectedIconNum_ < count()) {
        // Nothing in this class leaves Launching again, so after this answer the row takes no
        // further touches.
        mode_ = Mode::Launching;
        TouchAnswer answer{TouchAnswer::Kind::Launch,
                           apps_[size_t(selectedIconNum_)].iconIdentifier};
        selectedIconNum_ = -1;
        return answer;
    }
    if (selectedXNum_ >= 0 && selectedXNum_ < count()) {
        mode_ = Mode::Ending;
        startKillSelectedApp();
        // The identifier comes from deleted_, since startKillSelectedApp has already erased the
        // record and selectedXNum_ now points at its successor or past the end.
        return {TouchAnswer::Kind::End, deleted_->iconIdentifier};
    }
    return {};
}

// A fling just long enough to coast to the record, where the snap takes over.
bool SleepingAppsRow::centreNeighbour(int direction) {
    if (mode_ != Mode::Browsing || touching_ || count() == 0) return false;
    // This is the signed distance the present fling still covers under friction, v * v / (2 *
    // friction). Measuring from where the row is heading lets quick repeated steps add up: a
    // second +1 given on the way from record 2 to 3 aims for 4.
    const float coasting = scrollVelocity_ * std::fabs(scrollVelocity_) / (2 * kFriction);
    const int heading = int(std::lround(selectionOffset_ + coasting));
    const int target = std::clamp(heading + direction, 0, count() - 1);
    if (target == heading) return false;
    const float distance = float(target) - selectionOffset_;
    // The same formula solved for the speed: one record needs the square root of 5, about 2.24
    // records per second. Because snapAndFling lowers the speed before each move, the fling ends
    // slightly short and the snap covers the rest.
    scrollVelocity_ = std::copysign(std::sqrt(2 * kFriction * std::fabs(distance)), distance);
    selectedIconNum_ = selectedXNum_ = -1;
    return true;
}

SleepingAppsRow::TouchAnswer SleepingAppsRow::switchToCentre() {
    if (mode_ != Mode::Browsing || touching_ || count() == 0) return {};
    selectedIconNum_ = centerIconNum_;
    selectedXNum_ = -1;
    return endedTouch();
}

SleepingAppsRow::TouchAnswer SleepingAppsRow::endCentre() {
    if (mode_ != Mode::Browsing || touching_ || count() == 0) return {};
    selectedXNum_ = centerIconNum_;
    // endedTouch looks at the icon pick first, so a leftover one would launch the app instead of
    // ending it.
    selectedIconNum_ = -1;
    return endedTouch();
}

// Needs a valid selectedXNum_. The distance from the centre and the copy of the record are taken
// before the erase, while the test for sliding back relies on the count after it: with three
// records and the centre on 2, two remain and the centre index equals the new count.
void SleepingAppsRow::startKillSelectedApp() {
    deleteTime_ = 0;
    deletedAppSep_ = float(selectedXNum_) - selectionOffset_;
    deletedIndex_ = selectedXNum_;
    deleted_ = apps_[size_t(selectedXNum_)];
    apps_.erase(apps_.begin() + selectedXNum_);
    // The centred record was the row's last: the row slides back onto the new last one.
    slidingBack_ = centerIconNum_ == count() && count() > 0;
}

// ---- Per frame ----

void SleepingAppsRow::setCenterFromOffset() {
    centerIconNum_ = int(std::lround(selectionOffset_));
}

void SleepingAppsRow::snapAndFling(float dt) {
    if (!touching_ && mode_ == Mode::Browsing && scrollVelocity_ == 0) {
        const float target = float(centerIconNum_);
        const float step = kSnapSpeed * dt;
        // Landing exactly on the target when one step would reach it prevents swinging around it,
        // and lets moves() compare the two floats for equality. Half a record takes 1.25 seconds.
        if (std::fabs(target - selectionOffset_) <= step) {
            selectionOffset_ = target;
        } else {
            selectionOffset_ += selectionOffset_ < target ? step : -step;
        }
    }
    const float lastPosition = float(std::max(0, count() - 1));
    // Friction brings the speed to 0 without reversing it, and reaching either end of the row
    // stops the fling there. The snap above then starts with the next frame.
    if (scrollVelocity_ > 0) {
        scrollVelocity_ = std::max(0.0f, scrollVelocity_ - kFriction * dt);
        selectionOffset_ += scrollVelocity_ * dt;
        if (selectionOffset_ >= lastPosition) {
            selectionOffset_ = lastPosition;
            scrollVelocity_ = 0;
        }
    } else if (scrollVelocity_ < 0) {
        scrollVelocity_ = std::min(0.0f, scrollVelocity_ + kFriction * dt);
        selectionOffset_ += scrollVelocity_ * dt;
        if (selectionOffset_ <= 0) {
            selectionOffset_ = 0;
            scrollVelocity_ = 0;
        }
    }
    if (count() == 0) {
        selectionOffset_ = 0;
        centerIconNum_ = 0;
    } else {
        setCenterFromOffset();
    }
}

void SleepingAppsRow::slideIntoGap(float dt) {
    // The slide is limited to the time left before deleteTime_ grows, so it adds up to exactly one
    // record whatever the frame times: at 0.9 with a dt of 0.2 it moves only 0.1.
    if (slidingBack_) selectionOffset_ -= std::min(dt, std::max(0.0f, 1 - deleteTime_));
    deleteTime_ += dt;
}

std::optional<SleepingAppInfo> SleepingAppsRow::updateSinceLastUpdate(float dt) {
    snapAndFling(dt);
    if (mode_ != Mode::Ending) return std::nullopt;
    slideIntoGap(dt);
    if (deleteTime_ < 1) return std::nullopt;
    // The ending is over: the ended record goes for good.
    mode_ = Mode::Browsing;
    selectedXNum_ = -1;
    slidingBack_ = false;
    std::optional<SleepingAppInfo> ended = std::move(deleted_);
    // Moving out of an optional leaves it holding a moved-from value, so it has to be emptied
    // explicitly for deletedApp() to report none.
    deleted_.reset();
    // slideIntoGap moved the offset after snapAndFling had set the centre, so the centre is
    // rounded anew.
    setCenterFromOffset();
    return ended;
}

bool SleepingAppsRow::moves() const {
    if (mode_ == Mode::Ending || scrollVelocity_ != 0) return true;
    const bool snaps = !touching_ && mode_ == Mode::Browsing;
    return snaps && selectionOffset_ != float(centerIconNum_);
}

// ---- Drawing order ----

std::vector<SleepingAppsRow::DrawnRecord> SleepingAppsRow::drawnRecords() const {
    std::vector<DrawnRecord> drawn;
    const bool ending = mode_ == Mode::Ending;
    const int first = std::max(0, centerIconNum_ - kDrawnEachSide);
    const int last = std::min(count() - 1, centerIconNum_ + kDrawnEachSide);
    for (int i = first; i <= last; ++i) {
        float d = float(i) - selectionOffset_;
        // The erase lowered the index of each following record by one. Adding 1 at the start keeps
        // them where they stood, and the addition shrinks to 0 as they close the gap.
        if (ending && i >= deletedIndex_) d += 1 - deleteTime_;
        drawn.push_back({i, placementAt(d), !ending && i == selectedIconNum_,
                         !ending && i == selectedXNum_, 1});
    }
    if (ending && deleted_) {
        // The ended record keeps its distance from the centre as it was at the start, whatever the
        // row does meanwhile, and shrinks to half size while it fades out.
        RowPlacement place = placementAt(deletedAppSep_);
        place.scale *= 1 - 0.5f * deleteTime_;
        drawn.push_back({-1, place, false, true, 1 - deleteTime_});
    }
    return drawn;
}

}  // namespace lumora
