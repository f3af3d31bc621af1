#include "desktop/DesktopWatcher.h"

#include <gio/gio.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "base/MainQueue.h"

namespace lumora {

struct DesktopWatcher::State {
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    GAppInfoMonitor* monitor = nullptr;
    std::function<void()> applicationsChanged;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable ready;
    bool started = false;

    void run();
    static void onChanged(GAppInfoMonitor*, gpointer self);
};

namespace {

struct ChildWatch {
    std::function<void()> exited;
};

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

// The monitor reports on the context that was the thread's default when it was made.
void DesktopWatcher::State::run() {
    g_main_context_push_thread_default(context);
    monitor = g_app_info_monitor_get();
    g_signal_connect(monitor, "changed", G_CALLBACK(onChanged), this);
    // GIO watches the folders only once they were read; reading them starts the watch.
    g_list_free_full(g_app_info_get_all(), g_object_unref);
    {
        std::lock_guard lock(mutex);
        started = true;
    }
    ready.notify_all();
    g_main_loop_run(loop);
    g_signal_handlers_disconnect_by_data(monitor, this);
    g_object_unref(monitor);
    g_main_context_pop_thread_default(context);
}

void DesktopWatcher::State::onChanged(GAppInfoMonitor*, gpointer self) {
    post(static_cast<State*>(self)->applicationsChanged);
}

DesktopWatcher::DesktopWatcher(std::function<void()> applicationsChanged)
    : state_(std::make_unique<State>()) {
    state_->applicationsChanged = std::move(applicationsChanged);
    state_->context = g_main_context_new();
    state_->loop = g_main_loop_new(state_->context, FALSE);
    state_->thread = std::thread([state = state_.get()] { state->run(); });
    std::unique_lock lock(state_->mutex);
    state_->ready.wait(lock, [this] { return state_->started; });
}

DesktopWatcher::~DesktopWatcher() {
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
    GSource* source = g_child_watch_source_new(pid);
    g_source_set_callback(source, G_SOURCE_FUNC(childExited), new ChildWatch{std::move(exited)},
                          deleteChildWatch);
    g_source_attach(source, state_->context);
    g_source_unref(source);
}

void DesktopWatcher::every(unsigned seconds, std::function<void()> task) {
    GSource* source = g_timeout_source_new_seconds(seconds);
    g_source_set_callback(source, runRepeatedTask, new std::function<void()>(std::move(task)),
                          deleteRepeatedTask);
    g_source_attach(source, state_->context);
    g_source_unref(source);
}

}  // namespace lumora
