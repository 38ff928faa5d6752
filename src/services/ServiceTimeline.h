#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bullride {

// A thread of its own that runs jobs when their time has come, for a service that answers
// late. Its clock is either the wall clock (seconds since the timeline started) or a stepped
// one that moves only with advance(), which returns once everything due has run: the same
// thread and the same order of work, with time a test or a script decides. A build without
// threads (the browser's one thread) runs the jobs on the caller's thread instead, in the same
// order: in advance(), and in runDue() for the wall clock, which the main loop calls each frame.
class ServiceTimeline {
public:
    enum class Clock { Wall, Stepped };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kOwnThread = false;
#else
    static constexpr bool kOwnThread = true;
#endif
    // The thread's name, as the system lists it.
    static constexpr const char* kThreadName = "bullride-ads";

    explicit ServiceTimeline(Clock clock);
    // Stops the thread; jobs not yet due never run.
    ~ServiceTimeline();
    ServiceTimeline(const ServiceTimeline&) = delete;
    ServiceTimeline& operator=(const ServiceTimeline&) = delete;

    // Runs `job` on the timeline's thread `delaySeconds` from now; jobs due together run in the
    // order they were scheduled. On a stepped clock nothing runs before the next advance().
    // Returns an id for cancel().
    std::uint64_t schedule(double delaySeconds, std::function<void()> job);
    // False when the job has run, is running or never was.
    bool cancel(std::uint64_t id);
    double now() const;
    Clock clock() const {
        return clock_;
    }

    // Stepped clock only: moves it on and waits until the thread has run every job due by then.
    void advance(double seconds);
    // Without a thread of its own: runs every job due by now, here. Does nothing otherwise.
    void runDue();

private:
    struct Job {
        double due;
        std::uint64_t id;
        std::function<void()> run;
    };

    void work();
    void runDueHere();
    double nowLocked() const;
    // The earliest job due by `now`, taken off the list; false when none is.
    bool takeDue(double now, Job& out);

    const Clock clock_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable caughtUp_;
    std::vector<Job> jobs_;
    std::uint64_t nextId_ = 0;
    double steppedNow_ = 0.0;
    std::uint64_t stepsAsked_ = 0;
    std::uint64_t stepsDone_ = 0;
    bool changed_ = false;
    bool stop_ = false;
    std::thread thread_; // started once everything above is ready
};

} // namespace bullride
