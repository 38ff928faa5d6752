/*
 * Runs a real engine frame by frame and checks when components wake, start, take frames and end,
 * how objects are shown, parented and found, how scenes replace each other, and how timed steps
 * and tweens count time. Small components write what happens to them into a journal or counters,
 * and the test compares these afterwards. A test registers scene builders, loads a scene outside a
 * frame and then advances the engine. SchedulerTest does the first two in SetUp, so its tests
 * begin with scene 1 loaded and no frame run.
 */
#include "support/EngineFixture.h"

#include "base/Log.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bullride {
namespace {

using testing::EngineFixture;

// Records every hook it gets into a shared journal.
class Probe : public Component {
    BULLRIDE_COMPONENT(Probe)
public:
    Probe(std::vector<std::string>& journal, std::string id)
        : journal_(journal), id_(std::move(id)) {
        // Makes Ping callable by name, which callOperation and the scheduler's invoke depend on.
        expose("Ping", &Probe::Ping);
    }
    void awake() override { journal_.push_back(id_ + ".awake"); }
    void start() override { journal_.push_back(id_ + ".start"); }
    void update(float) override { ++updates; }
    void shown() override { journal_.push_back(id_ + ".shown"); }
    void quit() override { journal_.push_back(id_ + ".quit"); }
    void Ping() { journal_.push_back(id_ + ".Ping"); }
    int updates = 0;

private:
    std::vector<std::string>& journal_;
    std::string id_;
};

class EngineTest : public EngineFixture {
protected:
    std::vector<std::string> journal;
    // Filled in when the builder of scene 1 runs. They point into that scene, so they are not to
    // be used after another has replaced it, unless the object survives the load.
    Probe* a = nullptr;
    Probe* b = nullptr;
    Probe* hidden = nullptr;

    void registerTwoScenes() {
        engine->registerScene(1, [this](Engine& e) {
            a = e.create("A", "Player").add<Probe>(journal, "a");
            b = e.create("B").add<Probe>(journal, "b");
            GameObject& h = e.create("Hidden", "Player");
            // Hidden before the component is added, so the load finds h on an object that is not
            // showing and does not wake it.
            h.setActive(false);
            hidden = h.add<Probe>(journal, "h");
        });
        engine->registerScene(2,
                              [this](Engine& e) { e.create("Second").add<Probe>(journal, "s"); });
    }
};

TEST_F(EngineTest, EveryWakeUpOfALoadedSceneComesBeforeAnyStart) {
    registerTwoScenes();
    ASSERT_TRUE(engine->loadSceneImmediately(1));
    // Starts come in no promised order among themselves; all of them after every wake-up.
    ASSERT_EQ(journal.size(), 6u);
    // Objects are woken in the order they were made, and each is shown before the next one wakes.
    // The two starts fill the last two places.
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 4),
              (std::vector<std::string>{"a.awake", "a.shown", "b.awake", "b.shown"}));
    EXPECT_EQ(std::count(journal.begin() + 4, journal.end(), "a.start"), 1);
    EXPECT_EQ(std::count(journal.begin() + 4, journal.end(), "b.start"), 1);
    frames(3);
    // The load already ran the starts, so three frames give three updates.
    EXPECT_EQ(a->updates, 3);
    EXPECT_EQ(hidden->updates, 0);
    EXPECT_FALSE(hidden->awoken());
}

TEST_F(EngineTest, AHiddenObjectWakesWhenFirstShownAndStartsBeforeItsFirstFrame) {
    registerTwoScenes();
    engine->loadSceneImmediately(1);
    journal.clear();
    // Outside a load, showing the object wakes it inside this very call; only the start waits for
    // the next frame.
    hidden->object().setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"h.awake", "h.shown"}));
    frames(1);
    EXPECT_EQ(journal.back(), "h.start");
    EXPECT_EQ(hidden->updates, 1);
    // Hiding and showing once more repeats the shown hook alone; wake-up and start stay at one
    // each.
    hidden->object().setActive(false);
    hidden->object().setActive(true);
    EXPECT_EQ(journal.back(), "h.shown");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "h.awake"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "h.start"), 1);
}

// Shows another object from its own wake-up, as a manager showing its first screen does.
class ShowsOnWake : public Component {
    BULLRIDE_COMPONENT(ShowsOnWake)
public:
    explicit ShowsOnWake(GameObject& target) : target_(target) {}
    void awake() override { target_.setActive(true); }

private:
    GameObject& target_;
};

TEST_F(EngineTest, WhatAWakeUpShowsDuringALoadIsShownOnce) {
    // Screen is made first but is still hidden when the load begins to wake objects, so its
    // wake-up comes from inside Manager's. The load must then not wake or show it a second time.
    engine->registerScene(1, [this](Engine& e) {
        GameObject& screen = e.create("Screen");
        screen.setActive(false);
        screen.add<Probe>(journal, "screen");
        e.create("Manager").add<ShowsOnWake>(screen);
        GameObject& off = e.create("Switched off");
        off.add<Probe>(journal, "off")->setEnabled(false);
    });
    engine->loadSceneImmediately(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "screen.awake"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "screen.shown"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "off.awake"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "off.shown"), 0)
        << "a switched-off component is not told it is shown";
}

TEST_F(EngineTest, ShowingAParentShowsItsActiveChildren) {
    engine->registerScene(1, [this](Engine& e) {
        GameObject& parent = e.create("Parent");
        parent.setActive(false);
        e.create("Child", "", &parent).add<Probe>(journal, "c");
    });
    engine->loadSceneImmediately(1);
    EXPECT_TRUE(journal.empty());
    // Child is active in itself; only its parent kept it from waking. The false lets the search
    // find a hidden object.
    engine->findByName("Parent", false)->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.awake", "c.shown"}));
}

TEST_F(EngineTest, ActiveInHierarchyFollowsEveryShowHideAndMove) {
    engine->registerScene(1, [](Engine& e) {
        GameObject& top = e.create("Top");
        GameObject& mid = e.create("Mid", "", &top);
        e.create("Leaf", "", &mid);
        e.create("Other");
    });
    engine->loadSceneImmediately(1);
    GameObject& top = *engine->findByName("Top");
    GameObject& mid = *engine->findByName("Mid");
    GameObject& leaf = *engine->findByName("Leaf");
    GameObject& other = *engine->findByName("Other");
    // Only Top is switched off; Leaf, two levels below, has to count as hidden too.
    top.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    leaf.setParent(&other);
    EXPECT_TRUE(leaf.activeInHierarchy()) << "moved out from under the hidden one";
    // Puts Leaf under Mid under Other, so hiding Other reaches Leaf through Mid. Mid then moves
    // below the hidden Top and takes Leaf along, and showing Top shows Leaf although Other stays
    // hidden.
    mid.setParent(&other);
    leaf.setParent(&mid);
    other.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.setParent(&top);
    top.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    EXPECT_TRUE(engine->create("New", "", &other).activeSelf());
    EXPECT_FALSE(engine->findByName("New", false)->activeInHierarchy())
        << "born under a hidden one";
    // The answer changes with the call itself, before another frame runs.
    leaf.destroy();
    EXPECT_FALSE(leaf.activeInHierarchy());
}

TEST_F(EngineTest, AComponentHiddenOrSwitchedOffBeforeItsStartStartsWhenBack) {
    registerTwoScenes();
    engine->loadSceneImmediately(1);
    // Shown and hidden again with no frame between: h has woken, but its start is still owed, and
    // the three hidden frames must not run it.
    hidden->object().setActive(true);
    hidden->object().setActive(false);
    frames(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "h.start"), 0);
    hidden->object().setActive(true);
    frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "h.start"), 1);
    EXPECT_EQ(hidden->updates, 1);
    hidden->setEnabled(false);
    a->setEnabled(false);
    frames(1);
    // Three frames while h was hidden and one after it came back make 4; the frame just run adds
    // none.
    EXPECT_EQ(a->updates, 4) << "a switched-off component takes no frames";

    // Switched off before its start, then on again: it starts then.
    Probe* late = engine->create("Late").add<Probe>(journal, "late");
    late->setEnabled(false);
    frames(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.start"), 0);
    late->setEnabled(true);
    frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.start"), 1);
    EXPECT_EQ(late->updates, 1);
}

// Data only: no start, no frames of its own.
class Marker : public Component {
    BULLRIDE_COMPONENT(Marker)
};

TEST_F(EngineTest, AComponentWithNothingToStartIsStartedAsItWakes) {
    engine->registerScene(1, [](Engine& e) {
        e.create("Shown").add<Marker>();
        GameObject& hidden = e.create("Hidden");
        hidden.setActive(false);
        hidden.add<Marker>();
    });
    engine->loadSceneImmediately(1);
    EXPECT_TRUE(engine->findByName("Shown")->get<Marker>()->started());
    GameObject& hidden = *engine->findByName("Hidden", false);
    EXPECT_FALSE(hidden.get<Marker>()->awoken());
    // A Probe treated like this would still be waiting for its start. Marker has no start or
    // update of its own, so waking alone makes it started.
    hidden.setActive(true);
    hidden.setActive(false);
    EXPECT_TRUE(hidden.get<Marker>()->started()) << "hidden again before any frame";
}

// Writes its id down on every frame.
class FrameOrder : public Component {
    BULLRIDE_COMPONENT(FrameOrder)
public:
    FrameOrder(std::vector<std::string>& seen, std::string id) : seen_(seen), id_(std::move(id)) {}
    void update(float) override { seen_.push_back(id_); }

private:
    std::vector<std::string>& seen_;
    std::string id_;
};

TEST_F(EngineTest, FramesReachObjectsInTheOrderTheyWereMadeWhenEverTheyBeganToTakeFrames) {
    std::vector<std::string> seen;
    engine->registerScene(1, [&](Engine& e) {
        e.create("First").add<Marker>(); // data only, for now
        e.create("Second").add<FrameOrder>(seen, "second");
        e.create("Third").add<FrameOrder>(seen, "third");
    });
    engine->loadSceneImmediately(1);
    // First gets its frame-taking component after the other two, yet is updated before them: the
    // place in the frame follows the making of the object, not the adding of the component.
    engine->findByName("First")->add<FrameOrder>(seen, "first");
    engine->create("Fourth").add<FrameOrder>(seen, "fourth");
    frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "third", "fourth"}));
    engine->findByName("Second")->destroy();
    engine->findByName("Third")->setActive(false);
    seen.clear();
    frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "fourth", "first", "fourth"}));
}

TEST_F(EngineTest, LoadAtOnceHappensAtTheEndOfTheFrameAndBackgroundLoadAFrameLater) {
    registerTwoScenes();
    std::vector<int> loaded;
    engine->onSceneLoaded = [&](int i) { loaded.push_back(i); };
    engine->loadSceneImmediately(1);
    engine->loadScene(2);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
    frames(1);
    EXPECT_EQ(engine->activeSceneIndex(), 2);
    EXPECT_EQ(engine->findByName("A"), nullptr);

    engine->loadSceneInBackground(1);
    // A background load takes one frame more than loadScene, so scene 2 is still active after this
    // one.
    frames(1);
    EXPECT_EQ(engine->activeSceneIndex(), 2);
    frames(1);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
    // The callback came once for each load, whichever of the three ways it was asked for.
    EXPECT_EQ(loaded, (std::vector<int>{1, 2, 1}));
}

TEST_F(EngineTest, AnUnknownSceneIndexLogsAnErrorAndKeepsTheCurrentScene) {
    registerTwoScenes();
    engine->loadSceneImmediately(1);
    // 42 goes in as a request for later and 43 as a direct load; both have to log the index and
    // leave scene 1 alone.
    engine->loadScene(42);
    EXPECT_FALSE(engine->loadSceneImmediately(43));
    frames(2);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "42"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "43"));
    EXPECT_NE(engine->findByName("A"), nullptr);
}

TEST_F(EngineTest, ASurvivingObjectMovesAlongAndTheRestEndsWithTheirPendingSteps) {
    registerTwoScenes();
    engine->loadSceneImmediately(1);
    // A is carried into scene 2 together with its step, while B goes and takes its own step along.
    // Both were due after 0.5 s, so one second gives exactly one call.
    a->object().setSurvivesLoads(true);
    int fired = 0;
    engine->scheduler().after(*b, 0.5, [&] { ++fired; });
    engine->scheduler().after(*a, 0.5, [&] { ++fired; });
    engine->loadSceneImmediately(2);
    EXPECT_NE(engine->findByName("A"), nullptr);
    EXPECT_EQ(engine->findByName("B", false), nullptr);
    seconds(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(EngineTest, FindByTagReturnsTheFirstActiveObject) {
    registerTwoScenes();
    engine->loadSceneImmediately(1);
    EXPECT_EQ(engine->findWithTag("Player"), &a->object());
    // A and Hidden share the tag, but with both hidden there is no active match and the search
    // gives null until Hidden is shown.
    a->object().setActive(false);
    EXPECT_EQ(engine->findWithTag("Player"), nullptr);
    hidden->object().setActive(true);
    EXPECT_EQ(engine->findWithTag("Player"), &hidden->object());
    // A is hidden here, so the typed search passes over it and finds b. The true given to the
    // search by class name lets hidden objects in, and a comes first again.
    EXPECT_EQ(engine->findComponent<Probe>(), b);
    EXPECT_EQ(engine->findComponentByClass("Probe", true), a);
}

TEST_F(EngineTest, QuitRunsEveryQuitHook) {
    registerTwoScenes();
    engine->loadSceneImmediately(1);
    engine->quit();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "a.quit"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "b.quit"), journal.end());
}

// Two operations under one name: the first stays, the second is refused and said.
class ExposesTwice : public Component {
    BULLRIDE_COMPONENT(ExposesTwice)
public:
    ExposesTwice() {
        expose("Ping", &ExposesTwice::first);
        expose("Ping", &ExposesTwice::second);
    }
    void first() { calls.push_back("first"); }
    void second() { calls.push_back("second"); }
    std::vector<std::string> calls;
};

TEST_F(EngineTest, ExposeRefusesANameAlreadyTakenAndTheEngineSaysSo) {
    engine->registerScene(1, [](Engine& e) { e.create("Twice").add<ExposesTwice>(); });
    engine->loadSceneImmediately(1);
    auto* twice = engine->findComponent<ExposesTwice>();
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->refusedOperations(), std::vector<std::string>{"Ping"});
    ASSERT_TRUE(twice->callOperation("Ping", {}));
    EXPECT_EQ(twice->calls, std::vector<std::string>{"first"});
    EXPECT_TRUE(log.contains(LogLevel::Error, "ExposesTwice exposes \"Ping\" twice"));
}

TEST_F(EngineTest, TimeScaleScalesTheFrameTime) {
    registerTwoScenes();
    engine->loadSceneImmediately(1);
    engine->setTimeScale(0.5f);
    // 0.1 s at half speed is 0.05 s of game time. The second step, at scale 0, adds nothing to
    // that but another 0.1 s to the unscaled clock, so the totals end at 0.05 and 0.2.
    engine->step(0.1);
    EXPECT_FLOAT_EQ(engine->deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(engine->unscaledDeltaTime(), 0.1f);
    engine->setTimeScale(0.0f);
    engine->step(0.1);
    EXPECT_FLOAT_EQ(engine->deltaTime(), 0.0f);
    EXPECT_NEAR(engine->unscaledTime(), 0.2, 1e-9);
    EXPECT_NEAR(engine->scaledTime(), 0.05, 1e-7);
}

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        registerTwoScenes();
        engine->loadSceneImmediately(1);
    }
};

// 4.0 s times 60 is 240. The sum of 240 frame times need not be exactly 4.0 in floating point, and
// the step must not slip to frame 241 for that. The load counts as no frame, so the frame count
// equals the frames run here.
TEST_F(SchedulerTest, AFourSecondWaitAtSixtyFramesFiresOnTheTwoHundredFortiethFrame) {
    int firedOn = -1;
    engine->scheduler().after(*a, 4.0, [&] { firedOn = static_cast<int>(engine->frameCount()); });
    frames(239);
    EXPECT_EQ(firedOn, -1);
    frames(1);
    EXPECT_EQ(firedOn, 240);
}

// Runs a piece of work from its frame step, once.
class OnFirstUpdate : public Component {
    BULLRIDE_COMPONENT(OnFirstUpdate)
public:
    explicit OnFirstUpdate(std::function<void()> work) : work_(std::move(work)) {}
    void update(float) override {
        // The member is emptied before the call, so later frames find nothing to run, and the work
        // runs from a local that does not depend on the member.
        if (auto w = std::exchange(work_, nullptr))
            w();
    }

private:
    std::function<void()> work_;
};

TEST_F(SchedulerTest, WaitsAndTweensBegunInAFrameCountFromThatFrame) {
    frames(10);
    long begunOn = -1, firedOn = -1;
    GameObject& mover = engine->create("Mover");
    mover.add<OnFirstUpdate>([&] {
        begunOn = engine->frameCount();
        engine->scheduler().after(*a, 0.5, [&] { firedOn = engine->frameCount(); });
        // 0.4 s are 24 frames and 0.5 s are 30. Frame 11, in which both begin, does not count, so
        // the tween is short of its target in frame 34, reaches it in frame 35, and the step fires
        // in frame 41.
        engine->tweens().start(mover, TweenProperty::LocalHeight, 1.0f, 0.4f, Ease::Linear);
    });
    frames(1);
    ASSERT_EQ(begunOn, 11);
    EXPECT_EQ(mover.transform().localPosition.y, 0.0f) << "a tween shows its start in its frame";
    frames(23);
    EXPECT_LT(mover.transform().localPosition.y, 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(mover.transform().localPosition.y, 1.0f) << "24 frames are 0.4 s";
    frames(5);
    EXPECT_EQ(firedOn, -1);
    frames(1);
    EXPECT_EQ(firedOn, 11 + 30) << "0.5 s after the frame it was begun in";
}

TEST_F(SchedulerTest, AZeroWaitBegunInAStepRunsInTheNextFrame) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        // Queues itself again from inside the running step. If a step with no wait ran in the same
        // pass, this frame would never end.
        engine->scheduler().after(*a, 0.0, again);
    };
    engine->scheduler().after(*a, 0.0, again);
    frames(1);
    EXPECT_EQ(runs, 1);
    frames(3);
    EXPECT_EQ(runs, 4);
    // The step still waiting refers to locals of this test, so it is dropped before they go.
    engine->scheduler().cancelAll(*a);
}

TEST_F(SchedulerTest, AStepOfAnObjectDestroyedEarlierInTheFrameNeverRuns) {
    bool fired = false;
    engine->scheduler().after(*b, 0.1, [&] { fired = true; });
    frames(5);
    // The sixth frame is the step's: the object goes in that frame's updates, before the step.
    engine->create("Destroyer").add<OnFirstUpdate>([this] { b->object().destroy(); });
    frames(1);
    EXPECT_FALSE(fired);
    // The step has left the scheduler as well and was not merely skipped.
    EXPECT_EQ(engine->scheduler().pendingCount(), 0u);
}

// Notes the height its object has in its frame step and after the frame's tweens.
class HeightWatcher : public Component {
    BULLRIDE_COMPONENT(HeightWatcher)
public:
    void update(float) override { inUpdate = object().transform().localPosition.y; }
    void lateUpdate(float) override { late = object().transform().localPosition.y; }
    // The tween runs from 0 to 1, so a -1 left here would show that a hook did not run.
    float inUpdate = -1.0f, late = -1.0f;
};

TEST_F(SchedulerTest, ALateUpdateSeesWhereThisFramesTweensLeftItsObject) {
    GameObject& mover = engine->create("Mover");
    auto* watcher = mover.add<HeightWatcher>();
    frames(1);
    // Begun between two frames, the tween takes its first step in the next: 1/60 s of 0.5 s is
    // 1/30 of the way. Update comes before the tweens and still reads 0; lateUpdate comes after
    // them and reads 1/30.
    engine->tweens().start(mover, TweenProperty::LocalHeight, 1.0f, 0.5f, Ease::Linear);
    frames(1);
    EXPECT_FLOAT_EQ(watcher->inUpdate, 0.0f);
    EXPECT_NEAR(watcher->late, 1.0f / 30.0f, 1e-5f);
}

TEST_F(SchedulerTest, ALoadAtOnceAskedForInsideAFrameWaitsForItsEnd) {
    GameObject* first = engine->findByName("A");
    ASSERT_NE(first, nullptr);
    // The same call that loads on the spot outside a frame is held back here, because the frame is
    // still going through objects of the scene it would replace. The change is complete when step
    // returns.
    engine->create("Loader").add<OnFirstUpdate>([this] { engine->loadSceneImmediately(2); });
    engine->step(1.0 / 60.0);
    EXPECT_EQ(engine->activeSceneIndex(), 2);
    EXPECT_NE(engine->findByName("Second"), nullptr);
    EXPECT_EQ(engine->findByName("A"), nullptr);
}

TEST_F(SchedulerTest, APausedGameHoldsEveryWait) {
    bool fired = false;
    engine->scheduler().after(*a, 0.5, [&] { fired = true; });
    engine->setTimeScale(0.0f);
    // Ten paused seconds count for nothing; the wait still needs 0.5 s of scaled time afterwards.
    seconds(10);
    EXPECT_FALSE(fired);
    engine->setTimeScale(1.0f);
    seconds(0.5);
    EXPECT_TRUE(fired);
}

TEST_F(SchedulerTest, DelayedCallsRunOperationsByNameAndCancelPerComponent) {
    engine->scheduler().invoke(*a, "Ping", 1.0);
    engine->scheduler().invoke(*b, "Ping", 1.0);
    engine->scheduler().invoke(*b, "Ping", 2.0);
    // Drops both waiting calls of b, due at 1 s and at 2 s, and leaves a's call in place.
    engine->scheduler().cancelAll(*b);
    seconds(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Ping"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.Ping"), 0);
}

TEST_F(SchedulerTest, ADelayedCallOfAMissingOperationLogsAnError) {
    engine->scheduler().invoke(*a, "Nope", 0.1);
    seconds(0.2);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Probe.Nope"));
}

TEST_F(SchedulerTest, StepsFireInDueOrderAndAChainedStepWaitsItsOwnTime) {
    std::vector<std::string> order;
    // The later step is added first, so the due time and not the order of adding has to decide.
    // The chained step begins its 0.1 s when this one runs, at 0.3 s, and is due at 0.4 s.
    engine->scheduler().after(*a, 0.3, [&] {
        order.push_back("late");
        engine->scheduler().after(*a, 0.1, [&] { order.push_back("chained"); });
    });
    engine->scheduler().after(*a, 0.1, [&] { order.push_back("early"); });
    seconds(0.3);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late"}));
    seconds(0.1);
    EXPECT_EQ(order.back(), "chained");
}

TEST_F(SchedulerTest, OperationsRejectWrongArguments) {
    std::string error;
    // Ping takes no arguments, so a single one is too many, and the error string says why. The
    // last call succeeds whatever text the string holds from before.
    EXPECT_FALSE(a->callOperation("Ping", {"1"}, &error));
    EXPECT_NE(error.find("argument"), std::string::npos);
    EXPECT_FALSE(a->callOperation("Missing", {}, &error));
    EXPECT_TRUE(a->callOperation("Ping", {}, &error));
}

} // namespace
} // namespace bullride
