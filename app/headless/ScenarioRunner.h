#pragma once

#include "headless/GameHost.h"

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace bullride {

// Plays a scenario script against a headless game and prints what happens, each line
// prefixed with the run's unscaled time. See the README for the script language. This is the
// interpreter; the commands come from ScenarioCommands (the engine's) and the game's own.
class ScenarioRunner {
public:
    // A command gets its words after the command name; it returns an error text or "".
    using Command = std::function<std::string(const std::vector<std::string>& words)>;
    // A printer gets the words after `print WHAT`; it returns the line to print (without the
    // time prefix) or sets `error`.
    using Printer =
        std::function<std::string(const std::vector<std::string>& words, std::string& error)>;

    ScenarioRunner(GameHost& host, double dt, std::ostream& out, std::ostream& err);
    ~ScenarioRunner();

    // Runs a whole script; returns the exit code: 0 finished, 2 script error.
    int run(std::istream& script);
    // Runs one line; false (with the message already written) on a script error.
    bool runLine(const std::string& line, int lineNumber);

    void addCommand(const std::string& name, Command command) {
        commands_[name] = std::move(command);
    }
    void addPrinter(const std::string& what, Printer printer) {
        printers_[what] = std::move(printer);
    }
    // Called before every frame the runner steps (the autoplay bot hooks in here).
    std::vector<std::function<void()>> beforeFrame;

    // Prints one event line with the time prefix.
    void emit(const std::string& line);
    void runFrames(long frames);
    double dt() const { return dt_; }
    GameHost& host() { return host_; }

private:
    // `print WHAT ...`: the printer's line with the time prefix.
    std::string print(const std::vector<std::string>& words);
    GameHost& host_;
    double dt_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Command> commands_;
    std::map<std::string, Printer> printers_;
};

// Splits a script line into words; a double-quoted word may hold blanks and \" escapes.
std::vector<std::string> splitScriptWords(const std::string& line, std::string& error);
// "..." with quotes and backslashes escaped.
std::string quoted(const std::string& text);
std::string fixed3(double v);

} // namespace bullride
