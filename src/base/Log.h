#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bullride {

enum class LogLevel { Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

// Where diagnostic lines go. The player never sees them.
class Log {
public:
    virtual ~Log() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;

    void info(std::string_view line) { write(LogLevel::Info, line); }
    void warning(std::string_view line) { write(LogLevel::Warning, line); }
    void error(std::string_view line) { write(LogLevel::Error, line); }
};

// Writes "info: ..." lines to standard error.
class StderrLog : public Log {
public:
    void write(LogLevel level, std::string_view line) override;
};

// Keeps every line; tests read them back.
class CapturedLog : public Log {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    void write(LogLevel level, std::string_view line) override;
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

} // namespace bullride
