#include "headless/ScenarioRunner.h"
#include "headless/TextNumbers.h"

#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

#include <cmath>
#include <cstdio>
#include <sstream>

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
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                w += line[i++];
        }
        words.push_back(std::move(w));
    }
    return words;
}

namespace {
constexpr double kLongestRunSeconds = 86400.0;
constexpr double kLongestClockStepSeconds = 10.0 * 366 * 86400;
std::string boolText(bool b) {
    return b ? "true" : "false";
}

std::string vec3Text(const glm::vec3& v) {
    return "(" + fixed3(v.x) + "," + fixed3(v.y) + "," + fixed3(v.z) + ")";
}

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
    addBuiltins();
}

ScenarioRunner::~ScenarioRunner() {
    host_.log().listen(nullptr);
    host_.audio().listener = nullptr;
    host_.engine().onSceneLoaded = nullptr;
}

void ScenarioRunner::emit(const std::string& line) {
    // Flushed line by line, so a run that is killed or hangs still shows what happened.
    out_ << fixed3(host_.engine().unscaledTime()) << ' ' << line << std::endl;
}

void ScenarioRunner::runFrames(long frames) {
    for (long i = 0; i < frames; ++i) {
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

void ScenarioRunner::addBuiltins() {
    Engine& engine = host_.engine();

    commands_["load"] = [this, &engine](const std::vector<std::string>& w) -> std::string {
        long n = 0;
        if (w.size() != 1 || !parseWholeNumber(w[0], n) || n < INT32_MIN || n > INT32_MAX)
            return "usage: load N";
        if (!engine.hasScene(static_cast<int>(n)))
            return "no scene with build index " + w[0];
        engine.loadSceneImmediately(static_cast<int>(n));
        return {};
    };
    commands_["frame"] = [this](const std::vector<std::string>& w) -> std::string {
        long n = 1;
        if (w.size() > 1 || (w.size() == 1 && (!parseWholeNumber(w[0], n) || n < 0)))
            return "usage: frame [N]";
        runFrames(n);
        return {};
    };
    commands_["run"] = [this](const std::vector<std::string>& w) -> std::string {
        double s = 0;
        // A day of game time at the most: beyond that a script has surely gone wrong.
        if (w.size() != 1 || !parseRealNumber(w[0], s) || s < 0 || s > kLongestRunSeconds)
            return "usage: run SECONDS (0 to 86400)";
        runFrames(std::lround(s / dt_));
        return {};
    };

    // Pointer events go to the first active button of that name; a release also reaches a
    // pressed button that has been hidden since, as a finger lifted off the screen would.
    using ButtonEvent = void (*)(UIButton&);
    auto buttonEvent = [&engine](const char* what, ButtonEvent event, bool orPressed) {
        return [&engine, what, event, orPressed](const std::vector<std::string>& w) -> std::string {
            if (w.size() != 1)
                return std::string("usage: ") + what + " NAME";
            for (GameObject* o : engine.objects())
                if (UIButton* b = o->get<UIButton>();
                    b && o->name() == w[0] &&
                    (o->activeInHierarchy() || (orPressed && b->pressed()))) {
                    event(*b);
                    return {};
                }
            return "no active button named '" + w[0] + "'";
        };
    };
    commands_["press"] = buttonEvent(
        "press", [](UIButton& b) { b.press(); }, false);
    commands_["release"] = buttonEvent(
        "release", [](UIButton& b) { b.release(); }, true);
    // A click is a whole tap: press, release, then the click itself.
    commands_["click"] = buttonEvent(
        "click",
        [](UIButton& b) {
            b.press();
            b.release();
            b.click();
        },
        false);

    commands_["call"] = [&engine](const std::vector<std::string>& w) -> std::string {
        if (w.empty())
            return "usage: call CLASS.OPERATION [ARG...]";
        auto dot = w[0].find('.');
        if (dot == std::string::npos)
            return "usage: call CLASS.OPERATION [ARG...]";
        std::string cls = w[0].substr(0, dot);
        std::string op = w[0].substr(dot + 1);
        Component* c = engine.findComponentByClass(cls, false);
        if (!c)
            c = engine.findComponentByClass(cls, true);
        if (!c)
            return "no live " + cls + " in the scene";
        std::string error;
        std::vector<std::string> args(w.begin() + 1, w.end());
        if (!c->callOperation(op, args, &error))
            return error;
        return {};
    };

    commands_["store"] = [this](const std::vector<std::string>& w) -> std::string {
        if (w.size() != 4 || w[0] != "set" || (w[2] != "int" && w[2] != "text"))
            return "usage: store set KEY int|text VALUE";
        if (w[2] == "int") {
            long v = 0;
            if (!parseWholeNumber(w[3], v) || v < INT32_MIN || v > INT32_MAX)
                return "not a 32-bit integer: " + w[3];
            host_.store().setInt(w[1], static_cast<int>(v));
        } else {
            host_.store().setText(w[1], w[3]);
        }
        return {};
    };

    commands_["clock"] = [this](const std::vector<std::string>& w) -> std::string {
        double n = 0;
        if (w.size() != 2 || w[0].size() < 2 || w[0][0] != '+' ||
            !parseRealNumber(w[0].substr(1), n) || n < 0 ||
            (w[1] != "s" && w[1] != "m" && w[1] != "h"))
            return "usage: clock +N s|m|h";
        const double seconds = n * (w[1] == "h" ? 3600.0 : w[1] == "m" ? 60.0 : 1.0);
        if (seconds > kLongestClockStepSeconds)
            return "usage: clock +N s|m|h (at most ten years)";
        host_.clock().advanceSeconds(seconds);
        return {};
    };

    commands_["print"] = [this](const std::vector<std::string>& w) -> std::string {
        if (w.empty())
            return "usage: print WHAT";
        auto it = printers_.find(w[0]);
        if (it == printers_.end())
            return "cannot print '" + w[0] + "'";
        std::string error;
        std::vector<std::string> rest(w.begin() + 1, w.end());
        std::string line = it->second(rest, error);
        if (!error.empty())
            return error;
        emit(line);
        return {};
    };

    printers_["scene"] = [&engine](const std::vector<std::string>& w, std::string& error) {
        if (!w.empty())
            error = "usage: print scene";
        return "scene " + std::to_string(engine.activeSceneIndex());
    };
    printers_["timeScale"] = [&engine](const std::vector<std::string>& w, std::string& error) {
        if (!w.empty())
            error = "usage: print timeScale";
        std::ostringstream s;
        s << "timeScale " << engine.timeScale();
        return s.str();
    };
    printers_["store"] = [this](const std::vector<std::string>& w,
                                std::string& error) -> std::string {
        if (w.size() >= 2 && w[0] == "int" && w.size() <= 3) {
            long def = 0;
            if (w.size() == 3 &&
                (!parseWholeNumber(w[2], def) || def < INT32_MIN || def > INT32_MAX)) {
                error = "bad default: " + w[2];
                return {};
            }
            return "store " + w[1] + " " +
                   std::to_string(host_.store().getInt(w[1], static_cast<int>(def)));
        }
        if (w.size() == 2 && w[0] == "text")
            return "store " + w[1] + " " + quoted(host_.store().getText(w[1]));
        error = "usage: print store int KEY [DEFAULT] | print store text KEY";
        return {};
    };

    // Named objects: an active one first, else any.
    auto named = [&engine](const std::string& name) -> GameObject* {
        if (GameObject* o = engine.findByName(name, true))
            return o;
        return engine.findByName(name, false);
    };
    auto namedWith = [&engine]<class T>(const std::string& name, T*) -> T* {
        T* any = nullptr;
        for (GameObject* o : engine.objects()) {
            if (o->name() != name)
                continue;
            if (T* c = o->get<T>()) {
                if (o->activeInHierarchy())
                    return c;
                if (!any)
                    any = c;
            }
        }
        return any;
    };
    printers_["text"] = [namedWith](const std::vector<std::string>& w,
                                    std::string& error) -> std::string {
        if (w.size() != 1) {
            error = "usage: print text NAME";
            return {};
        }
        UIText* t = namedWith(w[0], static_cast<UIText*>(nullptr));
        if (!t) {
            error = "no text named '" + w[0] + "'";
            return {};
        }
        return "text " + w[0] + " " + quoted(t->text);
    };
    printers_["button"] = [namedWith](const std::vector<std::string>& w,
                                      std::string& error) -> std::string {
        if (w.size() != 1) {
            error = "usage: print button NAME";
            return {};
        }
        UIButton* b = namedWith(w[0], static_cast<UIButton*>(nullptr));
        if (!b) {
            error = "no button named '" + w[0] + "'";
            return {};
        }
        return "button " + w[0] + " active=" + boolText(b->object().activeInHierarchy()) +
               " interactable=" + boolText(b->interactable);
    };
    printers_["image"] = [namedWith](const std::vector<std::string>& w,
                                     std::string& error) -> std::string {
        if (w.size() != 1) {
            error = "usage: print image NAME";
            return {};
        }
        UIImage* i = namedWith(w[0], static_cast<UIImage*>(nullptr));
        if (!i) {
            error = "no image named '" + w[0] + "'";
            return {};
        }
        return "image " + w[0] + " picture=" + i->pictureName() +
               " fill=" + fixed3(i->fillAmount());
    };
    printers_["object"] = [named](const std::vector<std::string>& w,
                                  std::string& error) -> std::string {
        if (w.size() != 1) {
            error = "usage: print object NAME";
            return {};
        }
        GameObject* o = named(w[0]);
        if (!o) {
            error = "no object named '" + w[0] + "'";
            return {};
        }
        return "object " + w[0] + " active=" + boolText(o->activeInHierarchy()) +
               " pos=" + vec3Text(o->transform().worldPosition()) +
               " euler=" + vec3Text(o->transform().localEuler);
    };
}

} // namespace bullride
