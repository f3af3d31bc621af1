/*
 * Holds tasks with their due times on a clock that moves only when drain() is called. Posting
 * stores an entry and wakes the loop; draining takes out the due entries and runs them. The mutex
 * guards the state but is released before tasks or the wake-up run, so both may call back into the
 * queue.
 */
#include "base/MainQueue.h"

#include <algorithm>
#include <limits>

namespace lumora {

MainQueue& MainQueue::shared() {
    static MainQueue queue;
    return queue;
}

void MainQueue::post(Task task) {
    postAfter(0, std::move(task));
}

void MainQueue::postAfter(double seconds, Task task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Negative delays count as 0; the sequence number settles the order of equal due times.
        entries_.push_back({now_ + std::max(0.0, seconds), nextSequence_++, std::move(task)});
    }
    wakeLoop();
}

void MainQueue::setWakeUp(std::function<void()> wakeUp) {
    std::lock_guard<std::mutex> lock(mutex_);
    wakeUp_ = std::move(wakeUp);
}

void MainQueue::wakeLoop() const {
    std::function<void()> wakeUp;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wakeUp = wakeUp_;
    }
    if (wakeUp) wakeUp();
}

size_t MainQueue::drain(double dt) {
    std::vector<Entry> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        now_ += dt;
        auto notDue = std::stable_partition(entries_.begin(), entries_.end(),
                                            [this](const Entry& e) { return e.due <= now_; });
        // Moved out first, so a task can post without disturbing this loop. At now_ = 1.0 with dt
        // = 0.02, tasks due at 1.01 and 1.005 both leave and are then sorted, 1.005 first.
        due.assign(std::make_move_iterator(entries_.begin()), std::make_move_iterator(notDue));
        entries_.erase(entries_.begin(), notDue);
    }
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (Entry& entry : due) entry.task();
    return due.size();
}

double MainQueue::secondsUntilNextTask() const {
    std::lock_guard<std::mutex> lock(mutex_);
    double next = std::numeric_limits<double>::infinity();
    for (const Entry& entry : entries_) next = std::min(next, entry.due - now_);
    // An overdue task gives a negative difference, reported as 0; infinity passes through.
    return std::max(0.0, next);
}

double MainQueue::now() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return now_;
}

size_t MainQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

void MainQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
    now_ = 0;
    nextSequence_ = 0;
}

}  // namespace lumora
