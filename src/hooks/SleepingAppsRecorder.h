#pragma once
// Keeps sleepingApps.plist current: when each running app started and was last minimised.
// The file is a dictionary keyed by bundle identifier; each entry holds the strings
// "startedRunningDate"/"startedRunningTime" (written when the app enters the switcher list)
// and "lastMinimizedDate"/"lastMinimizedTime"; an app's entry goes when the app is ended.
// Every change reads the whole file (a missing or unreadable one counts as empty), changes one
// entry and writes the whole file back atomically.
#include <ctime>
#include <functional>
#include <string>

#include "host/Host.h"

namespace lumora {

class SleepingAppsRecorder : public HostObserver {
public:
    // The local date and time now; replaceable so that tests control the clock.
    using Clock = std::function<std::tm()>;

    explicit SleepingAppsRecorder(std::string plistPath, Clock clock = localNow);

    void appAddedToSwitcher(const std::string& bundleIdentifier) override;
    void appMinimized(const std::string& bundleIdentifier) override;
    void appQuit(const std::string& bundleIdentifier) override;

    // "14 Dec 2026" and "09:05:07", with English month names whatever the locale.
    static std::string formatDate(const std::tm& time);
    static std::string formatTime(const std::tm& time);
    static std::tm localNow();

private:
    void recordTime(const std::string& bundleIdentifier, const char* dateKey, const char* timeKey);
    void write(const PlistValue& apps);
    PlistValue read() const;

    std::string plistPath_;
    Clock clock_;
};

}  // namespace lumora
