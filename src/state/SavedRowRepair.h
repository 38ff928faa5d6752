#pragma once

#include "base/Log.h"
#include "state/ValueMap.h"

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bullride {

// One row of the save table as it was read, before anything is trusted: the column types as
// SQLite reports them, and the value column that the row's kind points at.
struct LoadedRow {
    bool keyMissing = false;
    std::string key;
    int kindType = SQLITE_NULL;
    std::int64_t kind = 0;
    int valueType = SQLITE_NULL;
    std::int64_t intValue = 0;
    double realValue = 0;
    std::string text;
    std::int64_t rowid = 0;
};

struct RepairedValue {
    SavedValue value;
    // The stored form was mended (a fraction, a number outside the 32-bit range) and should be
    // written back.
    bool repaired = false;
};

// The value a row stands for. A fraction is cut to a whole number and a number outside the
// 32-bit range clamped, each with a warning; a row with no usable key, kind or value is
// nullopt, with a warning.
std::optional<RepairedValue> repairLoadedRow(LoadedRow& row, Log& log);

// "key" in double quotes, as log lines name a key.
std::string quotedKey(std::string_view key);

} // namespace bullride
