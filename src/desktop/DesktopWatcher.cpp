/*
 * Runs a GLib main loop on a private thread and turns its events into tasks on the main queue. The
 * constructor starts the thread and returns only when the first folder monitors are in place. From
 * then on the thread adjusts the monitors itself after each change, while child watches and timers
 * are attached to its context from outside. The destructor stops the loop, joins the thread and
 * only then releases the loop and the context.
 */
#include "desktop/DesktopWatcher.h"

#include <gio/gio.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "base/MainQueue.h"
#include "desktop/DesktopEntryFiles.h"

namespace lumora {

struct DesktopWatcher::State {
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    // The applications folders and every folder below them, watched by path; walked with the
    // listing's own rules, so no link loop or FIFO can hold the thread.
    std::map<std::string, GFileMonitor*> monitors;
    std::function<void()> applicationsChanged;
    // Set while a change is queued: a package install touching many files costs one reading.
    std::shared_ptr<std::atomic<bool>> changeQueued = std::make_shared<std::atomic<bool>>(false);
    std::thread thread;
    // Guards `started` only; the monitors need no lock, as they are touched on the watcher's
    // thread alone.
    std::mutex mutex;
    std::condition_variable ready;
    bool started = false;

    void run();
    void watchFolders();
    void stopWatching();
    static void onChanged(GFileMonitor*, GFile*, GFile*, GFileMonitorEvent, gpointer self);
};

namespace {

struct ChildWatch {
    std::function<void()> exited;
};

// A child watch source fires once and is then removed, so the callback may be moved out;
// deleteChildWatch frees the emptied holder afterwards. If the context goes first, the holder is
// freed without `exited` being posted.
void childExited(GPid pid, gint /*status*/, gpointer data) {
    auto* watch = static_cast<ChildWatch*>(data);
    g_spawn_close_pid(pid);
    post(std::move(watch->exited));
}

void deleteChildWatch(gpointer data) {
    delete static_cast<ChildWatch*>(data);
}

gboolean runRepeatedTask(gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_CONTINUE;
}

void deleteRepeatedTask(gpointer data) {
    delete static_cast<std::function<void()>*>(data);
}

}  // namespace

// Monitors report on the context that was the thread's default when they were made.
void DesktopWatcher::State::run() {
    g_main_context_push_thread_default(context);
    watchFolders();
    {
        // The flag is set under the mutex so that the constructor cannot miss the notification
        // between testing it and going to sleep.
        std::lock_guard lock(mutex);
        started = true;
    }
    ready.notify_all();
    g_main_loop_run(loop);
    // Monitors are released on this thread while its context is still the thread's default, before
    // the destructor's join returns.
    stopWatching();
    g_main_context_pop_thread_default(context);
}

// The applications folders are watched also while missing, so that one made later counts;
// folders that appeared below them are added and those gone dropped.
void DesktopWatcher::State::watchFolders() {
    const std::vector<std::string> roots = DesktopEntryFiles::applicationFolders();
    std::set<std::string> wanted(roots.begin(), roots.end());
    for (const std::string& folder : DesktopEntryFiles::folders(roots)) wanted.insert(folder);
    for (auto watched = monitors.begin(); watched != monitors.end();) {
        if (wanted.contains(watched->first)) {
            ++watched;
            continue;
        }
        // onChanged may have brought us here from this very monitor; GLib holds its own reference
        // during the emission, so the object outlives the unref below.
        g_signal_handlers_disconnect_by_data(watched->second, this);
        g_object_unref(watched->second);
        watched = monitors.erase(watched);
    }
    for (const std::string& folder : wanted) {
        if (monitors.contains(folder)) continue;
        GFile* file = g_file_new_for_path(folder.c_str());
        GFileMonitor* monitor =
            g_file_monitor_directory(file, G_FILE_MONITOR_NONE, nullptr, nullptr);
        g_object_unref(file);
        // A folder that cannot be monitored stays out of the map, so the next change anywhere
        // tries it again.
        if (!monitor) continue;
        g_signal_connect(monitor, "changed", G_CALLBACK(onChanged), this);
        monitors.emplace(folder, monitor);
    }
}

void DesktopWatcher::State::stopWatching() {
    for (auto& [folder, monitor] : monitors) {
        g_signal_handlers_disconnect_by_data(monitor, this);
        g_object_unref(monitor);
    }
    monitors.clear();
}

void DesktopWatcher::State::onChanged(GFileMonitor*, GFile*, GFile*, GFileMonitorEvent,
                                      gpointer self) {
    auto* state = static_cast<State*>(self);
    // This comes before the early return below: a folder created while a reading is already queued
    // must still get its monitor.
    state->watchFolders();
    if (state->changeQueued->exchange(true)) return;
    // The task takes copies of the flag and the callback, not of `state`, because it may run after
    // the watcher is gone.
    post([queued = state->changeQueued, changed = state->applicationsChanged] {
        // Cleared before the reading starts, so that a change arriving during it queues another
        // one instead of being lost.
        queued->store(false);
        changed();
    });
}

DesktopWatcher::DesktopWatcher(std::function<void()> applicationsChanged)
    : state_(std::make_unique<State>()) {
    state_->applicationsChanged = std::move(applicationsChanged);
    state_->context = g_main_context_new();
    state_->loop = g_main_loop_new(state_->context, FALSE);
    // The thread borrows the state by raw pointer; that holds because the destructor joins it
    // before state_ is freed.
    state_->thread = std::thread([state = state_.get()] { state->run(); });
    std::unique_lock lock(state_->mutex);
    state_->ready.wait(lock, [this] { return state_->started; });
}

DesktopWatcher::~DesktopWatcher() {
    // Quitting goes through a source in the context, so it takes effect inside the running loop. A
    // direct call made before g_main_loop_run had begun would be forgotten when the loop marked
    // itself running.
    g_main_context_invoke(
        state_->context,
        [](gpointer loop) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        },
        state_->loop);
    state_->thread.join();
    g_main_loop_unref(state_->loop);
    g_main_context_unref(state_->context);
}

void DesktopWatcher::watchChild(int pid, std::function<void()> exited) {
    // GLib requires `pid` to be a child of this process that nobody else waits for. A child that
    // has already ended is still reported, since its status stays until it is collected.
    GSource* source = g_child_watch_source_new(pid);
    g_source_set_callback(source, G_SOURCE_FUNC(childExited), new ChildWatch{std::move(exited)},
                          deleteChildWatch);
    g_source_attach(source, state_->context);
    // The context keeps its own reference from the attach, so ours can go.
    g_source_unref(source);
}

// The first run comes after `seconds`, not at once. The task shares the thread with the monitors
// and child watches, so their events wait while it runs.
void DesktopWatcher::every(unsigned seconds, std::function<void()> task) {
    GSource* source = g_timeout_source_new_seconds(seconds);
    g_source_set_callback(source, runRepeatedTask, new std::function<void()>(std::move(task)),
                          deleteRepeatedTask);
    g_source_attach(source, state_->context);
    g_source_unref(source);
}

}  // namespace lumora
