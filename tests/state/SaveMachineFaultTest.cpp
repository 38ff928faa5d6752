/*
 * Checks what the save store does when the trouble lies around the save and not in its rows:
 * failing reads, a full disk, a read-only file, an odd header byte, or a second process holding
 * the save. Every test starts from a small save made through the real store, brings in its
 * trouble, plays a little, and then opens the save again to see what reached the disk. Setting
 * vfs.fault turns a machine fault on or off, even while a store is open. The fixture's log gathers
 * lines across stores, so tests clear it before judging a later start.
 */
#include "FaultyVfs.h"
#include "SaveTestSupport.h"

#include "base/Log.h"
#include "state/SqliteStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace bullride {
namespace {

// Looks only at names directly inside the folder, not in subfolders.
bool anythingMovedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            return true;
    return false;
}

class SaveMachineFaultTest : public SqliteStoreTest {
protected:
    // Call it before setting a fault, since it writes through the same kind of store the tests
    // disturb. It closes the store, so each test begins with a file that no connection of this
    // process holds.
    void makeSave() {
        auto store = open();
        store->setInt("Cash", 300);
        store->setInt("Coins", 120);
        store->close();
        original = readBytes(savePath());
    }
    // A fixture member, so it outlives the stores, which are locals of the test bodies.
    FaultyVfs vfs;
    std::string original;
};

struct StartFault {
    const char* name;
    MachineFault fault;
    bool progressReadable; // the bytes can still be read, so the run plays with them
};

// GoogleTest finds this by its name and signature and prints the case's name; without it a failure
// would show the struct as raw bytes.
void PrintTo(const StartFault& f, std::ostream* out) {
    *out << f.name;
}

class StartFaultTest : public SaveMachineFaultTest,
                       public ::testing::WithParamInterface<StartFault> {};

// The machine's trouble at start never moves a healthy save aside, nor lets the run write
// defaults over it; once the trouble is gone, the next start has everything.
TEST_P(StartFaultTest, LeavesTheSaveAsItIsAndPlaysFromMemory) {
    makeSave();
    // Set before open, so the fault already meets the store's first access to the file.
    vfs.fault = GetParam().fault;
    {
        auto store = open();
        EXPECT_EQ(store->saveHealth(), SaveHealth::NotThisRun) << dump(log);
        EXPECT_FALSE(store->savesProgress());
        EXPECT_TRUE(log.contains(LogLevel::Error, "not damage")) << dump(log);
        // When reads fail, nothing was loaded and the default 0 comes back; in the other two cases
        // the stored 300 does.
        EXPECT_EQ(store->getInt("Cash"), GetParam().progressReadable ? 300 : 0);
        // A value unlike the saved 300, so a write that slipped through would show at the next
        // start.
        store->setInt("Cash", 5);
        store->commitFrame();
        // Recovery must not switch saving back on in this run: if it did, the next start would
        // find Coins at 1 and not 120.
        vfs.fault = MachineFault::None; // the disk is freed while the game still runs
        store->setInt("Coins", 1);
        store->commitFrame();
    }
    EXPECT_FALSE(anythingMovedAside(folder.path()));
    // The first run logged an error on purpose; the last check must see the healthy start alone.
    log.clear();
    auto next = open();
    EXPECT_EQ(next->saveHealth(), SaveHealth::Saving);
    EXPECT_EQ(next->getInt("Cash"), 300);
    EXPECT_EQ(next->getInt("Coins"), 120);
    EXPECT_FALSE(hasLevel(log, LogLevel::Error)) << dump(log);
}

INSTANTIATE_TEST_SUITE_P(Faults, StartFaultTest,
                         ::testing::Values(StartFault{"IoError", MachineFault::ReadsFail, false},
                                           StartFault{"DiskFull", MachineFault::DiskFull, true},
                                           StartFault{"ReadOnlyFile", MachineFault::ReadOnlyFile,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveMachineFaultTest, ADiskThatFillsDuringPlayIsRetriedUntilItTakesTheWrites) {
    makeSave();
    auto store = open();
    store->setInt("Cash", 310);
    // Set after a clean open, so the store is already saving. That is why it is expected to retry
    // here, where a fault met at the start rules out saving for the whole run.
    vfs.fault = MachineFault::DiskFull;
    store->commitFrame();
    EXPECT_EQ(store->saveHealth(), SaveHealth::Retrying);
    store->setInt("Coins", 130);
    store->commitFrame();
    // Two commits have failed by now, yet the trouble is reported once.
    EXPECT_EQ(countContaining(log, "could not save"), 1) << dump(log);
    vfs.fault = MachineFault::None;
    // Nothing new is set before this commit, so Cash 310 and Coins 130 can reach the file only
    // from the writes kept after the failures.
    store->commitFrame();
    EXPECT_EQ(store->saveHealth(), SaveHealth::Saving);
    store->close();
    EXPECT_FALSE(anythingMovedAside(folder.path()));
    auto next = open();
    EXPECT_EQ(next->getInt("Cash"), 310);
    EXPECT_EQ(next->getInt("Coins"), 130);
}

// Rewrites the whole file with one byte changed. The offset is not checked, so it must lie inside
// the file, and no store should have the file open.
void setByte(const std::string& path, std::size_t at, unsigned char value) {
    std::string bytes = readBytes(path);
    bytes[at] = static_cast<char>(value);
    writeBytes(path, bytes);
}

struct HeaderDamage {
    const char* name;
    std::size_t at;
    unsigned char value;
};

void PrintTo(const HeaderDamage& d, std::ostream* out) {
    *out << d.name;
}

class HeaderDamageTest : public SaveMachineFaultTest,
                         public ::testing::WithParamInterface<HeaderDamage> {};

// A header field no build of ours writes: the file is read, moved aside as it is, and written
// again whole, and saving works from then on.
TEST_P(HeaderDamageTest, IsReadAndRebuiltUnderOurHeader) {
    makeSave();
    setByte(savePath(), GetParam().at, GetParam().value);
    // Taken before the store opens, because the copy moved aside must match these bytes exactly.
    const std::string damaged = readBytes(savePath());
    auto store = open();
    EXPECT_EQ(store->saveHealth(), SaveHealth::Saving) << dump(log);
    EXPECT_EQ(store->getInt("Cash"), 300);
    // The name can be predicted because the fixture's open() passes fixedNow, the moment kStamp
    // spells out.
    EXPECT_EQ(readBytes(savePath() + ".corrupt-" + kStamp), damaged);
    store->setInt("Cash", 4321);
    store->commitFrame();
    EXPECT_EQ(store->pendingWrites(), 0u) << dump(log);
    store->close();
    log.clear();
    auto next = open();
    EXPECT_EQ(next->getInt("Cash"), 4321);
    EXPECT_EQ(next->getInt("Coins"), 120);
    // Even a warning would fail here: the rebuilt file must give the next start nothing to report.
    EXPECT_TRUE(log.lines().empty()) << dump(log);
    RawDb raw(savePath());
    EXPECT_EQ(raw.integer("PRAGMA application_id"), 0x42524944);
    EXPECT_EQ(raw.integer("PRAGMA user_version"), 1);
}

// SQLite keeps user_version big-endian in bytes 60 to 63, so with a stored version of 1, a 1 at
// byte 60 makes it 16777217 and a 0 at byte 63 makes it 0. Byte 68 is the first of the four
// application_id bytes, and byte 18 is the file format's write version.
INSTANTIATE_TEST_SUITE_P(Bytes, HeaderDamageTest,
                         ::testing::Values(HeaderDamage{"WriteVersionAboveTwo", 18, 3},
                                           HeaderDamage{"ApplicationIdByte", 68, 'X'},
                                           HeaderDamage{"FormatVersionHighByte", 60, 1},
                                           HeaderDamage{"FormatVersionZero", 63, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second running copy reads the save but never writes it; the first copy's lock goes with
// its process, however it ends.
TEST_F(SaveMachineFaultTest, ASecondCopyOfTheGameNeverWritesTheSave) {
    makeSave();
    // The child reports through ready once its write is saved. Nothing is ever written to hold,
    // and its write end stays open, so the child's read blocks and keeps its store open until the
    // kill.
    int ready[2];
    int hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    // No store is open in this process at the fork; an SQLite connection must not be carried into
    // a child.
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        CapturedLog quiet;
        auto store = SqliteStore::open(savePath(), quiet);
        store->setInt("Coins", 400); // bought a bull
        // Committed before the ready byte is sent, so the parent's copy can count on finding 400.
        store->commitFrame();
        char c = 1;
        (void)!::write(ready[1], &c, 1);
        (void)!::read(hold[0], &c, 1); // until killed
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    {
        auto second = open();
        EXPECT_EQ(second->saveHealth(), SaveHealth::HeldElsewhere);
        EXPECT_TRUE(log.contains(LogLevel::Error, "another running copy")) << dump(log);
        // The second copy sees the first one's committed 400, not the 120 from makeSave.
        EXPECT_EQ(second->getInt("Coins"), 400);
        second->setInt("Coins", 550); // won a level
        second->commitFrame();
        second->close();
    }
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    // The first copy has been killed and reaped by now, so its lock is gone; clearing drops the
    // second copy's expected error.
    log.clear();
    auto after = open();
    EXPECT_EQ(after->saveHealth(), SaveHealth::Saving) << dump(log);
    // Neither 550 from the second copy nor the old 120.
    EXPECT_EQ(after->getInt("Coins"), 400);
    for (int fd : {ready[0], ready[1], hold[0], hold[1]})
        ::close(fd);
}

} // namespace
} // namespace bullride
