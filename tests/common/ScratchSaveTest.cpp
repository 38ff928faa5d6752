#include "support/SyncCountingVfs.h"

#include "base/Log.h"
#include "common/RunServices.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace bullride {
namespace {

namespace fs = std::filesystem;

// A run without --save plays on a scratch save in memory: it goes through SQLite, makes no file
// and never waits for the disk; a save the run was given is a file, kept, and does.
TEST(ScratchSaveTest, OnlyASaveThatOutlivesTheRunIsAFileAndWaitsForTheDisk) {
    std::string given = (fs::temp_directory_path() / "bullride-given-XXXXXX").string();
    ASSERT_NE(::mkdtemp(given.data()), nullptr);
    struct Case {
        std::optional<std::string> savePath;
        bool kept;
    };
    for (const Case& c : {Case{std::nullopt, false}, Case{given + "/save.db", true}}) {
        SCOPED_TRACE(c.savePath.value_or("scratch save"));
        CapturedLog log;
        SyncCountingVfs vfs;
        {
            HostOptions options;
            options.savePath = c.savePath;
            RunServices run(options, log);
            EXPECT_EQ(run.savePath(), c.savePath.value_or(""));
            run.store().setInt("Cash", 120);
            run.store().commitFrame();
            EXPECT_TRUE(run.store().savesProgress());
            EXPECT_EQ(run.store().getInt("Cash"), 120);
        }
        EXPECT_EQ(vfs.syncs() > 0, c.kept) << vfs.syncs() << " syncs";
        EXPECT_EQ(fs::exists(given + "/save.db"), c.kept);
        EXPECT_TRUE(log.lines().empty());
    }
    fs::remove_all(given);
}

} // namespace
} // namespace bullride
