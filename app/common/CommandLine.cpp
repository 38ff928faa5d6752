/*
 * Turns the program's arguments into a CommandLine, or into one message saying what is wrong.
 * parseCommandLine first reads the arguments from left to right: plain flags are set in place, and
 * options with a value go through the kValueOptions table, whose readers both store and check.
 * Only then does it check how the options fit together, since the kind of run may be named after
 * the options that depend on it. commandLineOf wraps this for main's arguments and prints the
 * message with the usage text.
 */
#include "common/CommandLine.h"

#include "common/BenchScreen.h"

#include "dates/Calendar.h"
#include "dates/CurrentCulture.h"
#include "dates/NumberText.h"

#include <cstdint>
#include <iostream>
#include <set>
#include <string_view>

namespace bullride {

std::string usageText() {
    return "usage:\n"
           "  bullride [--scene N] [--save PATH] [--seed N] [--now \"YYYY-MM-DD HH:MM:SS\"]\n"
           "           [--screenshot FILE --at SECONDS] [--bench-frames N [--bench-empty]]\n"
           "           [--bench-screen NAME] [--autoplay MS,TAPS] [--first-frame FILE] [--culture "
           "en-US|de-DE|invariant]\n"
           "           [--platform android|ios|desktop] [--offline]\n"
           "  bullride --headless --script FILE|- [--save PATH] [--seed N] [--dt SECONDS]\n"
           "           [--now \"YYYY-MM-DD HH:MM:SS\"] [--platform android|ios|desktop] "
           "[--offline]\n"
           "           [--culture en-US|de-DE|invariant]\n"
           "  bullride --balance [--rides N] [--seed S]\n";
}

namespace {

// Says whether a run of this mode has a use for the option. A new option needs its name in the set
// of each mode that uses it, besides its place in the parser, or it is refused there as not
// belonging.
bool takes(RunMode mode, std::string_view option) {
    if (option.substr(0, 2) != "--" || mode == RunMode::Help)
        return true; // values, and anything beside --help
    static const std::set<std::string_view> window = {
        "--scene",       "--save",         "--seed",        "--now",         "--screenshot",
        "--at",          "--bench-frames", "--bench-empty", "--autoplay",    "--culture",
        "--first-frame", "--platform",     "--offline",     "--bench-screen"};
    static const std::set<std::string_view> headless = {"--headless", "--script",  "--save",
                                                        "--seed",     "--dt",      "--now",
                                                        "--platform", "--offline", "--culture"};
    static const std::set<std::string_view> balance = {"--balance", "--rides", "--seed"};
    switch (mode) {
    case RunMode::Window:
        return window.count(option) > 0;
    case RunMode::Headless:
        return headless.count(option) > 0;
    case RunMode::Balance:
        return balance.count(option) > 0;
    case RunMode::Help:
        break;
    }
    return true;
}

const char* modeName(RunMode mode) {
    switch (mode) {
    case RunMode::Window:
        return "the window game";
    case RunMode::Headless:
        return "--headless";
    case RunMode::Balance:
        return "--balance";
    case RunMode::Help:
        break;
    }
    return "--help";
}

// A number of type T that `ok` accepts, or nullopt.
template <class T, class Ok> std::optional<T> numberIf(const std::string& text, Ok ok) {
    // The test runs only on a number that parsed, so `ok` never has to deal with bad text.
    const std::optional<T> n = parseNumber<T>(text);
    return n && ok(*n) ? n : std::nullopt;
}

// An option followed by its value: `read` stores the value and says whether it was one the
// option takes; `takes` says what it takes.
struct ValueOption {
    std::string_view name;
    // Completes the message "--dt takes ..."; empty where the reader accepts every text and the
    // message cannot come up.
    const char* takes;
    // A plain function pointer, so the readers in the table cannot capture anything. A reader may
    // store a value before refusing it, because parseCommandLine then drops the whole CommandLine.
    bool (*read)(CommandLine& cl, const std::string& value);
};

const ValueOption kValueOptions[] = {
    {"--script", "",
     [](CommandLine& cl, const std::string& v) {
         cl.script = v;
         return true;
     }},
    {"--save", "",
     [](CommandLine& cl, const std::string& v) {
         cl.host.savePath = v;
         return true;
     }},
    {"--screenshot", "",
     [](CommandLine& cl, const std::string& v) {
         cl.screenshot = v;
         return true;
     }},
    {"--first-frame", "",
     [](CommandLine& cl, const std::string& v) {
         cl.firstFrame = v;
         return true;
     }},
    {"--bench-screen",
     "menu, riders, arenas, bulls, bull-shop or rider-shop (each but the menu also with "
     "-sliding), level-1 to level-9 or tutorial",
     [](CommandLine& cl, const std::string& v) {
         // Only the name is kept; the screen looked up here serves as a check and is thrown away.
         cl.benchScreen = v;
         return benchScreenNamed(v).has_value();
     }},
    {"--autoplay", "",
     [](CommandLine& cl, const std::string& v) {
         // Kept as typed: the two numbers in it are not taken apart or checked at this point.
         cl.autoplay = v;
         return true;
     }},
    {"--seed", "a whole number",
     [](CommandLine& cl, const std::string& v) {
         // Negative numbers are refused before the cast, which would otherwise turn -1 into a huge
         // unsigned seed.
         const auto n = numberIf<long>(v, [](long n) { return n >= 0; });
         if (n)
             cl.host.seed = static_cast<std::uint64_t>(*n);
         cl.seedGiven = n.has_value();
         return n.has_value();
     }},
    {"--dt", "seconds between 0 and 1",
     [](CommandLine& cl, const std::string& v) {
         // 0 is refused and 1 is accepted. A step of 0 would leave time standing still from frame
         // to frame.
         const auto d = numberIf<double>(v, [](double d) { return d > 0 && d <= 1; });
         cl.dt = d.value_or(cl.dt);
         return d.has_value();
     }},
    {"--now", "\"YYYY-MM-DD HH:MM:SS\"",
     [](CommandLine& cl, const std::string& v) {
         cl.host.now = parseIsoLocalTime(v);
         return cl.host.now.has_value();
     }},
    {"--platform", "android, ios or desktop",
     [](CommandLine& cl, const std::string& v) {
         const auto p = parsePlatform(v);
         cl.host.platform = p.value_or(cl.host.platform);
         cl.platformGiven = p.has_value();
         return p.has_value();
     }},
    {"--culture", "en-US, de-DE or invariant",
     [](CommandLine& cl, const std::string& v) {
         // A null culture in the host options means the default, so an unknown name has to be
         // refused here or it would quietly run as en-US.
         cl.host.culture = cultureNamed(v);
         return cl.host.culture != nullptr;
     }},
    {"--rides", "a whole number from 1",
     [](CommandLine& cl, const std::string& v) {
         // The upper limit is 1000000 rides, and that number itself is still accepted.
         const auto n = numberIf<int>(v, [](int n) { return n >= 1 && n <= 1000000; });
         cl.rides = n.value_or(cl.rides);
         return n.has_value();
     }},
    {"--scene", "a build index",
     [](CommandLine& cl, const std::string& v) {
         cl.scene = parseNumber<int>(v);
         return cl.scene.has_value();
     }},
    {"--at", "seconds",
     [](CommandLine& cl, const std::string& v) {
         // 0 is allowed; a negative time leaves the option empty and is refused.
         cl.screenshotAt = numberIf<double>(v, [](double d) { return d >= 0; });
         return cl.screenshotAt.has_value();
     }},
    {"--bench-frames", "a whole number from 1",
     [](CommandLine& cl, const std::string& v) {
         cl.benchFrames = numberIf<long>(v, [](long n) { return n >= 1; });
         return cl.benchFrames.has_value();
     }},
};

const ValueOption* valueOption(std::string_view name) {
    for (const ValueOption& o : kValueOptions)
        if (o.name == name)
            return &o;
    return nullptr;
}

} // namespace

// Stops at the first problem found, so `error` holds one message. A repeated option overwrites the
// earlier one: "--seed 1 --seed 2" runs with 2.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine cl;
    std::vector<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Gathers the options but not their values, which the ++i below skips. A value that itself
        // starts with "--" is therefore never taken for an option in the later check against the
        // mode.
        given.push_back(a);
        if (a == "--headless") {
            // The last mode named wins. After "--headless --balance" the mode is Balance, and the
            // check against the mode then refuses --headless, so two kinds of run cannot be mixed.
            cl.mode = RunMode::Headless;
        } else if (a == "--balance") {
            cl.mode = RunMode::Balance;
        } else if (a == "--help" || a == "-h") {
            cl.mode = RunMode::Help;
        } else if (a == "--offline") {
            cl.host.offline = true;
        } else if (a == "--bench-empty") {
            cl.benchEmpty = true;
        } else if (const ValueOption* option = valueOption(a)) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            // `a` still refers to the option after i has moved on to the value, so the message
            // names the option.
            if (!option->read(cl, args[++i])) {
                error = a + " takes " + option->takes;
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (cl.mode == RunMode::Headless && cl.script.empty()) {
        error = "--headless needs --script FILE (or - for standard input)";
        return std::nullopt;
    }
    // Unequal means just one of the two was given: a picture without a moment, or a moment without
    // a picture.
    if (cl.screenshot.has_value() != cl.screenshotAt.has_value()) {
        error = "--screenshot and --at go together";
        return std::nullopt;
    }
    // Each has_value() counts as 0 or 1, so --screenshot with --bench-frames makes 2 and is
    // refused, while one alone or none passes.
    if ((cl.screenshot.has_value() + cl.benchFrames.has_value() + cl.firstFrame.has_value()) > 1) {
        error = "--bench-frames, --screenshot and --first-frame are separate runs";
        return std::nullopt;
    }
    // An option the chosen kind of run would ignore is a mistake worth saying so.
    for (const std::string& option : given)
        if (!takes(cl.mode, option)) {
            error = option + " is not an option of " + modeName(cl.mode) + " (see --help)";
            return std::nullopt;
        }
    // The bench screen brings its own scene number, so a second one from --scene could contradict
    // it.
    if (cl.benchScreen && cl.scene) {
        error = "--bench-screen names its scene: leave out --scene";
        return std::nullopt;
    }
    if (cl.benchEmpty && !cl.benchFrames) {
        error = "--bench-empty goes with --bench-frames N";
        return std::nullopt;
    }
    return cl;
}

std::optional<CommandLine> commandLineOf(int argc, char** argv) {
    // Leaves out argv[0], the program's name; argc must be at least 1 for this range to be valid.
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<CommandLine> cl = parseCommandLine(args, error);
    if (!cl)
        std::cerr << "bullride: " << error << '\n' << usageText();
    return cl;
}

} // namespace bullride
