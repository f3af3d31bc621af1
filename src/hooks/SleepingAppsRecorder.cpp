/*
 * Turns switcher and minimise events into date and time strings stored under the app's identifier,
 * and a quit into the removal of its entry. No copy of the dictionary is kept between events, so
 * the file is the only record and each change starts from what it holds.
 */
#include "hooks/SleepingAppsRecorder.h"

#include <algorithm>
#include <cstdio>

#include "base/Log.h"
#include "base/WallClock.h"

namespace lumora {

namespace {

const char* const kSpringBoardIdentifier = "com.apple.springboard";
const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

// An empty Clock falls back to localNow, so clock_ can be called without a check.
SleepingAppsRecorder::SleepingAppsRecorder(std::string plistPath, Clock clock)
    : plistPath_(std::move(plistPath)), clock_(clock ? std::move(clock) : Clock(localNow)) {}

std::tm SleepingAppsRecorder::localNow() {
    return WallClock::localTime();
}

std::string SleepingAppsRecorder::formatDate(const std::tm& time) {
    char text[32];
    // tm counts months from 0 and years from 1900: day 14, month 11, year 126 give "14 Dec 2026".
    // The clamp keeps the month inside the table.
    std::snprintf(text, sizeof text, "%02d %s %04d", time.tm_mday,
                  kMonths[std::clamp(time.tm_mon, 0, 11)], time.tm_year + 1900);
    return text;
}

std::string SleepingAppsRecorder::formatTime(const std::tm& time) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.tm_hour, time.tm_min, time.tm_sec);
    return text;
}

void SleepingAppsRecorder::appAddedToSwitcher(const std::string& bundleIdentifier) {
    recordTime(bundleIdentifier, "startedRunningDate", "startedRunningTime");
}

void SleepingAppsRecorder::appMinimized(const std::string& bundleIdentifier) {
    recordTime(bundleIdentifier, "lastMinimizedDate", "lastMinimizedTime");
}

void SleepingAppsRecorder::appQuit(const std::string& bundleIdentifier) {
    PlistValue apps = read();
    apps.dict().erase(bundleIdentifier);
    write(apps);
}

void SleepingAppsRecorder::recordTime(const std::string& bundleIdentifier, const char* dateKey,
                                      const char* timeKey) {
    if (bundleIdentifier.empty() || bundleIdentifier == kSpringBoardIdentifier) return;
    // One reading serves both strings, so the date and time cannot fall on different sides of
    // midnight.
    std::tm now = clock_();
    PlistValue apps = read();
    // An app without an entry gains one here. Only the given pair of keys is set, so minimising
    // keeps the start time recorded earlier.
    PlistDict& entry = apps.dict()[bundleIdentifier].dict();
    entry[dateKey] = formatDate(now);
    entry[timeKey] = formatTime(now);
    write(apps);
}

PlistValue SleepingAppsRecorder::read() const {
    auto apps = readPlistFile(plistPath_);
    // A file whose top level is not a dictionary also counts as empty, so the next write replaces
    // it.
    if (!apps || !apps->isDict()) return PlistValue(PlistDict{});
    return *apps;
}

void SleepingAppsRecorder::write(const PlistValue& apps) {
    // A failed write is only logged; that change is not kept for a later attempt.
    if (!writePlistFile(plistPath_, apps)) log("Error writing sleepingApps.plist");
}

}  // namespace lumora
