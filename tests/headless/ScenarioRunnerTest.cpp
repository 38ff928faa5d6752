/*
 * Runs short scenario scripts through a ScenarioRunner on a headless GameHost and checks the exit
 * code, the printed lines and what is left on disk. Most tests go through one helper that
 * registers a small scene, runs the script, quits the host and hands back the code with both
 * texts. The tests that need a command of their own, or the host after the script has ended, build
 * host and runner themselves. Scripts run by the helper take 0.1 seconds a frame, so the time in
 * front of a line follows from counting frames.
 */
#include "headless/ScenarioRunner.h"
#include "base/Log.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "headless/GameHost.h"
#include "services/KeyValueStore.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace bullride {
namespace {

// A tiny scene: a counter with an operation, a button that counts clicks, a text, an image.
class Counter : public Component {
    BULLRIDE_COMPONENT(Counter)
public:
    // The names given here are what a script's `call Counter.Add 2` looks up; a name that was not
    // exposed, such as Missing, ends the script with an error.
    Counter() {
        expose("Add", &Counter::Add);
        expose("Later", &Counter::Later);
        expose("Beep", &Counter::Beep);
    }
    // Logs the amount added, not the total: one click and then an Add of 2 log "added 1" and
    // "added 2" while the label reads "value 3".
    void Add(int n) {
        value += n;
        if (label)
            label->text = "value " + std::to_string(value);
        engine().log().info("added " + std::to_string(n));
    }
    // Leaves a warning for half a second later, so a script can show that it is printed when it
    // falls due and not when the call is made.
    void Later() {
        engine().scheduler().after(*this, 0.5, [this] { engine().log().warning("later"); });
    }
    // Needs an AudioSource on the same object, which testScene adds beside the Counter.
    void Beep() { object().get<AudioSource>()->playOneShot(makeClip("beep_1")); }
    int value = 0;
    // Set by testScene once the label exists; Add skips the label while this is null.
    UIText* label = nullptr;
};

void testScene(Engine& e) {
    GameObject& c = e.create("Counter");
    auto* counter = c.add<Counter>();
    c.add<AudioSource>();
    GameObject& label = e.create("Label");
    counter->label = label.add<UIText>();
    counter->label->text = "value 0";
    GameObject& b = e.create("AddButton");
    b.add<UIButton>()->onClick.push_back([counter] { counter->Add(1); });
    GameObject& locked = e.create("LockedButton");
    auto* lb = locked.add<UIButton>();
    lb->interactable = false;
    // If a click got past the lock, "added 100" would turn up in the log and the label would jump
    // by 100.
    lb->onClick.push_back([counter] { counter->Add(100); });
    GameObject& bar = e.create("Bar");
    bar.add<UIImage>()->setFillAmount(0.5f);
    // Three different coordinates, so that swapped axes would show in the printed position.
    bar.transform().localPosition = {1, 2, 3};
}

struct ScriptRun {
    int code;
    std::string out;
    std::string err;
};

// Each call builds a fresh host, so two runs share nothing but the save file their options may
// name. The host quits before the texts are taken, and before a next run can open the same save.
ScriptRun runScript(const std::string& script, HostOptions options = {}) {
    GameHost host(options);
    host.engine().registerScene(1, testScene);
    host.engine().registerScene(2, [](Engine& e) { e.create("Other"); });
    std::ostringstream out, err;
    ScenarioRunner runner(host, 0.1, out, err);
    std::istringstream in(script);
    int code = runner.run(in);
    host.quit();
    return {code, out.str(), err.str()};
}

// The whole output is compared, so this also pins what stays silent: comments, blank lines, `run`,
// `store set`, and the click on the locked button, which is not an error either. Time moves only
// with `run 1`, ten frames of 0.1, hence 0.000 before it and 1.000 after. Missing prints the 7
// given as its default.
TEST(ScenarioRunnerTest, PrintsEventsAndPrintFormsWithTheRunTimeInFront) {
    ScriptRun r = runScript("# a comment\n"
                            "\n"
                            "load 1\n"
                            "click AddButton\n"
                            "click LockedButton\n"
                            "run 1\n"
                            "call Counter.Add 2\n"
                            "call Counter.Beep\n"
                            "print text Label\n"
                            "print button LockedButton\n"
                            "print image Bar\n"
                            "print object Bar\n"
                            "print scene\n"
                            "print timeScale\n"
                            "store set Cash int 12\n"
                            "store set Name text \"a b\"\n"
                            "print store int Cash\n"
                            "print store int Missing 7\n"
                            "print store text Name\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "0.000 loaded 1\n"
              "0.000 log info \"added 1\"\n"
              "1.000 log info \"added 2\"\n"
              "1.000 sound beep_1\n"
              "1.000 text Label \"value 3\"\n"
              "1.000 button LockedButton active=true interactable=false\n"
              "1.000 image Bar picture= fill=0.500\n"
              "1.000 object Bar active=true pos=(1.000,2.000,3.000) euler=(0.000,0.000,0.000)\n"
              "1.000 scene 1\n"
              "1.000 timeScale 1\n"
              "1.000 store Cash 12\n"
              "1.000 store Missing 7\n"
              "1.000 store Name \"a b\"\n");
}

// Four frames end at 0.400 with the warning still waiting; a bare `frame` is one more, reaches
// 0.500, and the warning must come out before the next command prints.
TEST(ScenarioRunnerTest, TimedStepsReportWhenTheirTimeComes) {
    ScriptRun r =
        runScript("load 1\ncall Counter.Later\nframe 4\nprint scene\nframe\nprint scene\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("0.400 scene 1\n0.500 log warning \"later\"\n0.500 scene 1\n"),
              std::string::npos)
        << r.out;
}

TEST(ScenarioRunnerTest, ScriptErrorsNameTheLineAndExitWithTwo) {
    struct Case {
        const char* script;
        const char* message;
    };
    // The out-of-range numbers must be refused, not cut down: 4294967297 is 2^32 + 1, which would
    // become the valid scene 1 in 32 bits. Bar exists but is no drag area, so the usage errors for
    // `drag Bar far` and its like also show that the arguments are checked before the name is
    // looked up.
    const Case cases[] = {
        {"load 1\nfly away\n", "line 2: unknown command 'fly'"},
        {"load 1\nclick Nothing\n", "line 2: no active button named 'Nothing'"},
        {"load 1\ncall Nobody.Add 1\n", "line 2: no live Nobody"},
        {"load 1\ncall Counter.Missing\n", "line 2: no operation Counter.Missing"},
        {"load 1\ncall Counter.Add x\n", "line 2: Counter.Add: bad argument"},
        {"load 9\n", "line 1: no scene with build index 9"},
        {"run soon\n", "line 1: usage: run SECONDS"},
        {"store set Cash int 99999999999\n", "line 1: not a 32-bit integer"},
        {"print nothing\n", "line 1: cannot print 'nothing'"},
        {"clock 5 s\n", "line 1: usage: clock +N s|m|h"},
        {"print text \"open\n", "line 1: unterminated quoted text"},
        {"load 4294967297\n", "line 1: usage: load N"},
        {"run 1e300\n", "line 1: usage: run SECONDS"},
        {"clock +-5 h\n", "line 1: usage: clock +N s|m|h"},
        {"clock +99999999 h\n", "line 1: usage: clock +N s|m|h"},
        {"print store int Cash 99999999999\n", "line 1: bad default"},
        {"load 1\ndrag Bar 40\n", "line 2: no active drag area named 'Bar'"},
        {"load 1\ndrag Bar far\n", "line 2: usage: drag NAME DX"},
        {"load 1\ndrag Bar 40 0\n", "line 2: usage: drag NAME DX"},
        {"load 1\ndrag Bar 40 1 -1\n", "line 2: usage: drag NAME DX"},
        {"load 1\nprint page Bar\n", "line 2: no page named 'Bar'"},
    };
    for (const Case& c : cases) {
        ScriptRun r = runScript(c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " gave " << r.err;
    }
}

// A background load leaves the old scene active for the first frame, so scene 1 is still printed
// at 0.100. The `loaded 2` line belongs to the second frame, when the scene changes, and not to
// the command that asked for it.
TEST(ScenarioRunnerTest, ASceneLoadedByAControlIsReportedWhenItBecomesActive) {
    GameHost host({});
    host.engine().registerScene(1, testScene);
    host.engine().registerScene(2, [](Engine& e) { e.create("Other"); });
    std::ostringstream out, err;
    ScenarioRunner runner(host, 0.1, out, err);
    // The empty string returned means no error, so the script carries on with its next line.
    runner.addCommand("go", [&](const std::vector<std::string>&) -> std::string {
        host.engine().loadSceneInBackground(2);
        return {};
    });
    std::istringstream in("load 1\ngo\nframe\nprint scene\nframe\nprint scene\n");
    EXPECT_EQ(runner.run(in), 0);
    EXPECT_NE(out.str().find("0.100 scene 1\n0.200 loaded 2\n0.200 scene 2\n"), std::string::npos)
        << out.str();
}

TEST(ScenarioRunnerTest, ASaveFileHoldsItsKeysForTheNextRun) {
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's save.
    auto dir =
        std::filesystem::temp_directory_path() / ("bullride-runner-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    HostOptions options;
    options.savePath = (dir / "save.db").string();
    ScriptRun first = runScript("load 1\nstore set Cash int 250\nstore set LastEnergyFillTime text "
                                "\"12/23/2026 2:11:49 AM\"\nframe\n",
                                options);
    ASSERT_EQ(first.code, 0) << first.err;
    // No scene is loaded here: the store answers at time 0.000 straight from the file the first
    // run left.
    ScriptRun second =
        runScript("print store int Cash\nprint store text LastEnergyFillTime\n", options);
    EXPECT_EQ(second.out,
              "0.000 store Cash 250\n0.000 store LastEnergyFillTime \"12/23/2026 2:11:49 AM\"\n");
    std::filesystem::remove_all(dir);
}

TEST(ScenarioRunnerTest, ACorruptSaveFileIsMovedAsideAndTheRunStartsFresh) {
    auto dir =
        std::filesystem::temp_directory_path() / ("bullride-corrupt-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "save.db";
    {
        // Written and closed before the host exists, since the store opens this path as the host
        // is built.
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("this is not a database, just some bytes that look nothing like one", f);
        std::fclose(f);
    }
    HostOptions options;
    options.savePath = path.string();
    GameHost host(options);
    std::ostringstream out, err;
    ScenarioRunner runner(host, 1.0 / 60.0, out, err);
    std::istringstream script("print store int Cash\n");
    EXPECT_EQ(runner.run(script), 0);
    // The store was opened before the runner listened: its error line still reaches the output.
    EXPECT_NE(out.str().find("0.000 log error \""), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("store Cash 0"), std::string::npos) << out.str();
    // The store must still take a write after the bad file was put aside, and quitting must not
    // add a second such file.
    host.store().setInt("Cash", 5);
    host.quit();
    // Only the last part of each path is searched, because the folder's own name contains
    // "corrupt" too and would make every file count.
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir))
        files += entry.path().filename().string().find("corrupt") != std::string::npos;
    EXPECT_EQ(files, 1);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace bullride
