/*
 * Checks when committed changes are due to be written back. The clock is passed in as plain
 * seconds: committed() marks work, a true shouldStart() hands that work to a write, and finished()
 * reports how the write went.
 */
#include "common/WriteBack.h"

#include <gtest/gtest.h>

namespace bullride {
namespace {

TEST(WriteBackTest, ACommitIsWrittenBackWithinAQuarterSecondAndABurstGoesInOneWrite) {
    WriteBack w;
    EXPECT_FALSE(w.shouldStart(0.0));
    w.committed(1.0);
    w.committed(1.05); // the next frame's commit joins the first
    EXPECT_FALSE(w.shouldStart(1.05));
    // The wait runs from the first commit at 1.0; the one at 1.05 does not restart it.
    EXPECT_TRUE(w.shouldStart(1.0 + WriteBack::kGatherSeconds));
    EXPECT_LE(WriteBack::kGatherSeconds, 0.25);
    EXPECT_FALSE(w.shouldStart(1.2)); // nothing more to write
    EXPECT_TRUE(w.finished(true, 1.12));
    EXPECT_FALSE(w.pending());
}

TEST(WriteBackTest, OneWriteAtATimeAndWhatCameMeanwhileFollows) {
    WriteBack w;
    w.committed(0.0);
    ASSERT_TRUE(w.shouldStart(0.1));
    w.committed(0.11);
    EXPECT_FALSE(w.shouldStart(0.3)); // the first is still being written
    w.finished(true, 0.3);
    // The commit from 0.11 has waited long enough by now, so it starts as soon as the first write
    // ends.
    EXPECT_TRUE(w.shouldStart(0.3));
}

TEST(WriteBackTest, AHiddenPageWritesAtOnce) {
    WriteBack w;
    w.committed(5.0);
    w.urgent();
    EXPECT_TRUE(w.shouldStart(5.0));
    w.urgent(); // nothing waiting: nothing to hurry
    w.finished(true, 5.01);
    w.committed(6.0);
    // The urgent() call made with nothing waiting must not carry over to this commit.
    EXPECT_FALSE(w.shouldStart(6.0));
}

TEST(WriteBackTest, AFirstFailureRefusesTheStorageALaterOneIsRetried) {
    WriteBack refused;
    refused.committed(0.0);
    ASSERT_TRUE(refused.shouldStart(0.1));
    EXPECT_FALSE(refused.finished(false, 0.12));
    EXPECT_TRUE(refused.refused());
    refused.committed(1.0);
    EXPECT_FALSE(refused.shouldStart(5.0));

    WriteBack later;
    later.committed(0.0);
    ASSERT_TRUE(later.shouldStart(0.1));
    later.finished(true, 0.12);
    later.committed(1.0);
    ASSERT_TRUE(later.shouldStart(1.1));
    EXPECT_FALSE(later.finished(false, 1.12));
    EXPECT_FALSE(later.refused());
    EXPECT_EQ(later.failures(), 1);
    EXPECT_FALSE(later.shouldStart(1.5));
    // The failed data is still due, without a new commit.
    EXPECT_TRUE(later.shouldStart(1.12 + WriteBack::kRetrySeconds));
    EXPECT_TRUE(later.finished(true, 2.2));
    EXPECT_EQ(later.failures(), 0);
}

} // namespace
} // namespace bullride
