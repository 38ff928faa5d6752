#include "SaveTestSupport.h"
#include "support/SyncCountingVfs.h"

#include "state/SaveLife.h"
#include "state/SqliteStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

namespace bullride {
namespace {

class SaveLifeTest : public SqliteStoreTest, public ::testing::WithParamInterface<SaveLife> {};

// Both kinds of save go through SQLite and hold every committed value; only the kept one is a
// file, and only it waits for the disk (the count of the kept one shows the counting sees the
// waits). A throwaway leaves nothing in its folder.
TEST_P(SaveLifeTest, OnlyAKeptSaveIsAFileAndWaitsForTheDisk) {
    const bool kept = GetParam() == SaveLife::Kept;
    int syncs = 0;
    {
        SyncCountingVfs vfs;
        SqliteStore::Options options;
        options.clock = fixedNow;
        options.life = GetParam();
        auto store = SqliteStore::open(savePath(), log, std::move(options));
        ASSERT_TRUE(store->isPersistent());
        EXPECT_TRUE(store->savesProgress());
        store->setInt("Cash", 120);
        store->commitFrame();
        store->setText("LastEnergyFillTime", "1/2/2024 3:04:05 AM");
        store->commitFrame();
        EXPECT_EQ(store->pendingWrites(), 0u);
        EXPECT_EQ(store->saveHealth(), SaveHealth::Saving);
        EXPECT_EQ(store->getInt("Cash"), 120);
        store->close();
        syncs = vfs.syncs();
    }
    EXPECT_TRUE(log.lines().empty()) << dump(log);
    if (!kept) {
        EXPECT_EQ(syncs, 0);
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
        return;
    }
    EXPECT_GT(syncs, 0);
    RawDb raw(savePath());
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.integer("SELECT int_value FROM kv WHERE key = 'Cash'"), 120);
    EXPECT_EQ(raw.text("SELECT text_value FROM kv WHERE key = 'LastEnergyFillTime'"),
              "1/2/2024 3:04:05 AM");
}

INSTANTIATE_TEST_SUITE_P(Lives, SaveLifeTest,
                         ::testing::Values(SaveLife::Kept, SaveLife::Throwaway),
                         [](const auto& info) {
                             return info.param == SaveLife::Kept ? "Kept" : "Throwaway";
                         });

} // namespace
} // namespace bullride
