/*
 * Runs delayed jobs by due time, on a worker thread or, where kOwnThread is false, on the
 * caller's. mutex_ guards the job list, the stepped time and the flags, and is released while a
 * job runs, so a job may schedule or cancel others. On a stepped clock, advance() asks for a
 * numbered step and work() answers it once nothing more is due. On the wall clock, work() sleeps
 * until the earliest due time or until schedule() or the destructor wakes it.
 */
#include "services/ServiceTimeline.h"

#include <algorithm>
#include <cmath>
#include <pthread.h>

namespace bullride {

ServiceTimeline::ServiceTimeline(Clock clock) : clock_(clock) {
    if constexpr (kOwnThread)
        thread_ = std::thread([this] { work(); });
}

ServiceTimeline::~ServiceTimeline() {
    {
        // Set under the lock so that the worker cannot test stop_, miss the change and then sleep
        // through the notification.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

double ServiceTimeline::nowLocked() const {
    if (clock_ == Clock::Stepped)
        return steppedNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double ServiceTimeline::now() const {
    std::lock_guard lock(mutex_);
    return nowLocked();
}

std::uint64_t ServiceTimeline::schedule(double delaySeconds, std::function<void()> job) {
    // The negated test also catches NaN, which fails every comparison. NaN, negative and infinite
    // delays all become 0.
    if (!(delaySeconds >= 0.0) || std::isinf(delaySeconds))
        delaySeconds = 0.0;
    std::uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        // Ids start at 1, so 0 never names a job.
        id = ++nextId_;
        jobs_.push_back({nowLocked() + delaySeconds, id, std::move(job)});
        changed_ = true;
    }
    // A stepped clock runs nothing until it is advanced.
    if (clock_ == Clock::Wall)
        wake_.notify_all();
    return id;
}

bool ServiceTimeline::cancel(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    // A job leaves the list before it runs, so one that is running or done is not found here.
    return std::erase_if(jobs_, [id](const Job& j) { return j.id == id; }) > 0;
}

void ServiceTimeline::advance(double seconds) {
    if (clock_ != Clock::Stepped)
        return;
    std::unique_lock lock(mutex_);
    // A step of 0 leaves the time alone but still runs what is due, such as jobs scheduled with no
    // delay.
    if (seconds > 0.0 && std::isfinite(seconds))
        steppedNow_ += seconds;
    if constexpr (!kOwnThread) {
        // runDueHere() takes the mutex itself, and it is not recursive.
        lock.unlock();
        runDueHere();
        return;
    }
    // A caught-up thread with nothing due would only wake to say so: the step is done as it
    // is asked, which spares every frame of a headless run two thread switches.
    const bool idle = stepsDone_ == stepsAsked_;
    const bool anyDue =
        std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.due <= steppedNow_; });
    const std::uint64_t step = ++stepsAsked_;
    if (idle && !anyDue) {
        stepsDone_ = step;
        return;
    }
    wake_.notify_all();
    // Waits for this step or a later one, since one pass of the worker can answer several callers'
    // steps at once. A job must not call this on the worker, which would then wait for itself.
    caughtUp_.wait(lock, [&] { return stepsDone_ >= step || stop_; });
}

bool ServiceTimeline::takeDue(double now, Job& out) {
    // The list is unsorted, so all of it is scanned. With ids 5 and 3 both due at 2.0, 3 is taken
    // first.
    auto first = jobs_.end();
    for (auto it = jobs_.begin(); it != jobs_.end(); ++it)
        if (it->due <= now && (first == jobs_.end() || it->due < first->due ||
                               (it->due == first->due && it->id < first->id)))
            first = it;
    if (first == jobs_.end())
        return false;
    out = std::move(*first);
    jobs_.erase(first);
    return true;
}

void ServiceTimeline::runDue() {
    if constexpr (!kOwnThread)
        runDueHere();
}

void ServiceTimeline::runDueHere() {
    for (;;) {
        Job job;
        {
            std::lock_guard lock(mutex_);
            // The time is read afresh each round, so a job that schedules another with no delay
            // has it run in this same call.
            if (stop_ || !takeDue(nowLocked(), job))
                return;
        }
        job.run();
    }
}

void ServiceTimeline::work() {
    if constexpr (kOwnThread)
        pthread_setname_np(pthread_self(), kThreadName);
    std::unique_lock lock(mutex_);
    while (!stop_) {
        // On a stepped clock the thread works only for the step it was asked for.
        const std::uint64_t step = stepsAsked_;
        if (clock_ == Clock::Stepped && stepsDone_ == step) {
            wake_.wait(lock, [&] { return stop_ || stepsAsked_ != stepsDone_; });
            continue;
        }
        Job job;
        if (takeDue(nowLocked(), job)) {
            lock.unlock();
            job.run();
            lock.lock();
            continue;
        }
        if (clock_ == Clock::Stepped) {
            stepsDone_ = step;
            caughtUp_.notify_all();
            continue;
        }
        // Cleared under the same lock as the scan below, so a job added once the wait releases the
        // lock sets it again and ends the sleep early. Asleep until 5.0, the thread then
        // recomputes for a new job due at 1.0.
        changed_ = false;
        if (jobs_.empty()) {
            wake_.wait(lock, [&] { return stop_ || changed_; });
            continue;
        }
        double next = jobs_.front().due;
        for (const Job& j : jobs_)
            next = std::min(next, j.due);
        const auto at = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(next));
        wake_.wait_until(lock, at, [&] { return stop_ || changed_; });
    }
    caughtUp_.notify_all();
}

} // namespace bullride
