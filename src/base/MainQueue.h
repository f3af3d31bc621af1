#pragma once
// The main-thread task queue, drained once per frame by the platform loop. Delays run on the
// loop's clock (measured, or advanced by the fixed time step), so scripted runs are repeatable.
// post() may be called from any thread; tasks always run on the main thread. A loop that sleeps
// between frames is woken by every post, and by wakeLoop() for work it only reads.
#include <functional>
#include <mutex>
#include <vector>

namespace lumora {

class MainQueue {
public:
    using Task = std::function<void()>;

    static MainQueue& shared();

    void post(Task task);
    void postAfter(double seconds, Task task);

    // Advances the clock by dt and runs every task that is due, in order of due time (tasks
    // due at the same time run in the order they were posted). Tasks posted while draining run
    // at the next drain.
    // Returns how many tasks ran.
    size_t drain(double dt);
    double now() const;
    size_t pendingCount() const;
    // Seconds until the next task is due (0 when one is due); infinity when none waits.
    double secondsUntilNextTask() const;
    void clear();

    // What wakes the sleeping frame loop; called on the posting thread, so it must be safe
    // from any thread. None by default (a loop that never sleeps).
    void setWakeUp(std::function<void()> wakeUp);
    // Wakes the loop without a task: background work whose progress the scene reads.
    void wakeLoop() const;

private:
    struct Entry {
        double due;
        unsigned long sequence;
        Task task;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    double now_ = 0;
    unsigned long nextSequence_ = 0;
    std::function<void()> wakeUp_;
};

// Shorthands for the shared queue.
inline void post(MainQueue::Task task) {
    MainQueue::shared().post(std::move(task));
}
inline void postAfter(double seconds, MainQueue::Task task) {
    MainQueue::shared().postAfter(seconds, std::move(task));
}

}  // namespace lumora
