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

// A run without --save plays on a scratch save that is removed when the run ends, so it never
// waits for the disk; a save the run was given is kept and does.
TEST(ScratchSaveTest, OnlyASaveThatOutlivesTheRunWaitsForTheDisk) {
    std::string given = (fs::temp_directory_path() / "bullride-given-XXXXXX").string();
    ASSERT_NE(::mkdtemp(given.data()), nullptr);
    struct Case {
        std::optional<std::string> savePath;
        bool waits;
    };
    for (const Case& c : {Case{std::nullopt, false}, Case{given + "/save.db", true}}) {
        SCOPED_TRACE(c.savePath.value_or("scratch save"));
        CapturedLog log;
        SyncCountingVfs vfs;
        std::string path;
        {
            HostOptions options;
            options.savePath = c.savePath;
            RunServices run(options, log);
            path = run.savePath();
            ASSERT_TRUE(fs::exists(path));
            run.store().setInt("Cash", 120);
            run.store().commitFrame();
        }
        EXPECT_EQ(vfs.syncs() > 0, c.waits) << vfs.syncs() << " syncs";
        EXPECT_EQ(fs::exists(path), c.waits) << path;
        EXPECT_TRUE(log.lines().empty());
    }
    fs::remove_all(given);
}

} // namespace
} // namespace bullride
