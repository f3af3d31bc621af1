#pragma once
// The desktop host's GLib side: a thread running its own GLib main context, on which file
// monitors of the applications folders report changes of the installed entries and launched
// children are reaped. What it hears is handed to the main thread through the main queue.
#include <functional>
#include <memory>

namespace lumora {

class DesktopWatcher {
public:
    // `applicationsChanged` runs on the main queue after entries were added, removed or edited.
    explicit DesktopWatcher(std::function<void()> applicationsChanged);
    ~DesktopWatcher();
    DesktopWatcher(const DesktopWatcher&) = delete;
    DesktopWatcher& operator=(const DesktopWatcher&) = delete;

    // Reaps a child started without reaping; `exited` runs on the main queue when it has ended.
    void watchChild(int pid, std::function<void()> exited);

    // Runs `task` on the watcher's thread every `seconds` until the watcher ends; for reads
    // that may wait on system services.
    void every(unsigned seconds, std::function<void()> task);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace lumora
