/*
 * Overrides a set of HostObserver callbacks so that one call appends one string to a shared public
 * vector. A test hands the object to whatever sends host notifications, then compares the vector,
 * order included, with the lines it expects.
 */
#pragma once
// A host observer that writes down what it hears as "event:identifier" lines, in order.
#include <string>
#include <vector>

#include "host/Host.h"

namespace lumora {

class RecordingObserver : public HostObserver {
public:
    // Grows until the test clears it; nothing here resets it between phases.
    std::vector<std::string> events;

    void appLaunched(const std::string& id) override { events.push_back("launched:" + id); }
    void appMinimized(const std::string& id) override { events.push_back("minimized:" + id); }
    void appAddedToSwitcher(const std::string& id) override { events.push_back("added:" + id); }
    void appQuit(const std::string& id) override { events.push_back("quit:" + id); }
    void appInstalled(const std::string& id) override { events.push_back("installed:" + id); }
    void appRemoved(const std::string& id) override { events.push_back("removed:" + id); }
    // The percentage is cut off, not rounded: progress 0.999 gives "@99", and "@100" needs a full
    // 1.0.
    void downloadChanged(const HostDownload& download) override {
        events.push_back("download:" + download.bundleIdentifier + "@" +
                         std::to_string(static_cast<int>(download.progress * 100)));
    }
    void downloadFinished(const std::string& id) override { events.push_back("finished:" + id); }
    void downloadRemoved(const std::string& id) override { events.push_back("unfinished:" + id); }
    void iconChanged(const std::string& id) override { events.push_back("icon:" + id); }
    // The state is dropped, so the line shows that a change was reported but not which.
    void deviceStateChanged(const DeviceState&) override { events.push_back("device"); }
    void noticeShown(const std::string& text) override { events.push_back("notice:" + text); }
};

}  // namespace lumora
