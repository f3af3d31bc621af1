/*
 * Keeps running threads in one shared table, each under a ticket, until either join() or the
 * handler before a fork takes it out and joins it. Taking out happens under the mutex and joining
 * after it is released, so no thread is joined twice and a long wait does not block the table.
 */
#include "base/ForkSafeTask.h"

#include <pthread.h>

#include <map>
#include <mutex>

namespace lumora::forksafe {
namespace {

struct Threads {
    std::mutex mutex;
    std::uint64_t lastTicket = 0;
    std::map<std::uint64_t, std::thread> kept;

    std::map<std::uint64_t, std::thread> takeAll() {
        std::lock_guard lock(mutex);
        return std::exchange(kept, {});
    }
};

Threads& threads() {
    static Threads all;
    return all;
}

// Runs in the forking thread before any fork of the process.
void joinBeforeFork() {
    for (auto& [ticket, thread] : threads().takeAll()) thread.join();
}

}  // namespace

namespace detail {

std::uint64_t keep(std::thread thread) {
    static std::once_flag registered;
    // Registered once, since each pthread_atfork call would add another handler.
    std::call_once(registered, [] { pthread_atfork(joinBeforeFork, nullptr, nullptr); });
    Threads& all = threads();
    std::lock_guard lock(all.mutex);
    const std::uint64_t ticket = ++all.lastTicket;
    all.kept.emplace(ticket, std::move(thread));
    return ticket;
}

void join(std::uint64_t ticket) {
    std::thread thread;
    {
        Threads& all = threads();
        std::lock_guard lock(all.mutex);
        const auto found = all.kept.find(ticket);
        // A fork took this thread first, so nothing is left to join.
        if (found == all.kept.end()) return;
        thread = std::move(found->second);
        all.kept.erase(found);
    }
    thread.join();
}

}  // namespace detail

size_t threadsKept() {
    Threads& all = threads();
    std::lock_guard lock(all.mutex);
    return all.kept.size();
}

}  // namespace lumora::forksafe
