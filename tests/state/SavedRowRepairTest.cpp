#include "SaveTestSupport.h"

#include "base/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace bullride {
namespace {

// Rows edited by hand or by another program load as sound values, and a mended value is
// written back.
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

} // namespace
} // namespace bullride
