#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace bullride {

// Reports of a service that works on threads of its own, handed over to the main loop. Any
// thread may post; the main loop delivers them once a frame, in the order they were posted, so
// nothing a report does to the game runs anywhere else.
class ReportQueue {
public:
    void post(std::function<void()> report);
    // Main loop: runs every report posted before the call. One posted while they run (a report
    // that answers with another) waits for the next delivery. Returns how many ran.
    std::size_t deliver();
    std::size_t pending() const;
    // Drops what is waiting, undelivered.
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> reports_;
};

} // namespace bullride
