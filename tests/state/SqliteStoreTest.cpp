#include "state/SqliteStore.h"

#include "platform/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace bullride {
namespace {

namespace fs = std::filesystem;

// 2024-01-02 03:04:05 UTC: names moved-aside files predictably.
std::chrono::system_clock::time_point fixedNow() {
    return std::chrono::system_clock::from_time_t(1704164645);
}
constexpr const char* kStamp = "20240102-030405";

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "bullride-store-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data()))
            path_ = made;
    }
    ~TempFolder() {
        std::error_code ec;
        // Tests may leave folders read-only; make everything removable again first.
        for (auto it = fs::recursive_directory_iterator(path_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A second, independent connection to the save file, as another program would see it.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            ADD_FAILURE() << "raw open failed: " << sqlite3_errmsg(db_);
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (message ? message : "?");
        sqlite3_free(message);
    }
    // First column of the first row, or nullopt when there is no row or on error.
    std::optional<std::string> text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::optional<std::string> out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return out;
    }
    long long integer(const std::string& sql) {
        auto value = text(sql);
        return value ? std::stoll(*value) : -1;
    }

private:
    sqlite3* db_ = nullptr;
};

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool hasLevel(const CapturedLog& log, LogLevel level) {
    for (const auto& line : log.lines())
        if (line.level == level)
            return true;
    return false;
}

int countContaining(const CapturedLog& log, std::string_view text) {
    int n = 0;
    for (const auto& line : log.lines())
        if (line.text.find(text) != std::string::npos)
            ++n;
    return n;
}

std::string dump(const CapturedLog& log) {
    std::string out;
    for (const auto& line : log.lines())
        out += std::string(logLevelName(line.level)) + ": " + line.text + "\n";
    return out;
}

class SqliteStoreTest : public ::testing::Test {
protected:
    std::string savePath() const { return (folder.path() / "save.db").string(); }
    std::unique_ptr<SqliteStore> open() { return SqliteStore::open(savePath(), log, fixedNow); }

    TempFolder folder;
    CapturedLog log;
};

TEST_F(SqliteStoreTest, CreatesFolderAndWalFileOnFirstOpen) {
    std::string nested = (folder.path() / "a" / "b" / "save.db").string();
    auto store = SqliteStore::open(nested, log);
    EXPECT_TRUE(store->isPersistent());
    EXPECT_TRUE(fs::is_regular_file(nested));
    RawDb raw(nested);
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
    EXPECT_TRUE(log.lines().empty()) << dump(log);
}

TEST_F(SqliteStoreTest, ValuesSurviveCloseAndReopen) {
    const std::string withNul("a\0b", 3);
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
    auto store = open();
    EXPECT_EQ(store->getInt("Cash", -1), 120);
    EXPECT_EQ(store->getInt("cash", -1), 7);
    EXPECT_EQ(store->getInt("CASH", -1), -1);
    EXPECT_EQ(store->getInt("Max", -1), INT_MAX);
    EXPECT_EQ(store->getInt("Min", -1), INT_MIN);
    EXPECT_EQ(store->getInt("Zero", -1), 0);
    EXPECT_EQ(store->getText("LastEnergyFillTime"), "1/2/2024 3:04:05 AM");
    EXPECT_EQ(store->getText("Empty", "default"), "");
    EXPECT_EQ(store->getText("Nul"), withNul);
    EXPECT_EQ(store->getText("Long"), longText);
    EXPECT_EQ(store->getText("Unicode"), "Çé ✓");
    EXPECT_TRUE(log.lines().empty()) << dump(log);
}

TEST_F(SqliteStoreTest, MissingKeysGiveTheCallersDefault) {
    auto store = open();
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
        EXPECT_EQ(store->addInt("Cash", 100), INT_MAX);
        EXPECT_EQ(store->addInt("Coins", INT64_MIN, 3), INT_MIN);
        EXPECT_EQ(store->addInt("Score", 10, 5), 15);
    }
    auto store = open();
    EXPECT_EQ(store->getInt("Cash"), INT_MAX);
    EXPECT_EQ(store->getInt("Coins"), INT_MIN);
    EXPECT_EQ(store->getInt("Score"), 15);
}

TEST_F(SqliteStoreTest, WritesReachTheFileOnlyWhenTheFrameCommits) {
    auto store = open();
    RawDb other(savePath());
    store->setInt("Cash", 50);
    store->setText("sysString", "-8585000000000000000");
    store->setInt("LevelNo", 2);
    EXPECT_EQ(other.integer("SELECT count(*) FROM kv"), 0);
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
    RawDb other(savePath());
    // data_version moves whenever another connection commits anything.
    long long before = other.integer("PRAGMA data_version");
    store->commitFrame();
    store->setInt("EnergyBars", 5); // same value again
    store->commitFrame();
    EXPECT_EQ(other.integer("PRAGMA data_version"), before);
    store->setInt("EnergyBars", 4);
    store->commitFrame();
    EXPECT_NE(other.integer("PRAGMA data_version"), before);
}

TEST_F(SqliteStoreTest, FailedCommitSavesNothingOfTheFrameAndRetriesLater) {
    auto store = open();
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
    EXPECT_EQ(other.integer("SELECT int_value FROM kv WHERE key = 'Cash'"), 1);
    EXPECT_EQ(other.integer("SELECT count(*) FROM kv"), 1);
    EXPECT_EQ(store->getInt("Cash"), 2); // the game keeps seeing its own writes

    store->commitFrame(); // still failing: no second error line for the same trouble
    EXPECT_EQ(countContaining(log, "could not save"), 1);

    other.exec("DROP TRIGGER refuse");
    store->commitFrame();
    EXPECT_EQ(store->pendingWrites(), 0u);
    EXPECT_TRUE(log.contains(LogLevel::Info, "works again"));
    EXPECT_EQ(other.integer("SELECT count(*) FROM kv"), 4);
    EXPECT_EQ(other.integer("SELECT int_value FROM kv WHERE key = 'Cash'"), 2);
    EXPECT_EQ(other.text("SELECT text_value FROM kv WHERE key = 'LastEnergyFillTime'"), "later");
}

TEST_F(SqliteStoreTest, ReadOfTheOtherKindGivesDefaultAndOneWarning) {
    auto store = open();
    store->setText("Cash", "lots");
    store->setInt("EnergyBars", 3);
    EXPECT_EQ(store->getInt("Cash", 7), 7);
    EXPECT_EQ(store->getInt("Cash", 8), 8);
    EXPECT_EQ(store->getText("EnergyBars", "dflt"), "dflt");
    EXPECT_EQ(countContaining(log, "\"Cash\""), 1) << dump(log);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "\"EnergyBars\"")) << dump(log);
    EXPECT_EQ(store->getText("Cash"), "lots");
    EXPECT_EQ(store->getInt("EnergyBars"), 3);
}

TEST_F(SqliteStoreTest, WriteOfTheOtherKindReplacesTheValueAndKind) {
    {
        auto store = open();
        store->setText("Lives", "ten");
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

struct EditedRow {
    const char* name;
    const char* insertValues; // (key, kind, int_value, text_value)
    int expected;             // read with default -1
    const char* warning;      // expected warning text, or nullptr for none
};

class EditedRowTest : public SqliteStoreTest, public ::testing::WithParamInterface<EditedRow> {};

TEST_P(EditedRowTest, LoadsSafely) {
    open()->close();
    {
        RawDb raw(savePath());
        raw.exec(std::string("INSERT INTO kv VALUES ") + GetParam().insertValues);
    }
    {
        auto store = open();
        EXPECT_EQ(store->getInt("K", -1), GetParam().expected);
        if (GetParam().warning) {
            EXPECT_TRUE(log.contains(LogLevel::Warning, GetParam().warning)) << dump(log);
            EXPECT_TRUE(log.contains("\"K\"")) << dump(log);
        } else {
            EXPECT_TRUE(log.lines().empty()) << dump(log);
        }
        EXPECT_FALSE(hasLevel(log, LogLevel::Error)) << dump(log);
    }
    // A repaired number is written back, so the warning does not come back every start.
    if (GetParam().expected != -1) {
        RawDb raw(savePath());
        EXPECT_EQ(raw.integer("SELECT int_value FROM kv WHERE key = 'K'"), GetParam().expected);
        EXPECT_EQ(raw.text("SELECT typeof(int_value) FROM kv WHERE key = 'K'"), "integer");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EditedRowTest,
    ::testing::Values(
        EditedRow{"AboveInt", "('K', 1, 99999999999, NULL)", INT_MAX, "outside the 32-bit range"},
        EditedRow{"BelowInt", "('K', 1, -99999999999, NULL)", INT_MIN, "outside the 32-bit range"},
        EditedRow{"AtLimit", "('K', 1, 2147483647, NULL)", INT_MAX, nullptr},
        EditedRow{"Fraction", "('K', 1, 3.75, NULL)", 3, "fraction"},
        EditedRow{"HugeReal", "('K', 1, 1e300, NULL)", INT_MAX, "fraction"},
        EditedRow{"Word", "('K', 1, 'abc', NULL)", -1, "holds no number"},
        EditedRow{"NullText", "('K', 2, NULL, NULL)", -1, "holds nothing"},
        EditedRow{"UnknownKind", "('K', 7, 5, NULL)", -1, "unknown kind 7"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrokenFile {
    const char* name;
    // Leaves a file at the path that is not a usable save.
    std::function<void(const std::string& path)> make;
};

class BrokenFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<BrokenFile> {};

void makeGoodSave(const std::string& path, int keys) {
    CapturedLog quiet;
    auto store = SqliteStore::open(path, quiet);
    for (int i = 0; i < keys; ++i)
        store->setText("Key" + std::to_string(i),
                       std::string(100, static_cast<char>('a' + i % 26)));
    store->close();
}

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

TEST_F(SqliteStoreTest, UnusableFolderKeepsPlayingFromMemory) {
    // A regular file where the save folder should be: no one can create the folder, not even
    // root.
    writeBytes(folder.path() / "blocked", "a file, not a folder");
    std::string path = (folder.path() / "blocked" / "bullride" / "save.db").string();
    auto store = SqliteStore::open(path, log);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(log.contains(LogLevel::Error, "memory only")) << dump(log);
    store->setInt("Cash", 10);
    store->addInt("Cash", 5);
    store->setText("LastEnergyFillTime", "now");
    store->commitFrame();
    EXPECT_EQ(store->getInt("Cash"), 15);
    EXPECT_EQ(store->getText("LastEnergyFillTime"), "now");
    EXPECT_EQ(store->pendingWrites(), 0u);
    store->close();
    EXPECT_EQ(countContaining(log, "memory only"), 1);
}

TEST_F(SqliteStoreTest, EmptyPathKeepsPlayingFromMemory) {
    auto store = SqliteStore::open("", log);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(log.contains(LogLevel::Error, "memory only")) << dump(log);
    store->setInt("Cash", 2);
    store->commitFrame();
    EXPECT_EQ(store->getInt("Cash"), 2);
}

TEST_F(SqliteStoreTest, ReadOnlyFolderKeepsPlayingFromMemory) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    fs::create_directory(folder.path() / "locked");
    fs::permissions(folder.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    auto store = SqliteStore::open((folder.path() / "locked" / "save.db").string(), log);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(log.contains(LogLevel::Error, "memory only")) << dump(log);
    store->setInt("Cash", 3);
    store->commitFrame();
    EXPECT_EQ(store->getInt("Cash"), 3);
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

TEST_F(SqliteStoreTest, CloseSavesAndLaterWritesStayInMemory) {
    auto store = open();
    store->setInt("Cash", 8);
    store->close();
    EXPECT_FALSE(store->isPersistent());
    store->setInt("Cash", 9);
    store->commitFrame();
    store->close();
    EXPECT_EQ(store->getInt("Cash"), 9);
    RawDb raw(savePath());
    EXPECT_EQ(raw.integer("SELECT int_value FROM kv WHERE key = 'Cash'"), 8);
}

TEST_F(SqliteStoreTest, DestroyingTheStoreSavesTheLastFrame) {
    open()->setInt("TutorialShown", 1);
    EXPECT_EQ(open()->getInt("TutorialShown"), 1);
}

// The game is killed in the middle of its frames, again and again: every frame it reported
// finished must be in the file, and the file must open cleanly each time.
TEST_F(SqliteStoreTest, KillMidFrameLosesNoFinishedFrame) {
    int reachedBefore = 0;
    for (int round = 0; round < 3; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            StderrLog childLog;
            auto store = SqliteStore::open(savePath(), childLog);
            for (int frame = store->getInt("Frame") + 1;; ++frame) {
                store->setInt("Frame", frame);
                store->setInt("F" + std::to_string(frame), frame);
                store->setText("T", std::to_string(frame));
                store->addInt("Cash", 1);
                store->commitFrame();
                if (::write(fds[1], &frame, sizeof frame) != sizeof frame)
                    ::_exit(1);
            }
        }
        ::close(fds[1]);
        const int target = reachedBefore + 150;
        int reported = 0;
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
        ASSERT_TRUE(WIFSIGNALED(status));

        {
            RawDb raw(savePath());
            EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
        }
        log.clear();
        auto store = SqliteStore::open(savePath(), log);
        EXPECT_TRUE(log.lines().empty()) << dump(log);
        const int last = store->getInt("Frame");
        ASSERT_GE(last, reported);
        // Frames are whole: the values of the last frame belong together.
        EXPECT_EQ(store->getInt("Cash"), last);
        EXPECT_EQ(store->getText("T"), std::to_string(last));
        for (int frame = 1; frame <= last; ++frame)
            ASSERT_EQ(store->getInt("F" + std::to_string(frame), -1), frame) << "frame " << frame;
        reachedBefore = last;
    }
}

struct PathCase {
    const char* xdg;
    const char* home;
    const char* expected;
};

TEST(SavePathTest, FollowsTheDataFolderRules) {
    const PathCase cases[] = {
        {"/data", "/home/p", "/data/bullride/save.db"},
        {"/data/", "/home/p", "/data/bullride/save.db"},
        {"", "/home/p", "/home/p/.local/share/bullride/save.db"},
        {nullptr, "/home/p", "/home/p/.local/share/bullride/save.db"},
        {"relative/dir", "/home/p", "/home/p/.local/share/bullride/save.db"},
        {nullptr, nullptr, "bullride/save.db"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(savePathFrom(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

TEST(SavePathTest, DefaultReadsTheEnvironment) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string saved = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/bullride-xdg", 1);
    EXPECT_EQ(defaultSavePath(), "/tmp/bullride-xdg/bullride/save.db");
    EXPECT_EQ(SqliteStore::defaultSavePath(), defaultSavePath());
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace bullride
