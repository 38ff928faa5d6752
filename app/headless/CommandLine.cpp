/*
 * Turns the argument list into a CommandLine, or into an error text with no result. One pass from
 * left to right fills the settings, and each option that needs a value also consumes the word
 * after it. Rules about combinations wait until the pass is over, because the option that picks
 * the mode may come after the options it has to agree with. A new option needs a branch in the
 * parser and a place in the set of each mode that accepts it, or that mode rejects it.
 */
#include "headless/CommandLine.h"
#include "headless/TextNumbers.h"

#include "platform/Calendar.h"
#include "platform/CurrentCulture.h"

#include <cstdint>
#include <set>
#include <string_view>

namespace bullride {

std::string usageText() {
    return "usage:\n"
           "  bullride [--scene N] [--save PATH] [--seed N] [--now \"YYYY-MM-DD HH:MM:SS\"]\n"
           "           [--screenshot FILE --at SECONDS] [--bench-frames N [--bench-empty]]\n"
           "           [--autoplay MS,TAPS] [--culture en-US|de-DE|invariant]\n"
           "  bullride --headless --script FILE|- [--save PATH] [--seed N] [--dt SECONDS]\n"
           "           [--now \"YYYY-MM-DD HH:MM:SS\"] [--platform android|ios|desktop] "
           "[--offline]\n"
           "           [--culture en-US|de-DE|invariant]\n"
           "  bullride --balance [--rides N] [--seed S]\n";
}

namespace {

// Answers whether a mode accepts an option. Help accepts everything, so --help can be added to any
// otherwise well-formed line. The short -h has no double dash and passes by the first test.
bool takes(RunMode mode, std::string_view option) {
    if (option.substr(0, 2) != "--" || mode == RunMode::Help)
        return true; // values, and anything beside --help
    // Built on the first call and then kept. The views point at string literals, which live as
    // long as the program.
    static const std::set<std::string_view> window = {
        "--scene", "--save",         "--seed",     "--now",    "--screenshot",
        "--at",    "--bench-frames", "--bench-empty", "--autoplay", "--culture"};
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

// The name is used only in the error for a misplaced option. The window mode gets a phrase because
// no option selects it.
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

} // namespace

// The words must not include the program name, since the first one is already read as an option.
// Failure returns nullopt with error filled in; success leaves error untouched. A repeated option
// overwrites the earlier value, so "--seed 1 --seed 2" gives 2.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine cl;
    // Takes the index by reference and moves it onto the value, so the loop does not read that
    // word as an option: for "--seed 7" it goes from 0 to 1 and the loop carries on at 2. The word
    // is not inspected, so one beginning with dashes also counts as a value. The pointer leads
    // into args and stays valid throughout the parse.
    auto value = [&](std::size_t& i) -> const std::string* {
        if (i + 1 >= args.size()) {
            error = args[i] + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    // Holds the options without their values, in the order typed, for the check against the final
    // mode.
    std::vector<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        given.push_back(a);
        const std::string* v = nullptr;
        long n = 0;
        double d = 0;
        if (a == "--headless") {
            cl.mode = RunMode::Headless;
        } else if (a == "--balance") {
            cl.mode = RunMode::Balance;
        } else if (a == "--help" || a == "-h") {
            cl.mode = RunMode::Help;
        } else if (a == "--offline") {
            cl.host.offline = true;
        } else if (a == "--script") {
            if (!(v = value(i)))
                return std::nullopt;
            cl.script = *v;
        } else if (a == "--save") {
            if (!(v = value(i)))
                return std::nullopt;
            cl.host.savePath = *v;
        } else if (a == "--seed") {
            if (!(v = value(i)))
                return std::nullopt;
            // Negative numbers are refused before the cast to unsigned, which would turn -1 into
            // the largest 64-bit value.
            if (!parseWholeNumber(*v, n) || n < 0) {
                error = "--seed takes a whole number";
                return std::nullopt;
            }
            cl.host.seed = static_cast<std::uint64_t>(n);
            cl.seedGiven = true;
        } else if (a == "--dt") {
            if (!(v = value(i)))
                return std::nullopt;
            // Zero is refused because run and drag divide by the frame time; exactly 1 is allowed.
            if (!parseRealNumber(*v, d) || d <= 0 || d > 1) {
                error = "--dt takes seconds between 0 and 1";
                return std::nullopt;
            }
            cl.dt = d;
        } else if (a == "--now") {
            if (!(v = value(i)))
                return std::nullopt;
            auto t = parseIsoLocalTime(*v);
            if (!t) {
                error = "--now takes \"YYYY-MM-DD HH:MM:SS\"";
                return std::nullopt;
            }
            cl.host.now = *t;
        } else if (a == "--platform") {
            if (!(v = value(i)))
                return std::nullopt;
            auto p = parsePlatform(*v);
            if (!p) {
                error = "--platform takes android, ios or desktop";
                return std::nullopt;
            }
            cl.host.platform = *p;
        } else if (a == "--culture") {
            if (!(v = value(i)))
                return std::nullopt;
            cl.host.culture = cultureNamed(*v);
            if (cl.host.culture == nullptr) {
                error = "--culture takes en-US, de-DE or invariant";
                return std::nullopt;
            }
        } else if (a == "--rides") {
            if (!(v = value(i)))
                return std::nullopt;
            // The upper bound also keeps the number within int for the cast below.
            if (!parseWholeNumber(*v, n) || n < 1 || n > 1000000) {
                error = "--rides takes a whole number from 1";
                return std::nullopt;
            }
            cl.rides = static_cast<int>(n);
        } else if (a == "--scene") {
            if (!(v = value(i)))
                return std::nullopt;
            // Checks only that the number fits an int. Whether a scene has that index is not
            // decided here.
            if (!parseWholeNumber(*v, n) || n < INT32_MIN || n > INT32_MAX) {
                error = "--scene takes a build index";
                return std::nullopt;
            }
            cl.scene = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!(v = value(i)))
                return std::nullopt;
            cl.screenshot = *v;
        } else if (a == "--at") {
            if (!(v = value(i)))
                return std::nullopt;
            if (!parseRealNumber(*v, d) || d < 0) {
                error = "--at takes seconds";
                return std::nullopt;
            }
            cl.screenshotAt = d;
        } else if (a == "--bench-frames") {
            if (!(v = value(i)))
                return std::nullopt;
            if (!parseWholeNumber(*v, n) || n < 1) {
                error = "--bench-frames takes a whole number from 1";
                return std::nullopt;
            }
            cl.benchFrames = n;
        } else if (a == "--bench-empty") {
            cl.benchEmpty = true;
        } else if (a == "--autoplay") {
            if (!(v = value(i)))
                return std::nullopt;
            cl.autoplay = *v;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // An empty file name counts as no script at all.
    if (cl.mode == RunMode::Headless && cl.script.empty()) {
        error = "--headless needs --script FILE (or - for standard input)";
        return std::nullopt;
    }
    // Compares whether each was given, not the values, so "--at 0" is a valid time.
    if (cl.screenshot.has_value() != cl.screenshotAt.has_value()) {
        error = "--screenshot and --at go together";
        return std::nullopt;
    }
    if (cl.screenshot && cl.benchFrames) {
        error = "--bench-frames and --screenshot are separate runs";
        return std::nullopt;
    }
    // An option the chosen kind of run would ignore is a mistake worth saying so.
    for (const std::string& option : given)
        if (!takes(cl.mode, option)) {
            // Names the first misplaced option in typing order. Two modes on one line also end
            // here: "--headless --balance" finishes as Balance, which does not accept --headless.
            error = option + " is not an option of " + modeName(cl.mode) + " (see --help)";
            return std::nullopt;
        }
    // Comes after the mode check, so "--headless --script - --bench-empty" is told that the option
    // does not belong to --headless, not that --bench-frames is needed.
    if (cl.benchEmpty && !cl.benchFrames) {
        error = "--bench-empty goes with --bench-frames N";
        return std::nullopt;
    }
    return cl;
}

} // namespace bullride
