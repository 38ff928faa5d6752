/*
 * Plays a script line by line: runLine splits the line into words, looks the first up in commands_
 * and passes the rest to the command found there. An empty return means success; other text goes
 * to err_ with the line number and ends the run with code 2. Event lines go out through emit,
 * which puts the engine's unscaled time in front. It serves the print command and the callbacks
 * the constructor sets on the host for log entries, sounds and scene loads.
 */
#include "headless/ScenarioRunner.h"
#include "headless/AdvertCommands.h"
#include "headless/ScenarioCommands.h"

#include <cmath>
#include <cstdio>

namespace bullride {

std::string fixed3(double v) {
    char buf[64];
    if (std::fabs(v) < 0.0005)
        v = 0.0; // no "-0.000"
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        // A line break left as it is would spread one event over two output lines.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::vector<std::string> splitScriptWords(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size())
            break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // A backslash takes the next character as it stands: \" gives a quote, while \n
                // gives the letter n, not a line break.
                if (c == '\\' && i < line.size()) {
                    w += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w += c;
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return {};
            }
        } else {
            // Quotes count only at the start of a word: ab"c d" splits into ab"c and d".
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                w += line[i++];
        }
        words.push_back(std::move(w));
    }
    return words;
}

namespace {
std::string logLine(LogLevel level, std::string_view text) {
    return "log " + std::string(logLevelName(level)) + " " + quoted(std::string(text));
}
} // namespace

ScenarioRunner::ScenarioRunner(GameHost& host, double dt, std::ostream& out, std::ostream& err)
    : host_(host), dt_(dt), out_(out), err_(err) {
    host_.log().listen(
        [this](LogLevel level, std::string_view text) { emit(logLine(level, text)); });
    host_.audio().listener = [this](const AudioClip& clip) { emit("sound " + clip.name); };
    host_.engine().onSceneLoaded = [this](int index) { emit("loaded " + std::to_string(index)); };
    commands_["print"] = [this](const std::vector<std::string>& w) { return print(w); };
    addEngineCommands(*this);
    addAdvertCommands(*this);
}

ScenarioRunner::~ScenarioRunner() {
    // The host is held by reference and its callbacks capture this runner, so they are cleared
    // here; a host that lives on would otherwise call into a destroyed object.
    host_.log().listen(nullptr);
    host_.audio().listener = nullptr;
    host_.engine().onSceneLoaded = nullptr;
    host_.adverts().onCall = nullptr;
}

void ScenarioRunner::emit(const std::string& line) {
    // Flushed line by line, so a run that is killed or hangs still shows what happened.
    out_ << fixed3(host_.engine().unscaledTime()) << ' ' << line << std::endl;
}

void ScenarioRunner::runFrames(long frames) {
    for (long i = 0; i < frames; ++i) {
        // Hooks run before the step, so what they change is in place for that frame. They must not
        // add to or remove from beforeFrame, which would invalidate this loop's iterators.
        for (auto& hook : beforeFrame)
            hook();
        host_.step(dt_);
    }
}

int ScenarioRunner::run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (!runLine(line, number))
            return 2;
    }
    out_.flush();
    if (script.bad()) {
        err_ << "line " << number + 1 << ": the script could not be read on\n";
        return 2;
    }
    return 0;
}

std::string ScenarioRunner::print(const std::vector<std::string>& words) {
    if (words.empty())
        return "usage: print WHAT";
    auto it = printers_.find(words[0]);
    if (it == printers_.end())
        return "cannot print '" + words[0] + "'";
    std::string error;
    std::vector<std::string> rest(words.begin() + 1, words.end());
    std::string line = it->second(rest, error);
    // The error decides: a line the printer returned beside it is dropped.
    if (!error.empty())
        return error;
    emit(line);
    return {};
}

bool ScenarioRunner::runLine(const std::string& line, int lineNumber) {
    std::string error;
    std::vector<std::string> words = splitScriptWords(line, error);
    if (error.empty() && !words.empty() && words[0][0] != '#') {
        auto it = commands_.find(words[0]);
        if (it == commands_.end()) {
            error = "unknown command '" + words[0] + "'";
        } else {
            std::vector<std::string> rest(words.begin() + 1, words.end());
            error = it->second(rest);
        }
    }
    if (error.empty())
        return true;
    out_.flush();
    err_ << "line " << lineNumber << ": " << error << '\n';
    return false;
}

} // namespace bullride
