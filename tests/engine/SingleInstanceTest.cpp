#include "engine/SingleInstance.h"
#include "engine/Component.h"

#include <gtest/gtest.h>

#include <memory>

namespace bullride {
namespace {

class Probe : public Component, public SingleInstance<Probe> {
    BULLRIDE_COMPONENT(Probe)
public:
    void awake() override { becomeInstance(); }
};

// Scenes overlap for a moment: the next scene's component wakes before the old one goes, and
// the old one's going must not take the new one's place away.
TEST(SingleInstanceTest, TheLatestToWakeHoldsItUntilItGoes) {
    auto first = std::make_unique<Probe>();
    EXPECT_EQ(Probe::Instance(), nullptr) << "made but not awake";
    first->awake();
    EXPECT_EQ(Probe::instance, first.get());

    auto second = std::make_unique<Probe>();
    second->awake();
    EXPECT_EQ(Probe::Instance(), second.get());
    first.reset();
    EXPECT_EQ(Probe::Instance(), second.get());

    second.reset();
    EXPECT_EQ(Probe::Instance(), nullptr);
}

} // namespace
} // namespace bullride
