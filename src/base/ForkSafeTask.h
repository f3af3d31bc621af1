#pragma once
// Work done on a thread of its own while the main thread goes on, which a fork() elsewhere in
// the process waits for. A library that forks a helper from a process with other threads (D-Bus
// starting its session daemon while SDL starts the video, where there is no session bus) leaves
// the child with every lock another thread held at that moment: a child forked while such a
// thread was inside the allocator never gets to allocate. So every fork first joins these
// threads. The work must not fork, nor wait for a thread that may fork.
#include <future>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace lumora::forksafe {

namespace detail {
// Keeps the thread until a fork or the process's exit joins it.
void keep(std::thread thread);
}  // namespace detail

// Runs `work` on a thread of its own; throws std::system_error when no thread can be started.
template <typename Work>
std::future<std::invoke_result_t<Work>> async(Work work) {
    std::packaged_task<std::invoke_result_t<Work>()> task(std::move(work));
    std::future<std::invoke_result_t<Work>> result = task.get_future();
    detail::keep(std::thread(std::move(task)));
    return result;
}

// How many threads started here have not been joined yet.
size_t threadsKept();

// One result worked out ahead on a thread of its own (a start reads what it will need while
// the GL context is made) and taken once. Safe from any thread.
template <typename T>
class Ahead {
public:
    // Starts `work` unless a result is pending already; without a thread, nothing is pending
    // and the taker does the work itself.
    template <typename Work>
    void start(Work work) {
        std::lock_guard lock(mutex_);
        if (result_.valid()) return;
        try {
            result_ = async(std::move(work));
        } catch (const std::system_error&) {
        }
    }
    // The result, waiting for it if the work is under way; nullopt when none is pending.
    std::optional<T> take() {
        std::future<T> result;
        {
            std::lock_guard lock(mutex_);
            result = std::move(result_);
        }
        if (!result.valid()) return std::nullopt;
        return result.get();
    }

private:
    std::mutex mutex_;
    std::future<T> result_;
};

}  // namespace lumora::forksafe
