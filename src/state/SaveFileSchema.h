#pragma once

#include "base/Log.h"
#include "state/SaveLife.h"
#include "state/SavedRowRepair.h"
#include "state/SqliteWrapper.h"

#include <string>
#include <vector>

namespace bullride {

// A save file is a SQLite database of ours (application id "BRID", format version 1) with one
// table kv(key TEXT PRIMARY KEY, kind, int_value, text_value). Key names, kinds and this layout
// are a stored format. Format versions count up by one with each change of the layout; a
// version from 2 to 255 is a newer build's. Any other id or version on a file whose tables are
// ours to the letter is a damaged header: the file is read and written again as ours.

// Writes one key; ?1 key, ?2 kind, ?3 integer or null, ?4 text or null.
extern const char* const kUpsertSql;

// What a look at an existing file found: whether it is a save of ours, and its rows.
struct Inspection {
    bool ok = false;
    bool blank = false; // an empty database, e.g. a zero-byte file
    // One of our saves, but damaged (err says how): rows holds what could still be read, one
    // row per key.
    bool damaged = false;
    // Read, and judged not a save of ours (another program's database, a newer build's
    // format): err says why. Never set for a file that could not be read.
    bool foreign = false;
    StepError err;
    std::vector<LoadedRow> rows;
};

// Opens the file with `flags` (a "file:" address with SQLITE_OPEN_URI), checks it is one of our
// saves in good order, reading every table and index, and reads every row.
Inspection inspectSaveFile(const std::string& path, int flags, Log& log);

// A "file:" address that opens `path` read-only and never looks for its -wal or -shm, for a
// folder where SQLite cannot make them.
std::string immutableFileUri(const std::string& path);

// Opens a file that passed inspection for the game's writes (a blank one gets the table).
DbHandle openSaveForUse(const std::string& path, bool blank, Log& log, StepError& err);

// Creates a new save file with its table at `path`; a throwaway save's, in memory (the path is
// not used).
DbHandle createSaveFile(const std::string& path, Log& log, StepError& err,
                        SaveLife life = SaveLife::Kept);

// Binds one key and its value to a statement made from kUpsertSql.
void bindUpsert(sqlite3_stmt* upsert, const std::string& key, const SavedValue& value);

// Writes a whole save holding `values` at `path` (which must not exist yet) in one
// transaction, synced to disk and with no -wal left beside it: the file is complete or holds
// nothing at all.
bool writeCompleteSave(const std::string& path, ValueMap& values, Log& log, StepError& err);

} // namespace bullride
