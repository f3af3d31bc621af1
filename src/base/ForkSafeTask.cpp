#include "base/ForkSafeTask.h"

#include <pthread.h>

#include <mutex>
#include <vector>

namespace lumora::forksafe {
namespace {

struct Threads {
    std::mutex mutex;
    std::vector<std::thread> kept;
    // At exit, a thread still running is waited for (a joinable std::thread would terminate).
    ~Threads() { joinAll(); }

    void joinAll() {
        std::vector<std::thread> joining;
        {
            std::lock_guard lock(mutex);
            joining.swap(kept);
        }
        for (std::thread& thread : joining) thread.join();
    }
};

Threads& threads() {
    static Threads all;
    return all;
}

// Runs in the forking thread before any fork of the process.
void joinBeforeFork() {
    threads().joinAll();
}

}  // namespace

namespace detail {

void keep(std::thread thread) {
    static std::once_flag registered;
    std::call_once(registered, [] { pthread_atfork(joinBeforeFork, nullptr, nullptr); });
    Threads& all = threads();
    std::lock_guard lock(all.mutex);
    all.kept.push_back(std::move(thread));
}

}  // namespace detail

size_t threadsKept() {
    Threads& all = threads();
    std::lock_guard lock(all.mutex);
    return all.kept.size();
}

}  // namespace lumora::forksafe
