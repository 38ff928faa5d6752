/*
 * Checks that a bus hands a published event to the subscribers of its type, in the order they
 * subscribed, and that a subscription lasts as long as its handle.
 */
#include "engine/EventBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bullride {
namespace {

struct Landed {
    float loss;
};
struct Thrown {};

TEST(EventBusTest, AnEventReachesItsKindsSubscribersInOrderUntilTheirHandlesGo) {
    EventBus bus;
    std::vector<std::string> heard;
    Subscription first = bus.subscribe<Landed>(
        [&](const Landed& e) { heard.push_back("first " + std::to_string(e.loss)); });
    Subscription second = bus.subscribe<Landed>([&](const Landed&) { heard.push_back("second"); });
    Subscription thrown = bus.subscribe<Thrown>([&](const Thrown&) { heard.push_back("thrown"); });
    bus.publish(Landed{0.5f});
    // std::to_string prints a float with six decimals, hence 0.500000.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 0.500000", "second"}));
    heard.clear();
    first.reset();
    bus.publish(Landed{0.25f});
    bus.publish(Thrown{});
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "thrown"}));
    EXPECT_EQ(bus.subscribers<Landed>(), 1u);
}

TEST(EventBusTest, AKindNobodyHearsAndAHandleOutlivingTheBusAreHarmless) {
    Subscription late;
    {
        EventBus bus;
        bus.publish(Thrown{});
        EXPECT_EQ(bus.subscribers<Thrown>(), 0u);
        // The handle is declared outside the block, so the bus is gone by the time it is reset;
        // the reset must not reach into it.
        late = bus.subscribe<Thrown>([](const Thrown&) {});
    }
    late.reset();
    EXPECT_FALSE(late.active());
}

} // namespace
} // namespace bullride
