#include "SaveTestSupport.h"
#include "support/SyncCountingVfs.h"

#include "state/SaveLife.h"
#include "state/SqliteStore.h"

#include <gtest/gtest.h>

#include <utility>

namespace bullride {
namespace {

class SaveLifeTest : public SqliteStoreTest, public ::testing::WithParamInterface<SaveLife> {};

// Both kinds of save go through SQLite and hold every committed value; only the kept one waits
// for the disk (the count of the kept one shows the counting sees the waits).
TEST_P(SaveLifeTest, OnlyAKeptSaveWaitsForTheDisk) {
    const bool kept = GetParam() == SaveLife::Kept;
    int syncs = 0;
    {
        SyncCountingVfs vfs;
        SqliteStore::Options options;
        options.clock = fixedNow;
        options.life = GetParam();
        auto store = SqliteStore::open(savePath(), log, std::move(options));
        ASSERT_TRUE(store->isPersistent());
        store->setInt("Cash", 120);
        store->commitFrame();
        store->setText("LastEnergyFillTime", "1/2/2024 3:04:05 AM");
        store->commitFrame();
        store->close();
        syncs = vfs.syncs();
    }
    if (kept)
        EXPECT_GT(syncs, 0);
    else
        EXPECT_EQ(syncs, 0);
    RawDb raw(savePath());
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.integer("SELECT int_value FROM kv WHERE key = 'Cash'"), 120);
    EXPECT_EQ(raw.text("SELECT text_value FROM kv WHERE key = 'LastEnergyFillTime'"),
              "1/2/2024 3:04:05 AM");
    EXPECT_TRUE(log.lines().empty()) << dump(log);
}

INSTANTIATE_TEST_SUITE_P(Lives, SaveLifeTest,
                         ::testing::Values(SaveLife::Kept, SaveLife::Throwaway),
                         [](const auto& info) {
                             return info.param == SaveLife::Kept ? "Kept" : "Throwaway";
                         });

} // namespace
} // namespace bullride
