/*
 * Writes diagnostic lines to standard error or keeps them in memory, where two substring searches
 * and a whole-line count read them back.
 */
#include "base/Log.h"

#include <cstdio>

namespace bullride {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void StderrLog::write(LogLevel level, std::string_view line) {
    // A string_view need not end in a NUL, so each length goes in as the precision that stops the
    // read.
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(logLevelName(level).size()),
                 logLevelName(level).data(), static_cast<int>(line.size()), line.data());
}

void CapturedLog::write(LogLevel level, std::string_view line) {
    lines_.push_back({level, std::string(line)});
}

bool CapturedLog::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos)
            return true;
    return false;
}

bool CapturedLog::contains(LogLevel level, std::string_view text) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos)
            return true;
    return false;
}

// Compares whole lines, unlike contains: after one line "saved twice", count("saved") is 0 while
// contains("saved") is true.
int CapturedLog::count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text == text)
            ++n;
    return n;
}

} // namespace bullride
