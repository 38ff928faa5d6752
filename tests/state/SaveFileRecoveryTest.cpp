#include "SaveTestSupport.h"

#include "platform/Log.h"
#include "state/SqliteStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>

namespace bullride {
namespace {

struct BrokenFile {
    const char* name;
    // Leaves a file at the path that is not a usable save.
    std::function<void(const std::string& path)> make;
};

class BrokenFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenFileTest, IsMovedAsideAndAFreshSaveStarts) {
    GetParam().make(savePath());
    const std::string original = readBytes(savePath());
    const bool hadWal = fs::exists(savePath() + "-wal");
    const std::string originalWal = hadWal ? readBytes(savePath() + "-wal") : "";
    const std::string movedTo = savePath() + ".corrupt-" + kStamp;

    auto store = open();
    EXPECT_TRUE(store->isPersistent());
    EXPECT_TRUE(log.contains(LogLevel::Error, "moved it to " + movedTo)) << dump(log);
    EXPECT_EQ(readBytes(movedTo), original);
    if (hadWal) {
        EXPECT_EQ(readBytes(movedTo + "-wal"), originalWal);
    }
    EXPECT_EQ(store->getInt("Key0", -1), -1);
    EXPECT_EQ(store->getText("Key1", "none"), "none");

    store->setInt("Cash", 33);
    store->close();
    log.clear();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("Cash"), 33);
    EXPECT_TRUE(log.lines().empty()) << dump(log);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFileTest,
    ::testing::Values(
        BrokenFile{"GarbageBytes",
                   [](const std::string& path) {
                       std::string bytes;
                       for (int i = 0; i < 4096; ++i)
                           bytes += static_cast<char>((i * 7919 + 13) % 251);
                       writeBytes(path, bytes);
                       writeBytes(path + "-wal", "not a wal either");
                   }},
        BrokenFile{"ForeignDatabase",
                   [](const std::string& path) {
                       RawDb raw(path);
                       raw.exec("CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('hi')");
                   }},
        BrokenFile{"NewerFormat",
                   [](const std::string& path) {
                       makeGoodSave(path, 3);
                       RawDb(path).exec("PRAGMA user_version = 2");
                   }},
        BrokenFile{"WrongTableLayout",
                   [](const std::string& path) {
                       RawDb raw(path);
                       raw.exec("PRAGMA application_id = 1112688964; PRAGMA user_version = 1;"
                                "CREATE TABLE kv(key TEXT PRIMARY KEY, value)");
                   }},
        BrokenFile{"DamagedPage",
                   [](const std::string& path) {
                       makeGoodSave(path, 300);
                       std::string bytes = readBytes(path);
                       ASSERT_GT(bytes.size(), 4u * 4096);
                       for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i)
                           bytes[i] = static_cast<char>(0xA5);
                       writeBytes(path, bytes);
                   }},
        BrokenFile{"Truncated",
                   [](const std::string& path) {
                       makeGoodSave(path, 300);
                       fs::resize_file(path, 4096 + 100);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, MovedAsideNameTakesACounterWhenTaken) {
    const std::string stamped = savePath() + ".corrupt-" + kStamp;
    writeBytes(stamped, "earlier broken save");
    writeBytes(stamped + "-1", "another earlier one");
    writeBytes(savePath(), "definitely not sqlite, just some words that go on for a while");

    auto store = open();
    EXPECT_TRUE(log.contains(LogLevel::Error, "moved it to " + stamped + "-2")) << dump(log);
    EXPECT_EQ(readBytes(stamped), "earlier broken save");
    EXPECT_EQ(readBytes(stamped + "-1"), "another earlier one");
    EXPECT_TRUE(fs::exists(stamped + "-2"));
}

TEST_F(SqliteStoreTest, LeftoverWalWithoutItsSaveIsMovedAside) {
    writeBytes(savePath() + "-wal", "stale frames of some older file");
    auto store = open();
    EXPECT_TRUE(store->isPersistent());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "-wal without its save file")) << dump(log);
    EXPECT_EQ(readBytes(savePath() + ".corrupt-" + kStamp + "-wal"),
              "stale frames of some older file");
    store->setInt("Cash", 5);
    store->close();
    EXPECT_EQ(open()->getInt("Cash"), 5);
}

TEST_F(SqliteStoreTest, ReadOnlyFileIsCarriedIntoAFreshSave) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores file permissions";
    {
        auto store = open();
        store->setInt("Cash", 400);
        store->setText("LastEnergyFillTime", "then");
    }
    fs::permissions(savePath(), fs::perms::owner_read);
    auto store = open();
    EXPECT_TRUE(store->isPersistent());
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot be written")) << dump(log);
    EXPECT_EQ(store->getInt("Cash"), 400);
    store->close();
    EXPECT_EQ(open()->getText("LastEnergyFillTime"), "then");
}

TEST_F(SqliteStoreTest, SaveRemovedWhileRunningIsRewrittenWithAllProgress) {
    const fs::path saves = folder.path() / "saves";
    const std::string path = (saves / "save.db").string();
    auto store = SqliteStore::open(path, log, fixedNow);
    store->setInt("Cash", 100);
    store->setInt("LevelNo", 4);
    store->commitFrame();

    // The whole folder goes, and for a while a file blocks its name.
    fs::remove_all(saves);
    writeBytes(saves, "blocker");
    store->setInt("Cash", 150);
    store->commitFrame();
    EXPECT_TRUE(log.contains(LogLevel::Error, "disappeared")) << dump(log);
    EXPECT_TRUE(log.contains(LogLevel::Error, "could not save")) << dump(log);
    EXPECT_GT(store->pendingWrites(), 0u);
    store->setInt("Score", 9);
    store->commitFrame();
    EXPECT_EQ(countContaining(log, "could not save"), 1);

    fs::remove(saves);
    store->setText("sysString", "-1");
    store->commitFrame();
    EXPECT_EQ(store->pendingWrites(), 0u);
    EXPECT_TRUE(store->isPersistent());
    store->close();

    log.clear();
    auto reopened = SqliteStore::open(path, log);
    EXPECT_EQ(reopened->getInt("Cash"), 150);
    EXPECT_EQ(reopened->getInt("LevelNo"), 4); // written before the file went away
    EXPECT_EQ(reopened->getInt("Score"), 9);
    EXPECT_EQ(reopened->getText("sysString"), "-1");
    EXPECT_TRUE(log.lines().empty()) << dump(log);
}

} // namespace
} // namespace bullride
