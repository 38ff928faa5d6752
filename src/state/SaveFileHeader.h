#pragma once

#include <string>

namespace bullride {

// What the first 100 bytes of a save say, read straight from the file: whether a file that
// SQLite will not use is damaged, or only unusable on this machine for now.
enum class HeaderVerdict {
    Unreadable, // the bytes could not be read (I/O error, no permission): the machine's fault
    Empty,      // no bytes at all
    NotSqlite,  // not an SQLite file: someone else's, or garbage
    Damaged,    // an SQLite file with a header field no build of ours writes
    Sound,
};

struct HeaderCheck {
    HeaderVerdict verdict = HeaderVerdict::Unreadable;
    std::string why; // what is wrong, for the log
};

HeaderCheck checkSaveHeader(const std::string& path);

} // namespace bullride
