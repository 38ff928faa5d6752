/*
 * Drives the key-value save store through its public calls and checks the result in a reopened
 * store or through a separate SQLite connection. Changed values stay in memory as pending writes
 * until commitFrame saves them together; close or destruction saves what is left. The tests follow
 * that path through round trips, clamping, mixed kinds, a refused commit, places that cannot be
 * written, and a process killed while saving. An empty log is part of many checks, because an
 * ordinary run should have nothing to report.
 */
#include "SaveTestSupport.h"

#include "base/Log.h"
#include "state/SqliteStore.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <iterator>
#include <string>

namespace bullride {
namespace {

TEST_F(SqliteStoreTest, CreatesFolderAndWalFileOnFirstOpen) {
    // Neither a nor b exists yet, so open has to create both levels.
    std::string nested = (folder.path() / "a" / "b" / "save.db").string();
    auto store = SqliteStore::open(nested, log);
    EXPECT_TRUE(store->isPersistent());
    EXPECT_TRUE(fs::is_regular_file(nested));
    // WAL mode is recorded in the database file itself, so a separate connection can see it.
    RawDb raw(nested);
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
    EXPECT_TRUE(log.lines().empty()) << dump(log);
}

TEST_F(SqliteStoreTest, ValuesSurviveCloseAndReopen) {
    // The explicit length keeps the zero byte and the b; built from the literal alone, the string
    // would end after the a.
    const std::string withNul("a\0b", 3);
    // Longer than SQLite's default page of 4096 bytes, so the value does not fit in one such page.
    const std::string longText(5000, 'x');
    {
        auto store = open();
        store->setInt("Cash", 120);
        store->setInt("cash", 7); // keys are case-sensitive
        store->setInt("Max", INT_MAX);
        store->setInt("Min", INT_MIN);
        store->setInt("Zero", 0);
        store->setText("LastEnergyFillTime", "1/2/2024 3:04:05 AM");
        store->setText("Empty", "");
        store->setText("Nul", withNul);
        store->setText("Long", longText);
        store->setText("Unicode", "Çé ✓");
        store->close();
    }
    // Defaults of -1 below tell a lost key from a stored 0.
    auto store = open();
    EXPECT_EQ(store->getInt("Cash", -1), 120);
    EXPECT_EQ(store->getInt("cash", -1), 7);
    EXPECT_EQ(store->getInt("CASH", -1), -1);
    EXPECT_EQ(store->getInt("Max", -1), INT_MAX);
    EXPECT_EQ(store->getInt("Min", -1), INT_MIN);
    EXPECT_EQ(store->getInt("Zero", -1), 0);
    EXPECT_EQ(store->getText("LastEnergyFillTime"), "1/2/2024 3:04:05 AM");
    // An empty text is a stored value and must not be taken for a missing key.
    EXPECT_EQ(store->getText("Empty", "default"), "");
    EXPECT_EQ(store->getText("Nul"), withNul);
    EXPECT_EQ(store->getText("Long"), longText);
    EXPECT_EQ(store->getText("Unicode"), "Çé ✓");
    EXPECT_TRUE(log.lines().empty()) << dump(log);
}

TEST_F(SqliteStoreTest, MissingKeysGiveTheCallersDefault) {
    auto store = open();
    // Defaults other than 0 show that the caller's value comes back and not a fixed one.
    EXPECT_EQ(store->getInt("Completed_Levels", 1), 1);
    EXPECT_EQ(store->getInt("EnergyBars", 9), 9);
    EXPECT_EQ(store->getText("LastEnergyFillTime"), "");
    EXPECT_EQ(store->getText("sysString", "none"), "none");
    EXPECT_TRUE(log.lines().empty()) << dump(log);
}

TEST_F(SqliteStoreTest, AddIntSaturatesAndTheClampedValueIsSaved) {
    {
        auto store = open();
        store->setInt("Cash", INT_MAX - 5);
        // The true sum would be 95 above INT_MAX, so the result stops at INT_MAX.
        EXPECT_EQ(store->addInt("Cash", 100), INT_MAX);
        // Coins has no value yet, so the sum starts from the given 3. The amount is a 64-bit
        // number far below the int range, and the result stops at INT_MIN.
        EXPECT_EQ(store->addInt("Coins", INT64_MIN, 3), INT_MIN);
        EXPECT_EQ(store->addInt("Score", 10, 5), 15);
    }
    // The first store was destroyed without a commitFrame or close, so these values also depend on
    // the save at destruction.
    auto store = open();
    EXPECT_EQ(store->getInt("Cash"), INT_MAX);
    EXPECT_EQ(store->getInt("Coins"), INT_MIN);
    EXPECT_EQ(store->getInt("Score"), 15);
}

TEST_F(SqliteStoreTest, WritesReachTheFileOnlyWhenTheFrameCommits) {
    auto store = open();
    // Opened after the store, so the kv table is already there; it sees committed rows only, which
    // is what the counts below rely on.
    RawDb other(savePath());
    store->setInt("Cash", 50);
    store->setText("sysString", "-8585000000000000000");
    store->setInt("LevelNo", 2);
    EXPECT_EQ(other.integer("SELECT count(*) FROM kv"), 0);
    // Three different keys were changed, and each counts once.
    EXPECT_EQ(store->pendingWrites(), 3u);
    store->commitFrame();
    EXPECT_EQ(store->pendingWrites(), 0u);
    EXPECT_EQ(other.integer("SELECT count(*) FROM kv"), 3);
    EXPECT_EQ(other.integer("SELECT int_value FROM kv WHERE key = 'Cash'"), 50);
    EXPECT_EQ(other.text("SELECT text_value FROM kv WHERE key = 'sysString'"),
              "-8585000000000000000");
    // Both values written to a key in one frame: the last one lands.
    store->setInt("Cash", 60);
    store->setInt("Cash", 70);
    store->commitFrame();
    EXPECT_EQ(other.integer("SELECT int_value FROM kv WHERE key = 'Cash'"), 70);
}

TEST_F(SqliteStoreTest, FrameWithoutChangesTouchesNoFile) {
    auto store = open();
    store->setInt("EnergyBars", 5);
    store->commitFrame();
    // Must stay the same connection throughout: SQLite's data_version values can only be compared
    // within one connection.
    RawDb other(savePath());
    // data_version moves whenever another connection commits anything.
    long long before = other.integer("PRAGMA data_version");
    store->commitFrame();
    // Setting an equal value must not mark the key as changed, or the next commit would write to
    // the file.
    store->setInt("EnergyBars", 5); // same value again
    store->commitFrame();
    EXPECT_EQ(other.integer("PRAGMA data_version"), before);
    // The counter-check: a real change does move data_version, so the equality above means
    // something.
    store->setInt("EnergyBars", 4);
    store->commitFrame();
    EXPECT_NE(other.integer("PRAGMA data_version"), before);
}

TEST_F(SqliteStoreTest, FailedCommitSavesNothingOfTheFrameAndRetriesLater) {
    auto store = open();
    // Committed first, so that the failed frame has an older value on disk to leave in place.
    store->setInt("Cash", 1);
    store->commitFrame();
    RawDb other(savePath());
    // Make the third write of the frame fail inside the transaction.
    other.exec("CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'Boom' "
               "BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    store->setInt("Cash", 2);
    store->setInt("LevelNo", 3);
    store->setInt("Boom", 1);
    store->setText("LastEnergyFillTime", "later");
    store->commitFrame();
    EXPECT_TRUE(log.contains(LogLevel::Error, "could not save 4 changed keys")) << dump(log);
    EXPECT_TRUE(log.contains("disk says no")) << dump(log);
    EXPECT_EQ(store->pendingWrites(), 4u);
    // Cash is still 1 and is the only row, so the writes that were not refused were rolled back
    // along with the refused one.
    EXPECT_EQ(other.integer("SELECT int_value FROM kv WHERE key = 'Cash'"), 1);
    EXPECT_EQ(other.integer("SELECT count(*) FROM kv"), 1);
    EXPECT_EQ(store->getInt("Cash"), 2); // the game keeps seeing its own writes

    store->commitFrame(); // still failing: no second error line for the same trouble
    EXPECT_EQ(countContaining(log, "could not save"), 1);

    other.exec("DROP TRIGGER refuse");
    // No key is set again, so this commit succeeds with just the four writes kept from the failed
    // frame.
    store->commitFrame();
    EXPECT_EQ(store->pendingWrites(), 0u);
    EXPECT_TRUE(log.contains(LogLevel::Info, "works again"));
    // Cash is updated in place and the other three keys are new, which makes four rows.
    EXPECT_EQ(other.integer("SELECT count(*) FROM kv"), 4);
    EXPECT_EQ(other.integer("SELECT int_value FROM kv WHERE key = 'Cash'"), 2);
    EXPECT_EQ(other.text("SELECT text_value FROM kv WHERE key = 'LastEnergyFillTime'"), "later");
}

TEST_F(SqliteStoreTest, ReadOfTheOtherKindGivesDefaultAndOneWarning) {
    auto store = open();
    store->setText("Cash", "lots");
    store->setInt("EnergyBars", 3);
    // Two defaults, 7 and then 8, show that each read returns its own caller's value, while the
    // log names the key once.
    EXPECT_EQ(store->getInt("Cash", 7), 7);
    EXPECT_EQ(store->getInt("Cash", 8), 8);
    EXPECT_EQ(store->getText("EnergyBars", "dflt"), "dflt");
    EXPECT_EQ(countContaining(log, "\"Cash\""), 1) << dump(log);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "\"EnergyBars\"")) << dump(log);
    // The mismatched reads must leave the stored values and their kinds alone.
    EXPECT_EQ(store->getText("Cash"), "lots");
    EXPECT_EQ(store->getInt("EnergyBars"), 3);
}

TEST_F(SqliteStoreTest, WriteOfTheOtherKindReplacesTheValueAndKind) {
    {
        auto store = open();
        store->setText("Lives", "ten");
        // Puts Lives on disk as text, so the number has to replace an existing row. The key named
        // number changes kind within one frame, before it has any row.
        store->commitFrame();
        store->setInt("Lives", 10);
        store->setInt("number", 4);
        store->setText("number", "four");
    }
    auto store = open();
    EXPECT_EQ(store->getInt("Lives", -1), 10);
    EXPECT_EQ(store->getText("Lives", "gone"), "gone");
    EXPECT_EQ(store->getText("number"), "four");
    EXPECT_EQ(store->getInt("number", -1), -1);
}

struct MemoryOnlyCase {
    const char* name;
    bool needsOrdinaryUser; // root ignores folder permissions
    // Returns a save path no file can be made at.
    std::function<std::string(const fs::path& folder)> makePath;
};

class MemoryOnlyTest : public SqliteStoreTest,
                       public ::testing::WithParamInterface<MemoryOnlyCase> {};

TEST_P(MemoryOnlyTest, KeepsPlayingFromMemory) {
    // Uses its own store, since the path comes from the case. It may run in a child process, where
    // a failed check reaches the parent through the exit status that asOrdinaryUser examines.
    auto play = [&] {
        // The path is made inside play, so a locked folder belongs to the user who then tries to
        // write in it.
        auto store = SqliteStore::open(GetParam().makePath(folder.path()), log);
        EXPECT_FALSE(store->isPersistent());
        EXPECT_FALSE(store->savesProgress());
        EXPECT_TRUE(log.contains(LogLevel::Error, "memory only")) << dump(log);
        store->setInt("Cash", 10);
        store->addInt("Cash", 5);
        store->setText("LastEnergyFillTime", "now");
        store->commitFrame();
        EXPECT_EQ(store->getInt("Cash"), 15);
        EXPECT_EQ(store->getText("LastEnergyFillTime"), "now");
        // With no file to write to, changes must not pile up as pending.
        EXPECT_EQ(store->pendingWrites(), 0u);
        store->close();
        // Counted after close, so the whole run is covered: one notice and no repeat for each
        // commit.
        EXPECT_EQ(countContaining(log, "memory only"), 1);
    };
    if (GetParam().needsOrdinaryUser)
        asOrdinaryUser(folder.path(), play);
    else
        play();
}

INSTANTIATE_TEST_SUITE_P(
    Paths, MemoryOnlyTest,
    ::testing::Values(
        // A regular file where the save folder should be: no one can create the folder, not
        // even root.
        MemoryOnlyCase{"UnusableFolder", false,
                       [](const fs::path& folder) {
                           // A folder cannot be created beneath a regular file, so this case needs
                           // no change of user.
                           writeBytes(folder / "blocked", "a file, not a folder");
                           return (folder / "blocked" / "bullride" / "save.db").string();
                       }},
        MemoryOnlyCase{"EmptyPath", false, [](const fs::path&) { return std::string(); }},
        MemoryOnlyCase{"ReadOnlyFolder", true,
                       [](const fs::path& folder) {
                           fs::create_directory(folder / "locked");
                           // Read and search rights without write: the folder can be entered, but
                           // no file can be created in it.
                           fs::permissions(folder / "locked",
                                           fs::perms::owner_read | fs::perms::owner_exec);
                           return (folder / "locked" / "save.db").string();
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, CloseSavesAndLaterWritesStayInMemory) {
    auto store = open();
    EXPECT_TRUE(store->savesProgress());
    store->setInt("Cash", 8);
    store->close();
    EXPECT_FALSE(store->isPersistent());
    store->setInt("Cash", 9);
    store->commitFrame();
    // A second close must neither fail nor write the 9 that was set after the first.
    store->close();
    EXPECT_EQ(store->getInt("Cash"), 9);
    RawDb raw(savePath());
    EXPECT_EQ(raw.integer("SELECT int_value FROM kv WHERE key = 'Cash'"), 8);
}

TEST_F(SqliteStoreTest, DestroyingTheStoreSavesTheLastFrame) {
    // The temporary store is destroyed at the end of this statement, with no commitFrame or close,
    // so the value reaches the file through destruction alone. The next line opens a new store.
    open()->setInt("TutorialShown", 1);
    EXPECT_EQ(open()->getInt("TutorialShown"), 1);
}

// A save in a folder that cannot be written (a read-only mount, a locked folder) is read as it
// is; play goes on from memory, and one line says that nothing of this run can be saved.
TEST_F(SqliteStoreTest, ReadOnlyFolderWithASaveIsReadAndPlayedFromMemory) {
    const fs::path locked = folder.path() / "locked";
    const std::string path = (locked / "save.db").string();
    fs::create_directory(locked);
    {
        // A separate log, so that the count of exactly one line below covers only the read-only
        // run.
        CapturedLog quiet;
        auto store = SqliteStore::open(path, quiet);
        store->setInt("Cash", 400);
        store->setText("LastEnergyFillTime", "then");
    }
    const std::string before = readBytes(path);
    asOrdinaryUser(folder.path(), [&] {
        // The save had to be made while the folder was still writable. Locking it inside the body
        // means the ordinary user, who owns the folder by then, does it.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        auto store = SqliteStore::open(path, log);
        EXPECT_FALSE(store->isPersistent());
        EXPECT_FALSE(store->savesProgress()) << "the player is told";
        EXPECT_EQ(store->getInt("Cash"), 400);
        EXPECT_EQ(store->getText("LastEnergyFillTime"), "then");
        store->addInt("Cash", 100);
        store->commitFrame();
        EXPECT_EQ(store->getInt("Cash"), 500);
        store->close();
        // An ASSERT, because the next line reads the first entry and must not run on an empty log.
        ASSERT_EQ(log.lines().size(), 1u) << dump(log);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.contains("is read-only, so the saved progress is read but nothing done "
                                 "in this run can be saved"))
            << dump(log);
    });
    // Compared outside the body, so it holds whether the body ran in place or in a child: the file
    // on disk is the same.
    EXPECT_EQ(readBytes(path), before);
    // Only save.db may be left: no journal, no shared-memory file and no copy moved aside.
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
}

// The game is killed in the middle of its frames, again and again: every frame it reported
// finished must be in the file, and the file must open cleanly each time.
TEST_F(SqliteStoreTest, KillMidFrameLosesNoFinishedFrame) {
    // The last frame found on disk in the round before; each round goes on from there in the same
    // save.
    int reachedBefore = 0;
    for (int round = 0; round < 3; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // The store of the previous round was destroyed at the end of the loop body, so no
        // connection is carried across the fork.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            StderrLog childLog;
            auto store = SqliteStore::open(savePath(), childLog);
            // An empty save gives 0, so the first round starts at frame 1; later rounds continue
            // after the last saved frame.
            for (int frame = store->getInt("Frame") + 1;; ++frame) {
                store->setInt("Frame", frame);
                store->setInt("F" + std::to_string(frame), frame);
                store->setText("T", std::to_string(frame));
                // Grows by one per frame from 0, so in a whole frame Cash equals Frame.
                store->addInt("Cash", 1);
                store->commitFrame();
                // Sent only after commitFrame returns, so every number the parent reads stands for
                // a finished frame.
                if (::write(fds[1], &frame, sizeof frame) != sizeof frame)
                    ::_exit(1);
            }
        }
        ::close(fds[1]);
        // The first round waits for frame 150. If the file then holds frame 163, the second waits
        // for 313.
        const int target = reachedBefore + 150;
        int reported = 0;
        // The child does not stop at the target, so the kill can land anywhere in a later frame.
        while (reported < target) {
            pollfd pfd{fds[0], POLLIN, 0};
            // Only a guard against a hung child; the test itself never waits on time.
            ASSERT_GT(::poll(&pfd, 1, 60000), 0) << "child stopped reporting";
            ASSERT_EQ(::read(fds[0], &reported, sizeof reported),
                      static_cast<ssize_t>(sizeof reported));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);
        // Makes sure the signal ended the child and not its own exit after a failed write.
        ASSERT_TRUE(WIFSIGNALED(status));

        {
            // Opening the file makes SQLite recover what the killed process left in the
            // write-ahead log, so the integrity check covers those frames too.
            RawDb raw(savePath());
            EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
        }
        log.clear();
        auto store = SqliteStore::open(savePath(), log);
        EXPECT_TRUE(log.lines().empty()) << dump(log);
        const int last = store->getInt("Frame");
        // May be higher than reported: the child can commit further frames before the kill, with
        // their reports still unread in the pipe.
        ASSERT_GE(last, reported);
        // Frames are whole: the values of the last frame belong together.
        EXPECT_EQ(store->getInt("Cash"), last);
        EXPECT_EQ(store->getText("T"), std::to_string(last));
        // Goes back to frame 1, so frames saved in earlier rounds must have survived the later
        // kills as well.
        for (int frame = 1; frame <= last; ++frame)
            ASSERT_EQ(store->getInt("F" + std::to_string(frame), -1), frame) << "frame " << frame;
        reachedBefore = last;
    }
}

} // namespace
} // namespace bullride
