/*
 * Exercises MemoryStore through its typed getters and setters, with a new store for each test or
 * table row so that nothing carries over. Values go in with setInt, setText or addInt and are read
 * back to check defaults, key matching, change of kind and saturation.
 */
#include "state/MemoryStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace bullride {
namespace {

TEST(MemoryStoreTest, MissingKeysGiveTheCallersDefault) {
    MemoryStore store;
    EXPECT_EQ(store.getInt("Completed_Levels", 1), 1);
    EXPECT_EQ(store.getText("LastEnergyFillTime"), "");
    EXPECT_EQ(store.getText("sysString", "none"), "none");
    EXPECT_FALSE(store.contains("Completed_Levels"));
}

TEST(MemoryStoreTest, KeepsWritesAndTellsKeysApartByCase) {
    MemoryStore store;
    store.setInt("Cash", 5);
    store.setInt("cash", 6);
    store.setText("LastEnergyFillTime", "t");
    EXPECT_EQ(store.getInt("Cash"), 5);
    EXPECT_EQ(store.getInt("cash"), 6);
    EXPECT_EQ(store.getText("LastEnergyFillTime"), "t");
    EXPECT_TRUE(store.contains("Cash"));
    EXPECT_EQ(store.size(), 3u);
}

TEST(MemoryStoreTest, OtherKindReadsDefaultAndWritesReplaceTheKind) {
    MemoryStore store;
    store.setText("Lives", "ten");
    // The key exists but holds text, so the int read falls back to the given default instead of
    // parsing it.
    EXPECT_EQ(store.getInt("Lives", -1), -1);
    store.setInt("Lives", 10);
    EXPECT_EQ(store.getInt("Lives", -1), 10);
    EXPECT_EQ(store.getText("Lives", "none"), "none");
}

struct AddCase {
    int start;
    std::int64_t delta;
    int expected;
};

TEST(MemoryStoreTest, AddIntSaturatesAtTheIntLimits) {
    // The sums cross the limits on both sides: INT_MAX - 1 plus 2 is one too many and stays at
    // INT_MAX. INT_MAX plus INT64_MAX does not even fit in 64 bits, so adding first and clamping
    // afterwards would overflow.
    const AddCase cases[] = {
        {0, 5, 5},
        {INT_MAX - 1, 1, INT_MAX},
        {INT_MAX - 1, 2, INT_MAX},
        {INT_MAX, INT64_MAX, INT_MAX},
        {INT_MIN + 1, -1, INT_MIN},
        {INT_MIN + 1, -2, INT_MIN},
        {INT_MIN, INT64_MIN, INT_MIN},
        {INT_MAX, INT64_MIN, INT_MIN},
        {-3, 3, 0},
    };
    for (const auto& c : cases) {
        MemoryStore store;
        store.setInt("Cash", c.start);
        EXPECT_EQ(store.addInt("Cash", c.delta), c.expected) << c.start << " + " << c.delta;
        EXPECT_EQ(store.getInt("Cash"), c.expected);
    }
}

TEST(MemoryStoreTest, AddIntStartsFromTheDefault) {
    MemoryStore store;
    // The key is missing, so the third argument is the starting value: 1 + 1 gives 2, and the sum
    // is stored.
    EXPECT_EQ(store.addInt("Completed_Levels", 1, 1), 2);
    EXPECT_EQ(store.getInt("Completed_Levels"), 2);
}

} // namespace
} // namespace bullride
