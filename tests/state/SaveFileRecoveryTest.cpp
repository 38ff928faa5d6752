/*
 * Puts damaged, foreign, read-only, missing and half-replaced save files in front of SqliteStore
 * and checks both the values it returns and the files it leaves behind. Most tests shape the files
 * first with byte edits or raw SQL, open the store, compare any file moved aside with bytes read
 * beforehand, then open once more and expect a silent log. The fixed clock makes the names of
 * moved files predictable through kStamp. Order matters throughout: page positions and original
 * bytes have to be taken before the damage or the open that changes them.
 */
#include "SaveTestSupport.h"

#include "base/Log.h"
#include "state/SqliteStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bullride {
namespace {

struct BrokenFile {
    const char* name;
    // Leaves a file at the path that is not a usable save.
    std::function<void(const std::string& path)> make;
    // A save of ours whose table still reads: the fresh save starts with its values.
    bool keepsItsValues = false;
};

// Lets GoogleTest print the case by name instead of dumping the struct's bytes.
void PrintTo(const BrokenFile& file, std::ostream* out) {
    *out << file.name;
}

class BrokenFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenFileTest, IsMovedAsideAndAFreshSaveStarts) {
    GetParam().make(savePath());
    // Read before open(), which moves the file away from this path.
    const std::string original = readBytes(savePath());
    const bool hadWal = fs::exists(savePath() + "-wal");
    // A -wal file moves along with its save and keeps its suffix after the new name, so its bytes
    // are kept for comparison too.
    const std::string originalWal = hadWal ? readBytes(savePath() + "-wal") : "";
    const std::string movedTo = savePath() + ".corrupt-" + kStamp;

    auto store = open();
    EXPECT_TRUE(store->isPersistent());
    EXPECT_TRUE(log.contains(LogLevel::Error, "moved it to " + movedTo)) << dump(log);
    EXPECT_EQ(readBytes(movedTo), original);
    if (hadWal) {
        EXPECT_EQ(readBytes(movedTo + "-wal"), originalWal);
    }
    // Holds in both kinds of case: the key is missing from an empty save, and where values are
    // kept Key0 holds text, which getInt answers with the default.
    EXPECT_EQ(store->getInt("Key0", -1), -1);
    if (GetParam().keepsItsValues) {
        // Each KeyN holds 100 copies of one letter, repeating after 26: Key27 holds 'b', since 27
        // % 26 = 1. Checking all 300 shows that rows from every table page were carried over.
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(store->getText("Key" + std::to_string(i)),
                      std::string(100, static_cast<char>('a' + i % 26)))
                << i;
    } else {
        EXPECT_EQ(store->getText("Key1", "none"), "none");
    }

    // The new save must be usable, not just present: a value written now has to survive a close
    // and a second open that logs nothing.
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
                       // A fixed formula, so the same bytes come out on every run. The first is
                       // 13, which cannot begin a SQLite header, as that starts with the letter S.
                       for (int i = 0; i < 4096; ++i)
                           bytes += static_cast<char>((i * 7919 + 13) % 251);
                       writeBytes(path, bytes);
                       writeBytes(path + "-wal", "not a wal either");
                   }},
        BrokenFile{"ForeignDatabase",
                   [](const std::string& path) {
                       // A sound SQLite file with someone else's table: readable, yet not a save.
                       RawDb raw(path);
                       raw.exec("CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('hi')");
                   }},
        BrokenFile{"NewerFormat",
                   [](const std::string& path) {
                       makeGoodSave(path, 3);
                       // One above the version 1 set in the next case. The table still reads, but
                       // its values are not taken over from a newer format. The temporary RawDb
                       // closes at the end of the statement, before the store opens.
                       RawDb(path).exec("PRAGMA user_version = 2");
                   }},
        BrokenFile{"WrongTableLayout",
                   [](const std::string& path) {
                       RawDb raw(path);
                       // The ids are filled in so that the table is what gives the file away: kv
                       // has two columns here, while a row of the real table takes four values.
                       raw.exec("PRAGMA application_id = 1112688964; PRAGMA user_version = 1;"
                                "CREATE TABLE kv(key TEXT PRIMARY KEY, value)");
                   }},
        BrokenFile{"DamagedIndexPage",
                   [](const std::string& path) {
                       // 300 rows spread the save over more than four pages, so the index can be
                       // ruined while the table's rows stay whole.
                       makeGoodSave(path, 300);
                       std::string bytes = readBytes(path);
                       ASSERT_GT(bytes.size(), 4u * 4096);
                       ASSERT_EQ(keyIndexPage(path).number, 3);
                       // SQLite counts pages from 1, so page 3 covers bytes 8192 to 12287. Only
                       // the key index is overwritten, which is why this case expects its values
                       // back.
                       for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i)
                           bytes[i] = static_cast<char>(0xA5);
                       writeBytes(path, bytes);
                   },
                   true},
        BrokenFile{"Truncated",
                   [](const std::string& path) {
                       makeGoodSave(path, 300);
                       // Leaves 4196 bytes: page 1 with the header, and the first 100 bytes of
                       // page 2. The file still looks like a save, but its rows are gone.
                       fs::resize_file(path, 4096 + 100);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, MovedAsideNameTakesACounterWhenTaken) {
    const std::string stamped = savePath() + ".corrupt-" + kStamp;
    // The plain name and counter 1 are both taken, so the file must go to "-2" and the earlier two
    // must keep their bytes.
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
    // No save was lost, so this is a warning and not an error.
    EXPECT_TRUE(log.contains(LogLevel::Warning, "-wal without its save file")) << dump(log);
    EXPECT_EQ(readBytes(savePath() + ".corrupt-" + kStamp + "-wal"),
              "stale frames of some older file");
    // The stale frames must not get in the way of the new save, which writes and reads back as
    // usual.
    store->setInt("Cash", 5);
    store->close();
    EXPECT_EQ(open()->getInt("Cash"), 5);
}

// A read-only file is the machine's doing, not damage: it stays where it is, untouched, and
// the run plays from what it read.
TEST_F(SqliteStoreTest, ReadOnlyFileIsLeftAsItIsAndPlayedFromMemory) {
    {
        // Closed at the end of this block, so the values are on disk before the file is made
        // read-only.
        auto store = open();
        store->setInt("Cash", 400);
        store->setText("LastEnergyFillTime", "then");
    }
    // Root may write to a file whatever its permissions say, so the test has to give up such
    // rights for the read-only bit to count.
    asOrdinaryUser(folder.path(), [&] {
        fs::permissions(savePath(), fs::perms::owner_read);
        const std::string bytes = readBytes(savePath());
        auto store = open();
        EXPECT_FALSE(store->isPersistent());
        EXPECT_EQ(store->saveHealth(), SaveHealth::NotThisRun);
        EXPECT_TRUE(log.contains(LogLevel::Error, "cannot be written")) << dump(log);
        EXPECT_EQ(store->getInt("Cash"), 400);
        // Accepted in memory only. The byte comparison after close() shows that nothing of it
        // reached the file.
        store->setInt("Cash", 1);
        store->close();
        EXPECT_EQ(readBytes(savePath()), bytes);
        EXPECT_FALSE(fs::exists(savePath() + ".corrupt-" + kStamp));
        fs::permissions(savePath(), fs::perms::owner_read | fs::perms::owner_write);
        // With write permission back, the same file opens normally and still holds the text saved
        // at the beginning.
        EXPECT_EQ(open()->getText("LastEnergyFillTime"), "then");
    });
}

TEST_F(SqliteStoreTest, SaveRemovedWhileRunningIsRewrittenWithAllProgress) {
    // The save gets a folder of its own, so the test can remove the whole folder without touching
    // the fixture's.
    const fs::path saves = folder.path() / "saves";
    const std::string path = (saves / "save.db").string();
    auto store = SqliteStore::open(path, log, fixedNow);
    store->setInt("Cash", 100);
    store->setInt("LevelNo", 4);
    store->commitFrame();

    // The whole folder goes, and for a while a file blocks its name.
    fs::remove_all(saves);
    // An ordinary file named "saves" keeps the store from creating the folder again, so the commit
    // below has to fail.
    writeBytes(saves, "blocker");
    store->setInt("Cash", 150);
    store->commitFrame();
    EXPECT_TRUE(log.contains(LogLevel::Error, "disappeared")) << dump(log);
    EXPECT_TRUE(log.contains(LogLevel::Error, "could not save")) << dump(log);
    // What could not be written stays queued for a later commit.
    EXPECT_GT(store->pendingWrites(), 0u);
    store->setInt("Score", 9);
    store->commitFrame();
    // The second failed commit adds no line of its own, so a lasting fault does not fill the log
    // with one error a frame.
    EXPECT_EQ(countContaining(log, "could not save"), 1);

    fs::remove(saves);
    // With the blocker gone the next commit creates the folder and file again. It has to write all
    // values, not just the queued ones: LevelNo was no longer pending when the file vanished.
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

// A file damaged while the game runs fails every commit from then on. The store moves it aside
// as it is and writes every value of the run to a fresh file, with one error line.
TEST_F(SqliteStoreTest, DamageMetByACommitMovesTheFileAsideAndKeepsEveryValue) {
    {
        auto store = open();
        for (int i = 0; i < 20; ++i)
            store->setInt("F" + std::to_string(i), i);
        store->setText("LastEnergyFillTime", "then");
    }
    // Located while the file is still sound; the index cannot be looked up reliably once damaged.
    const IndexPage page = keyIndexPage(savePath());
    const std::string movedTo = savePath() + ".corrupt-" + kStamp;
    // Opened before the damage is done, so the checks at open pass and the commit is the first to
    // meet it.
    auto store = open();
    damageKeyIndex(savePath(), page);
    // Taken before the commit, which moves the file to its new name.
    const std::string damaged = readBytes(savePath());
    store->setInt("F3", 33); // an update looks the key up in the index
    store->setInt("Cash", 100);
    store->commitFrame();
    EXPECT_EQ(store->pendingWrites(), 0u);
    EXPECT_TRUE(store->isPersistent());
    // The cause and the new name share a single line, so one event gives one error.
    ASSERT_EQ(log.lines().size(), 1u) << dump(log);
    EXPECT_TRUE(log.contains(LogLevel::Error, "malformed")) << dump(log);
    EXPECT_TRUE(log.contains(LogLevel::Error, "moved it to " + movedTo)) << dump(log);
    EXPECT_EQ(readBytes(movedTo), damaged);

    store->setInt("Cash", 120); // later frames go to the new file
    store->commitFrame();
    store->close();
    log.clear();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("Cash"), 120);
    EXPECT_EQ(reopened->getInt("F3"), 33);
    // Apart from F3, these keys were not written in this run. They survive only if the new file is
    // filled from all the values held in memory, not from the frame that failed.
    for (int i = 0; i < 20; ++i) {
        if (i != 3) {
            EXPECT_EQ(reopened->getInt("F" + std::to_string(i), -1), i);
        }
    }
    EXPECT_EQ(reopened->getText("LastEnergyFillTime"), "then");
    EXPECT_TRUE(log.lines().empty()) << dump(log);
}

// A table row whose key changed without its index entry passes the quick check. The full
// check finds it, and when the key is in the table twice, the row the index knows wins: it is
// the one every later write went to.
struct StaleRow {
    const char* name;
    std::function<void(const std::string& path)> make;
    int cash;            // what "Cash" reads once the file is opened
    const char* warning; // the warning about the key stored twice, if any
};

void PrintTo(const StaleRow& row, std::ostream* out) {
    *out << row.name;
}

class StaleRowTest : public SqliteStoreTest, public ::testing::WithParamInterface<StaleRow> {};

void saveInts(const std::string& path, std::initializer_list<std::pair<const char*, int>> ints) {
    // Keeps the preparation out of the fixture's log, which the tests count lines in.
    CapturedLog quiet;
    auto store = SqliteStore::open(path, quiet);
    for (const auto& [key, value] : ints) {
        store->setInt(key, value);
        store->commitFrame(); // one row after the other, in this order
    }
}

// What the game did before it knew such damage: the update missed the index and added a row.
void writeCashAsTheOldGameDid(const std::string& path, int cash) {
    // ON CONFLICT looks for the key in the index. Where the index still lists the old key it finds
    // no conflict and a second "Cash" row goes in; with a sound index the same statement would
    // update the one row.
    RawDb(path).exec("INSERT INTO kv VALUES('Cash', 1, " + std::to_string(cash) +
                     ", NULL) ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value");
}

TEST_P(StaleRowTest, IsFoundAtOpenAndTheKeyIsSavedOnce) {
    GetParam().make(savePath());
    {
        auto store = open();
        // The chosen value must come out right at the very open that finds the damage, not only on
        // the next start.
        EXPECT_EQ(store->getInt("Cash"), GetParam().cash);
        EXPECT_EQ(store->getInt("LevelNo"), 4);
        EXPECT_EQ(countContaining(log, "moved it to " + savePath() + ".corrupt-" + kStamp), 1)
            << dump(log);
        if (GetParam().warning)
            EXPECT_TRUE(log.contains(LogLevel::Warning, GetParam().warning)) << dump(log);
        else
            EXPECT_FALSE(log.contains("rows")) << dump(log);
    }
    // Counted with plain SQL after the store has closed: the saved file itself must hold the key
    // once, not only the store's memory.
    EXPECT_EQ(RawDb(savePath()).integer("SELECT count(*) FROM kv WHERE key = 'Cash'"), 1);
    log.clear();
    {
        auto store = open();
        EXPECT_EQ(store->getInt("Cash"), GetParam().cash);
        EXPECT_TRUE(log.lines().empty()) << dump(log);
        // A later write must land on that one row, which the last open confirms by reading 200.
        store->setInt("Cash", 200);
    }
    EXPECT_EQ(open()->getInt("Cash"), 200);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StaleRowTest,
    ::testing::Values(StaleRow{"RenamedRow",
                               [](const std::string& path) {
                                   // "Cbsh" and "Cash" have the same length, so the key can be
                                   // changed in place in the table page while its index entry
                                   // still says "Cbsh". One row remains, holding 999, so no
                                   // warning about duplicates is due.
                                   saveInts(path, {{"Cbsh", 999}, {"LevelNo", 4}});
                                   renameKeyInTablePage(path, "Cbsh", "Cash");
                               },
                               999, nullptr},
                      StaleRow{"WrittenAgainByTheOldGame",
                               [](const std::string& path) {
                                   saveInts(path, {{"Cbsh", 999}, {"LevelNo", 4}});
                                   renameKeyInTablePage(path, "Cbsh", "Cash");
                                   // The table now holds Cash twice: 999 without an index entry
                                   // and 100 with one. The indexed row wins.
                                   writeCashAsTheOldGameDid(path, 100);
                               },
                               100,
                               "\"Cash\" is stored in 2 rows; using the one its index points to"},
                      StaleRow{"StaleRowStoredLast",
                               [](const std::string& path) {
                                   // Here the indexed row comes first and the stale 999 last, so
                                   // 100 is right only if the index decides and not the order of
                                   // rows.
                                   saveInts(path, {{"Cash", 100}, {"Cbsh", 999}, {"LevelNo", 4}});
                                   renameKeyInTablePage(path, "Cbsh", "Cash");
                               },
                               100,
                               "\"Cash\" is stored in 2 rows; using the one its index points to"},
                      StaleRow{"IndexDamagedToo",
                               [](const std::string& path) {
                                   saveInts(path, {{"Cbsh", 999}, {"LevelNo", 4}});
                                   renameKeyInTablePage(path, "Cbsh", "Cash");
                                   writeCashAsTheOldGameDid(path, 100);
                                   // With the index unreadable too, the order of rows is all that
                                   // is left, and the last one stored holds 100.
                                   damageKeyIndex(path, keyIndexPage(path));
                               },
                               100, "\"Cash\" is stored in 2 rows; using the one stored last"}),
    [](const auto& info) { return std::string(info.param.name); });

// A replacement save cut short before it held anything is removed at the next start; the save
// it was being made from is still in place and is used.
TEST_F(SqliteStoreTest, UnfinishedReplacementIsRemoved) {
    saveInts(savePath(), {{"Cash", 70}});
    const std::string unfinished = savePath() + ".rebuild-" + kStamp;
    // An empty replacement holds nothing to rescue, so it may be deleted, along with its journal.
    // The real save beside it still has Cash at 70.
    writeBytes(unfinished, "");
    writeBytes(unfinished + "-journal", "");
    auto store = open();
    EXPECT_EQ(store->getInt("Cash"), 70);
    EXPECT_FALSE(fs::exists(unfinished));
    EXPECT_FALSE(fs::exists(unfinished + "-journal"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "never finished")) << dump(log);
    // Nothing was lost and no save was damaged, so a warning is enough.
    EXPECT_FALSE(hasLevel(log, LogLevel::Error)) << dump(log);
}

// The game is killed at each step of replacing a damaged save, found at open or by a commit.
// Afterwards the save opens with every finished frame, the damaged file is kept intact under
// one name, and nothing of the replacement is left lying about.
struct KillPoint {
    const char* name;
    bool foundByCommit; // else found at open
    // Has to equal a name the store passes to rebuildStep. A name that is not reported lets the
    // child run on to its exit code 3, and the test fails.
    const char* step;
};

void PrintTo(const KillPoint& point, std::ostream* out) {
    *out << point.name;
}

class KillWhileReplacingTest : public SqliteStoreTest,
                               public ::testing::WithParamInterface<KillPoint> {};

std::vector<fs::path> filesNamed(const fs::path& folder, std::string_view part) {
    std::vector<fs::path> found;
    // Looks at the file name alone, so a folder whose own path contains the text does not match.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(part) != std::string::npos)
            found.push_back(entry.path());
    return found;
}

TEST_P(KillWhileReplacingTest, LosesNothingButTheOpenFrame) {
    constexpr int kSaved = 20;
    {
        auto store = open();
        for (int frame = 1; frame <= kSaved; ++frame) {
            // Three values change in each frame, and Cash always ends equal to Frame. A frame
            // saved in part would break that equality or lack its F key.
            store->setInt("Frame", frame);
            store->setInt("F" + std::to_string(frame), frame);
            store->addInt("Cash", 1);
            store->commitFrame();
        }
    }
    const IndexPage page = keyIndexPage(savePath());
    // The expected damaged bytes are worked out from the sound file, because in the commit cases
    // the damage is done in the child, where the parent cannot read them before the move.
    const std::string damaged = withDamagedKeyIndex(readBytes(savePath()), page);
    if (!GetParam().foundByCommit)
        damageKeyIndex(savePath(), page);

    // Empties the output buffers first; otherwise parent and child would each hold the same
    // unprinted text.
    std::fflush(nullptr);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SqliteStore::Options options;
        options.clock = fixedNow;
        const std::string step = GetParam().step;
        // SIGKILL cannot be caught, so no destructor or cleanup runs and the files stay just as
        // they were at that step.
        options.rebuildStep = [step](std::string_view name) {
            if (name == step)
                ::kill(::getpid(), SIGKILL);
        };
        CapturedLog quiet;
        // In the cases found at open, the child dies inside this call.
        auto store = SqliteStore::open(savePath(), quiet, options);
        if (GetParam().foundByCommit) {
            // Damaged only after a successful open, so frame 21 is the one whose commit starts the
            // replacement.
            damageKeyIndex(savePath(), page);
            store->setInt("Frame", kSaved + 1);
            store->setInt("F" + std::to_string(kSaved + 1), kSaved + 1);
            store->addInt("Cash", 1);
            store->commitFrame();
        }
        ::_exit(3); // the step never came
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Anything but death by this signal means the step was not reached, and the checks below would
    // then prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the game was not stopped at \"" << GetParam().step << "\"";

    {
        auto store = open();
        // Frame 21 may be present or absent in the commit cases, depending on how far the
        // replacement got. Frames 1 to 20 had been committed and must all be there.
        const int last = store->getInt("Frame");
        EXPECT_TRUE(last == kSaved || (GetParam().foundByCommit && last == kSaved + 1)) << last;
        EXPECT_EQ(store->getInt("Cash"), last);
        for (int frame = 1; frame <= last; ++frame)
            EXPECT_EQ(store->getInt("F" + std::to_string(frame), -1), frame) << frame;
        EXPECT_TRUE(store->isPersistent());
    }
    // The open above has either finished or cleared away the interrupted replacement.
    EXPECT_TRUE(filesNamed(folder.path(), ".rebuild-").empty());
    std::vector<fs::path> aside;
    // The -wal and -shm companions share the name, so they are left out to count damaged saves
    // only.
    for (const auto& file : filesNamed(folder.path(), ".corrupt-"))
        if (file.string().find("-wal") == std::string::npos &&
            file.string().find("-shm") == std::string::npos)
            aside.push_back(file);
    // Stops the test unless there is exactly one, as the lines below index into the list. Two
    // would mean the restart had moved a second file aside.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].string(), savePath() + ".corrupt-" + kStamp);
    // Compared before RawDb opens the file, so the check is on what the store left there.
    EXPECT_EQ(readBytes(aside[0]), damaged);
    // NOT INDEXED makes SQLite scan the table, since the key index is ruined. The maximum is 20,
    // so frame 21 was not written into the old file.
    EXPECT_EQ(RawDb(aside[0].string()).integer("SELECT max(int_value) FROM kv NOT INDEXED"),
              kSaved);
    log.clear();
    // The recovery is finished in one start: this second open finds a sound save and has nothing
    // to report.
    EXPECT_EQ(open()->getInt("F1", -1), 1);
    EXPECT_TRUE(log.lines().empty()) << dump(log);
}

// The same six steps for both ways of finding the damage, from before the new save is written
// until it stands in place. A step added to the replacement needs a line in each half.
INSTANTIATE_TEST_SUITE_P(
    Steps, KillWhileReplacingTest,
    ::testing::Values(KillPoint{"AtOpenBeforeWriting", false, "rebuild started"},
                      KillPoint{"AtOpenWritten", false, "rebuilt save written"},
                      KillPoint{"AtOpenWalMoved", false, "moved -wal"},
                      KillPoint{"AtOpenShmMoved", false, "moved -shm"},
                      KillPoint{"AtOpenSaveMoved", false, "moved the save"},
                      KillPoint{"AtOpenInPlace", false, "rebuilt save in place"},
                      KillPoint{"AtCommitBeforeWriting", true, "rebuild started"},
                      KillPoint{"AtCommitWritten", true, "rebuilt save written"},
                      KillPoint{"AtCommitWalMoved", true, "moved -wal"},
                      KillPoint{"AtCommitShmMoved", true, "moved -shm"},
                      KillPoint{"AtCommitSaveMoved", true, "moved the save"},
                      KillPoint{"AtCommitInPlace", true, "rebuilt save in place"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bullride
