#pragma once
// Work done on a thread of its own while the calling thread does something else, which a
// fork() elsewhere in the process waits for. A library that forks a helper from a process with
// other threads (D-Bus starting its session daemon while SDL starts the video, where there is no
// session bus) leaves the child with every lock another thread held at that moment: a child
// forked while such a thread was inside the allocator never gets to allocate. So every fork
// first joins these threads. The work must not fork, nor wait for a thread that may fork.
#include <cstdint>
#include <future>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace lumora::forksafe {

namespace detail {
// Keeps the thread until a fork or join() joins it; answers the ticket to join it by.
std::uint64_t keep(std::thread thread);
// Joins the kept thread unless a fork has joined it already.
void join(std::uint64_t ticket);

// Joins the thread when the caller's part ends, also by an exception.
struct Joiner {
    std::uint64_t ticket;
    ~Joiner() { join(ticket); }
};
}  // namespace detail

// Runs `work` on a thread of its own while the calling thread runs `meanwhile`, and answers
// work's result (or throws its exception) once its thread is joined: no thread outlives the
// call. Where no thread can be started, work runs first, then meanwhile.
template <typename Work, typename Meanwhile>
std::invoke_result_t<Work> runBeside(Work work, Meanwhile meanwhile) {
    std::packaged_task<std::invoke_result_t<Work>()> task(std::move(work));
    std::future<std::invoke_result_t<Work>> result = task.get_future();
    std::thread thread;
    try {
        thread = std::thread(std::move(task));
    } catch (const std::system_error&) {
        task();
        meanwhile();
        return result.get();
    }
    {
        const detail::Joiner joiner{detail::keep(std::move(thread))};
        meanwhile();
    }
    return result.get();
}

// How many threads started here have not been joined yet.
size_t threadsKept();

}  // namespace lumora::forksafe
