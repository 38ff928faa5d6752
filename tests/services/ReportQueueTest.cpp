/*
 * Tests the pieces that carry service reports to the main loop: a queue that threads post to and
 * one thread drains, an event whose handlers live as long as their Subscription, and a receiver
 * whose wrapped callbacks fall silent once it is destroyed. The queue tests check what deliver()
 * returns and the order in which the posted closures ran. The event and receiver tests end
 * lifetimes in awkward orders and check which handlers were still called.
 */
#include "services/ReportQueue.h"
#include "base/Event.h"
#include "services/ReportReceiver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace bullride {
namespace {

TEST(ReportQueueTest, DeliversInPostingOrderAndLeavesAnswersForTheNextDelivery) {
    ReportQueue queue;
    std::vector<int> ran;
    queue.post([&] { ran.push_back(1); });
    queue.post([&] {
        ran.push_back(2);
        // Posted while deliver() is running, so it has to wait for the next call: the first
        // delivery returns 2 and leaves this one pending.
        queue.post([&] { ran.push_back(3); });
    });
    EXPECT_EQ(queue.deliver(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.pending(), 1u);
    EXPECT_EQ(queue.deliver(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.deliver(), 0u);
}

// Services post from threads of their own while the main loop delivers: every report runs once,
// on the delivering thread, and each poster's reports keep their order.
TEST(ReportQueueTest, ReportsFromOtherThreadsRunOnceEachOnTheMainLoopInTheirOrder) {
    constexpr int kPosters = 4;
    constexpr int kEach = 5000;
    ReportQueue queue;
    const std::thread::id mainLoop = std::this_thread::get_id();
    std::vector<int> next(kPosters, 0); // touched by the main loop only
    int outOfOrder = 0;
    int elsewhere = 0;
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p)
        posters.emplace_back([&, p] {
            for (int i = 0; i < kEach; ++i)
                queue.post([&, p, i] {
                    if (std::this_thread::get_id() != mainLoop)
                        ++elsewhere;
                    // Each poster's reports must arrive as 0, 1, 2 and so on; a swapped or
                    // repeated one no longer matches its counter.
                    if (next[static_cast<std::size_t>(p)]++ != i)
                        ++outOfOrder;
                });
            // Raised after the poster's last post, so once the loop below reads 4 here, an empty
            // queue means that nothing more can come.
            ++finished;
        });
    std::size_t delivered = 0;
    while (finished.load() < kPosters || queue.pending() > 0)
        delivered += queue.deliver();
    for (auto& t : posters)
        t.join();
    delivered += queue.deliver();
    EXPECT_EQ(delivered, static_cast<std::size_t>(kPosters * kEach));
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(elsewhere, 0);
}

TEST(EventTest, ASubscriptionThatEndedOrWentIsNotCalled) {
    Event<int> event;
    std::vector<int> got;
    Subscription kept = event.subscribe([&](const int& v) { got.push_back(v); });
    {
        Subscription gone = event.subscribe([&](const int& v) { got.push_back(100 + v); });
        event.raise(1);
    }
    event.raise(2);
    kept.reset();
    event.raise(3);
    EXPECT_EQ(got, (std::vector<int>{1, 101, 2}));
    EXPECT_EQ(event.subscribers(), 0u);
}

TEST(EventTest, AHandlerMayEndAnotherBeforeItsTurnAndAnEventMayGoFirst) {
    Subscription second;
    int calls = 0;
    auto event = std::make_unique<Event<>>();
    Subscription first = event->subscribe([&] {
        ++calls;
        // Ends the second subscription while raise() is still under way; its handler must then be
        // passed over, leaving calls at 1 instead of 11.
        second.reset();
    });
    second = event->subscribe([&] { calls += 10; });
    event->raise();
    EXPECT_EQ(calls, 1);
    event.reset();
    first.reset(); // after its event has gone: nothing to remove, nothing breaks
    EXPECT_FALSE(first.active());
}

TEST(ReportReceiverTest, ACallbackForAReceiverThatWentIsDropped) {
    int calls = 0;
    std::function<void(int)> callback;
    {
        ReportReceiver receiver;
        callback = receiver.bind(std::function<void(int)>([&](int v) { calls += v; }));
        callback(2);
    }
    // The receiver is destroyed by now, so the wrapper must swallow the 5: the sum stays at 2 and
    // does not become 7.
    callback(5);
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace bullride
