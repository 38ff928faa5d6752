/*
 * Registers the script commands and print forms that drive and inspect whatever scene is loaded.
 * Each helper hands the runner lambdas that hold references to the runner, its host's engine or
 * its store, so those objects must live as long as the commands can be called. A command answers
 * with empty text on success and a usage or error text otherwise; a printer builds one line or
 * sets its error. Among the commands, frame, run and drag step game time through runFrames, while
 * the rest act at once between frames.
 */
#include "headless/ScenarioCommands.h"

#include "dates/NumberText.h"
#include "engine/GameObject.h"
#include "engine/MeshShape.h"
#include "headless/ScenarioRunner.h"
#include "services/AdvertService.h"
#include "widgets/DragArea.h"
#include "widgets/HorizontalPageScroller.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace bullride {

namespace {
using Words = std::vector<std::string>;

constexpr double kLongestRunSeconds = 86400.0;
// Ten years of 366 days, 316224000 seconds, so ten calendar years fit whatever leap years they
// hold. The refusal text in clock states this limit in words, so the two change together.
constexpr double kLongestClockStepSeconds = 10.0 * 366 * 86400;

std::string boolText(bool b) {
    return b ? "true" : "false";
}

std::string vec3Text(const glm::vec3& v) {
    return "(" + fixed3(v.x) + "," + fixed3(v.y) + "," + fixed3(v.z) + ")";
}

void addTimeCommands(ScenarioRunner& runner) {
    Engine& engine = runner.host().engine();
    runner.addCommand("load", [&engine](const Words& w) -> std::string {
        const std::optional<int> n = w.size() == 1 ? parseNumber<int>(w[0]) : std::nullopt;
        if (!n)
            return "usage: load N";
        if (!engine.hasScene(*n))
            return "no scene with build index " + w[0];
        engine.loadSceneImmediately(*n);
        return {};
    });
    runner.addCommand("frame", [&runner](const Words& w) -> std::string {
        // A bare `frame` means one frame, and `frame 0` is accepted.
        const std::optional<long> n = w.empty() ? 1L : parseNumber<long>(w[0]);
        if (w.size() > 1 || !n || *n < 0)
            return "usage: frame [N]";
        runner.runFrames(*n);
        return {};
    });
    runner.addCommand("run", [&runner](const Words& w) -> std::string {
        const std::optional<double> s = w.size() == 1 ? parseNumber<double>(w[0]) : std::nullopt;
        // A day of game time at the most: beyond that a script has surely gone wrong.
        if (!s || *s < 0 || *s > kLongestRunSeconds)
            return "usage: run SECONDS (0 to 86400)";
        // Rounds to whole frames: with a dt of 0.02, `run 1` steps 50 frames, while `run 0.005`
        // comes to 0.25 and steps none.
        runner.runFrames(std::lround(*s / runner.dt()));
        return {};
    });
    runner.addCommand("clock", [&runner](const Words& w) -> std::string {
        // The plus sign is required and needs at least one character after it: `clock +2 h` parses
        // the 2 and becomes 7200 seconds.
        const std::optional<double> n = w.size() == 2 && w[0].size() >= 2 && w[0][0] == '+'
                                            ? parseNumber<double>(w[0].substr(1))
                                            : std::nullopt;
        if (!n || *n < 0 || (w[1] != "s" && w[1] != "m" && w[1] != "h"))
            return "usage: clock +N s|m|h";
        const double seconds = *n * (w[1] == "h" ? 3600.0 : w[1] == "m" ? 60.0 : 1.0);
        if (seconds > kLongestClockStepSeconds)
            return "usage: clock +N s|m|h (at most ten years)";
        // Moves the host's clock and runs no frame; a script that wants the scene to react follows
        // it with frame or run.
        runner.host().clock().advanceSeconds(seconds);
        return {};
    });
}

// Pointer events go to the first active button of that name; a release also reaches a pressed
// button that has been hidden since, as a finger lifted off the screen would.
void addPointerCommands(ScenarioRunner& runner) {
    Engine& engine = runner.host().engine();
    using ButtonEvent = void (*)(UIButton&);
    // Builds the handler that the three pointer commands share; they differ only in the event and
    // in orPressed. ButtonEvent is a plain function pointer, so an event lambda can capture
    // nothing and works on the button it is given.
    auto buttonEvent = [&engine, &runner](const char* what, ButtonEvent event, bool orPressed) {
        return [&engine, &runner, what, event, orPressed](const Words& w) -> std::string {
            if (w.size() != 1)
                return std::string("usage: ") + what + " NAME";
            // A full-screen video takes every touch; the game's buttons get none.
            if (engine.adverts() && engine.adverts()->coversScreen()) {
                // Reported as an event and not as an error: the empty return lets the script go
                // on, as a tap on a covered screen simply does nothing.
                runner.emit(std::string("ignored ") + what + " " + w[0] +
                            ": an advert covers the screen");
                return {};
            }
            for (GameObject* o : engine.objects())
                if (UIButton* b = o->get<UIButton>();
                    b && o->name() == w[0] &&
                    (o->activeInHierarchy() || (orPressed && b->pressed()))) {
                    // Returning right after the event matters: it may change the scene, and the
                    // loop must not walk on through a list that changed under it. Later buttons of
                    // the same name are left alone too.
                    event(*b);
                    return {};
                }
            return "no active button named '" + w[0] + "'";
        };
    };
    runner.addCommand("press", buttonEvent(
                                   "press", [](UIButton& b) { b.press(); }, false));
    runner.addCommand("release", buttonEvent(
                                     "release", [](UIButton& b) { b.release(); }, true));
    // A click is a whole tap: press, release, then the click itself.
    runner.addCommand("click", buttonEvent(
                                   "click",
                                   [](UIButton& b) {
                                       b.press();
                                       b.release();
                                       b.click();
                                   },
                                   false));
}

// `drag NAME DX [SECONDS [STILL]]`: a finger on the drag area of the active object of that name
// (a page scroller's window), moved DX layout units in even steps over SECONDS (a quarter of a
// second by default), held still for STILL seconds, then lifted.
void addDragCommand(ScenarioRunner& runner) {
    Engine& engine = runner.host().engine();
    runner.addCommand("drag", [&engine, &runner](const Words& w) -> std::string {
        const char* usage = "usage: drag NAME DX [SECONDS [STILL]] (SECONDS above 0 up to 60, "
                            "STILL 0 to 60)";
        if (w.size() < 2 || w.size() > 4)
            return usage;
        const std::optional<float> dx = parseNumber<float>(w[1]);
        const std::optional<double> seconds =
            w.size() >= 3 ? parseNumber<double>(w[2]) : std::optional<double>(0.25);
        const std::optional<double> still =
            w.size() == 4 ? parseNumber<double>(w[3]) : std::optional<double>(0.0);
        // DX may be negative or zero but must be finite. The test on seconds asks for "not above
        // zero" so that a NaN fails it too.
        if (!dx || !std::isfinite(*dx) || !seconds || !(*seconds > 0.0) || *seconds > 60.0 ||
            !still || *still < 0.0 || *still > 60.0)
            return usage;
        GameObject* o = engine.findByName(w[0], true);
        DragArea* area = o ? o->get<DragArea>() : nullptr;
        if (!area)
            return "no active drag area named '" + w[0] + "'";
        // At least one frame, which also keeps the division below from being by zero. With a dt of
        // 0.02, a DX of -300 over 0.1 seconds gives 5 frames of -60 each; over 0.005 seconds the
        // rounding gives 0, so the whole -300 goes into one frame.
        const long frames = std::max(1L, std::lround(*seconds / runner.dt()));
        glm::vec2 at{0.0f, 0.0f};
        area->beginDrag(at);
        for (long i = 0; i < frames; ++i) {
            at.x += *dx / static_cast<float>(frames);
            area->dragTo(at);
            runner.runFrames(1);
        }
        // The finger stays down through these frames without moving, so the drag area can tell a
        // release after a pause from one in mid-swipe.
        runner.runFrames(std::lround(*still / runner.dt()));
        area->endDrag(at);
        return {};
    });
}

void addCallAndStoreCommands(ScenarioRunner& runner) {
    Engine& engine = runner.host().engine();
    runner.addCommand("call", [&engine](const Words& w) -> std::string {
        // Splits at the first dot, so an operation name may hold further dots but a class name may
        // not. With no words at all the result is npos too, and w[0] is not touched.
        const std::size_t dot = w.empty() ? std::string::npos : w[0].find('.');
        if (dot == std::string::npos)
            return "usage: call CLASS.OPERATION [ARG...]";
        const std::string cls = w[0].substr(0, dot);
        const std::string op = w[0].substr(dot + 1);
        Component* c = engine.findComponentByClass(cls, false);
        if (!c)
            c = engine.findComponentByClass(cls, true);
        if (!c)
            return "no live " + cls + " in the scene";
        std::string error;
        const Words args(w.begin() + 1, w.end());
        if (!c->callOperation(op, args, &error))
            return error;
        return {};
    });
    KeyValueStore& store = runner.host().store();
    runner.addCommand("store", [&store](const Words& w) -> std::string {
        if (w.size() != 4 || w[0] != "set" || (w[2] != "int" && w[2] != "text"))
            return "usage: store set KEY int|text VALUE";
        if (w[2] == "text") {
            store.setText(w[1], w[3]);
            return {};
        }
        // Parsed before the store is touched, so a bad value leaves the old one in place.
        const std::optional<int> v = parseNumber<int>(w[3]);
        if (!v)
            return "not a 32-bit integer: " + w[3];
        store.setInt(w[1], *v);
        return {};
    });
    // Shares its name with the command above; the runner keeps commands and printers in separate
    // maps, so neither replaces the other.
    runner.addPrinter("store", [&store](const Words& w, std::string& error) -> std::string {
        if (w.size() >= 2 && w[0] == "int" && w.size() <= 3) {
            // Without a third word the default is 0; one that does not parse is refused before the
            // store is read.
            const std::optional<int> def = w.size() == 3 ? parseNumber<int>(w[2]) : 0;
            if (!def) {
                error = "bad default: " + w[2];
                return {};
            }
            return "store " + w[1] + " " + std::to_string(store.getInt(w[1], *def));
        }
        if (w.size() == 2 && w[0] == "text")
            return "store " + w[1] + " " + quoted(store.getText(w[1]));
        error = "usage: print store int KEY [DEFAULT] | print store text KEY";
        return {};
    });
}

// `print KIND NAME`: `find` gives the thing of that name (or null), `describe` what is printed
// after "KIND NAME ".
template <class Find, class Describe>
ScenarioRunner::Printer namedPrinter(const std::string& kind, Find find, Describe describe) {
    // Kind, find and describe are copied into the printer, which stays registered after the
    // caller's own lambdas are gone. The pointer that find returns must point to what describe
    // takes.
    return [kind, find, describe](const Words& w, std::string& error) -> std::string {
        if (w.size() != 1) {
            error = "usage: print " + kind + " NAME";
            return {};
        }
        auto* found = find(w[0]);
        if (!found) {
            error = "no " + kind + " named '" + w[0] + "'";
            return {};
        }
        return kind + " " + w[0] + " " + describe(*found);
    };
}

void addNamedPrinters(ScenarioRunner& runner) {
    Engine& engine = runner.host().engine();
    // Named objects: an active one first, else any.
    auto object = [&engine](const std::string& name) -> GameObject* {
        if (GameObject* o = engine.findByName(name, true))
            return o;
        return engine.findByName(name, false);
    };
    // The component T on an object of that name: on an active one first, else on any.
    auto with = [&engine]<class T>(T*) {
        // The argument is a typed null that only lets the compiler deduce T; it is never read. The
        // finder refers to the engine itself, so it stays usable after addNamedPrinters returns.
        return [&engine](const std::string& name) -> T* {
            // The first inactive match is held back while the search goes on, since an active one
            // further down the list wins. Objects of that name without a T are passed over, so
            // `print button` and `print object` can report different objects.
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
    };
    runner.addPrinter("text", namedPrinter("text", with(static_cast<UIText*>(nullptr)),
                                           [](const UIText& t) { return quoted(t.text); }));
    runner.addPrinter(
        "button", namedPrinter("button", with(static_cast<UIButton*>(nullptr)), [](UIButton& b) {
            return "active=" + boolText(b.object().activeInHierarchy()) +
                   " interactable=" + boolText(b.interactable) + (b.dimmed ? " dimmed" : "");
        }));
    runner.addPrinter(
        "image", namedPrinter("image", with(static_cast<UIImage*>(nullptr)), [](const UIImage& i) {
            return "picture=" + i.pictureName() + " fill=" + fixed3(i.fillAmount());
        }));
    runner.addPrinter("mesh", namedPrinter("mesh", with(static_cast<MeshShape*>(nullptr)),
                                           [](const MeshShape& m) {
                                               const Colour& c = m.colour;
                                               return "colour=(" + fixed3(c.r) + "," + fixed3(c.g) +
                                                      "," + fixed3(c.b) +
                                                      ") size=" + vec3Text(m.size);
                                           }));
    // A page scroller's page in view, of how many, and whether it is still moving.
    runner.addPrinter("page",
                      namedPrinter("page", with(static_cast<HorizontalPageScroller*>(nullptr)),
                                   [](const HorizontalPageScroller& s) {
                                       return std::to_string(s.currentPage()) + " of " +
                                              std::to_string(s.pageCount()) +
                                              (s.moving() ? " moving" : "");
                                   }));
    runner.addPrinter("object", namedPrinter("object", object, [](GameObject& o) {
                          // The position is in world space but the angles are the object's own, so
                          // a turned parent does not show in euler.
                          return "active=" + boolText(o.activeInHierarchy()) +
                                 " pos=" + vec3Text(o.transform().worldPosition()) +
                                 " euler=" + vec3Text(o.transform().localEuler);
                      }));
}
} // namespace

// The order of the helpers is free, as no two register the same name in the same table. The tables
// assign by name, though, so a command or printer added later under one of these names takes its
// place.
void addEngineCommands(ScenarioRunner& runner) {
    addTimeCommands(runner);
    addPointerCommands(runner);
    addDragCommand(runner);
    addCallAndStoreCommands(runner);
    addNamedPrinters(runner);
    Engine& engine = runner.host().engine();
    runner.addPrinter("scene", [&engine](const Words& w, std::string& error) {
        if (!w.empty())
            error = "usage: print scene";
        return "scene " + std::to_string(engine.activeSceneIndex());
    });
    runner.addPrinter("timeScale", [&engine](const Words& w, std::string& error) {
        if (!w.empty())
            error = "usage: print timeScale";
        std::ostringstream s;
        // Default stream formatting drops trailing zeros, so a scale of 1 prints as 1 and a half
        // as 0.5.
        s << "timeScale " << engine.timeScale();
        return s.str();
    });
}

} // namespace bullride
