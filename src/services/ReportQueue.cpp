#include "services/ReportQueue.h"

#include <utility>

namespace bullride {

void ReportQueue::post(std::function<void()> report) {
    std::lock_guard lock(mutex_);
    reports_.push_back(std::move(report));
}

std::size_t ReportQueue::deliver() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        due.swap(reports_);
    }
    // Run outside the lock: a report may post another, from this thread or any other.
    for (auto& report : due)
        report();
    return due.size();
}

std::size_t ReportQueue::pending() const {
    std::lock_guard lock(mutex_);
    return reports_.size();
}

void ReportQueue::clear() {
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(mutex_);
    dropped.swap(reports_);
}

} // namespace bullride
