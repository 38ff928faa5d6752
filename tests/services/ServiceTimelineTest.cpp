#include "services/ServiceTimeline.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace bullride {
namespace {

// What the jobs did, written on the timeline's thread and read after advance() returned.
struct Trace {
    std::mutex mutex;
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    void add(int v) {
        std::lock_guard lock(mutex);
        ran.push_back(v);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<int> get() {
        std::lock_guard lock(mutex);
        return ran;
    }
};

TEST(ServiceTimelineTest, SteppedTimeRunsWhatIsDueInOrderOnItsOwnThread) {
    ServiceTimeline timeline(ServiceTimeline::Clock::Stepped);
    Trace trace;
    timeline.schedule(1.5, [&] { trace.add(3); });
    timeline.schedule(0.0, [&] { trace.add(1); });
    timeline.schedule(0.0, [&] { trace.add(2); });
    const auto cancelled = timeline.schedule(1.0, [&] { trace.add(99); });
    EXPECT_TRUE(trace.get().empty()) << "a stepped clock runs nothing before it is advanced";
    EXPECT_TRUE(timeline.cancel(cancelled));
    timeline.advance(1.4);
    EXPECT_EQ(trace.get(), (std::vector<int>{1, 2}));
    timeline.advance(0.1);
    EXPECT_EQ(trace.get(), (std::vector<int>{1, 2, 3}));
    EXPECT_DOUBLE_EQ(timeline.now(), 1.5);
    EXPECT_FALSE(timeline.cancel(cancelled)) << "gone already";
    for (const auto& id : trace.threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

TEST(ServiceTimelineTest, TheWallClockRunsADueJobWithoutBeingAdvanced) {
    ServiceTimeline timeline(ServiceTimeline::Clock::Wall);
    std::mutex mutex;
    std::condition_variable done;
    bool ran = false;
    timeline.schedule(0.0, [&] {
        std::lock_guard lock(mutex);
        ran = true;
        done.notify_all();
    });
    timeline.schedule(3600.0, [] { FAIL() << "an hour away: never due in this test"; });
    std::unique_lock lock(mutex);
    // Waits for the thread, not for a length of time: a job due now runs as soon as it can.
    done.wait(lock, [&] { return ran; });
    EXPECT_TRUE(ran);
}

// Most steps have nothing due (a headless run steps the timeline every frame): they leave the
// thread asleep, and whatever falls due later, or is scheduled by a job, still runs there.
TEST(ServiceTimelineTest, StepsWithNothingDueLeaveTheWorkToItsThread) {
    ServiceTimeline timeline(ServiceTimeline::Clock::Stepped);
    Trace trace;
    timeline.schedule(1.0, [&] {
        trace.add(1);
        timeline.schedule(0.0, [&] { trace.add(2); });
        timeline.schedule(0.5, [&] { trace.add(3); });
    });
    const std::vector<std::vector<int>> after{{}, {}, {}, {1, 2}, {1, 2}, {1, 2, 3}, {1, 2, 3}};
    for (std::size_t i = 0; i < after.size(); ++i) {
        timeline.advance(0.25);
        EXPECT_EQ(trace.get(), after[i]) << "after step " << i + 1;
    }
    for (const auto& id : trace.threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

} // namespace
} // namespace bullride
