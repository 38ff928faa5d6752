#include "support/EngineFixture.h"
#include "support/RecordingAudio.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "widgets/DragArea.h"
#include "widgets/UIToggle.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace bullride {
namespace {

using testing::EngineFixture;
using testing::RecordingAudio;

// The ways a control is switched off for the pointer.
enum class Off { ObjectHidden, ParentHidden, ComponentDisabled, NotInteractable };

struct OffCase {
    const char* name;
    Off how;
};
void PrintTo(const OffCase& c, std::ostream* os) {
    *os << c.name;
}

// A control on an object under a panel, in a loaded scene.
class UiControlsTest : public EngineFixture {
protected:
    void SetUp() override {
        engine->registerScene(1, [this](Engine& e) {
            panel = &e.create("Panel");
            control = &e.create("Control", "", panel);
            toggle = control->add<UIToggle>();
            drag = control->add<DragArea>();
        });
        ASSERT_TRUE(engine->loadSceneImmediately(1));
        drag->onBeginDrag.push_back([this](glm::vec2 at) { heard.push_back("begin " + str(at)); });
        drag->onDrag.push_back([this](glm::vec2 at, glm::vec2 delta) {
            heard.push_back("move " + str(at) + " by " + str(delta));
        });
        drag->onEndDrag.push_back([this](glm::vec2 at) { heard.push_back("end " + str(at)); });
        toggle->onValueChanged.push_back(
            [this](bool on) { heard.push_back(on ? "toggle on" : "toggle off"); });
    }

    // Switches the control off (false) or back on (true) the given way.
    void set(Off how, bool on) {
        switch (how) {
        case Off::ObjectHidden:
            control->setActive(on);
            break;
        case Off::ParentHidden:
            panel->setActive(on);
            break;
        case Off::ComponentDisabled:
            toggle->setEnabled(on);
            drag->setEnabled(on);
            break;
        case Off::NotInteractable:
            toggle->interactable = on;
            break;
        }
    }

    static std::string str(glm::vec2 v) {
        return "(" + std::to_string(static_cast<int>(v.x)) + "," +
               std::to_string(static_cast<int>(v.y)) + ")";
    }

    GameObject* panel = nullptr;
    GameObject* control = nullptr;
    UIToggle* toggle = nullptr;
    DragArea* drag = nullptr;
    std::vector<std::string> heard;
};

TEST_F(UiControlsTest, ATapFlipsTheToggleAndListenersHearEachChangeOnce) {
    EXPECT_FALSE(toggle->isOn());
    toggle->toggle();
    EXPECT_TRUE(toggle->isOn());
    toggle->setOn(true); // no change, nothing to hear
    toggle->toggle();
    EXPECT_FALSE(toggle->isOn());
    toggle->setOn(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"toggle on", "toggle off", "toggle on"}));
}

TEST_F(UiControlsTest, AListenerAddedDuringADragEventHearsOnlyLaterOnes) {
    int late = 0;
    // Adding to the list being called must be safe, and the newcomer waits for the next event.
    drag->onBeginDrag.push_back([&](glm::vec2) {
        for (int i = 0; i < 8; ++i)
            drag->onBeginDrag.push_back([&](glm::vec2) { ++late; });
    });
    drag->beginDrag({0, 0});
    EXPECT_EQ(late, 0);
    drag->beginDrag({1, 1});
    EXPECT_EQ(late, 8);
}

TEST_F(UiControlsTest, ADragReportsItsPositionsAndTheStepsBetweenThem) {
    drag->dragTo({5, 5}); // no drag yet
    drag->endDrag({5, 5});
    EXPECT_TRUE(heard.empty());

    drag->beginDrag({10, 20});
    EXPECT_TRUE(drag->dragging());
    drag->dragTo({15, 25});
    drag->dragTo({12, 40});
    drag->endDrag({12, 41});
    EXPECT_FALSE(drag->dragging());
    drag->dragTo({30, 30}); // after the end
    drag->endDrag({30, 30});

    drag->beginDrag({100, 100}); // a new drag measures from its own start
    drag->dragTo({90, 110});
    EXPECT_EQ(heard, (std::vector<std::string>{"begin (10,20)", "move (15,25) by (5,5)",
                                               "move (12,40) by (-3,15)", "end (12,41)",
                                               "begin (100,100)", "move (90,110) by (-10,10)"}));
}

class UiControlsToggleOffTest : public UiControlsTest,
                                public ::testing::WithParamInterface<OffCase> {};

TEST_P(UiControlsToggleOffTest, IgnoresTapsButTakesTheGamesValue) {
    set(GetParam().how, false);
    toggle->toggle();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(heard.empty());
    // A saved setting restored while the page is hidden still shows when it comes back.
    toggle->setOn(true);
    EXPECT_TRUE(toggle->isOn());
    set(GetParam().how, true);
    toggle->toggle();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"toggle on", "toggle off"}));
}

const OffCase kToggleOff[] = {
    {"ObjectHidden", Off::ObjectHidden},
    {"ParentHidden", Off::ParentHidden},
    {"ComponentDisabled", Off::ComponentDisabled},
    {"NotInteractable", Off::NotInteractable},
};

class UiControlsDragOffTest : public UiControlsTest,
                              public ::testing::WithParamInterface<OffCase> {};

TEST_P(UiControlsDragOffTest, BeginsNoDrag) {
    set(GetParam().how, false);
    drag->beginDrag({1, 1});
    drag->dragTo({2, 2});
    drag->endDrag({3, 3});
    EXPECT_FALSE(drag->dragging());
    EXPECT_TRUE(heard.empty());
    set(GetParam().how, true);
    drag->beginDrag({4, 4});
    EXPECT_EQ(heard, std::vector<std::string>{"begin (4,4)"});
}

TEST_P(UiControlsDragOffTest, SwitchedOffMidDragSkipsMovesButStillEnds) {
    drag->beginDrag({0, 0});
    drag->dragTo({10, 0});
    set(GetParam().how, false);
    drag->dragTo({50, 0});
    set(GetParam().how, true);
    // The step is from the last position reported, so the steps add up to the positions.
    drag->dragTo({60, 5});
    set(GetParam().how, false);
    // A finger lifted over a hidden area still ends its drag: nothing may stay held.
    drag->endDrag({70, 5});
    EXPECT_FALSE(drag->dragging());
    drag->dragTo({80, 5});
    EXPECT_EQ(heard, (std::vector<std::string>{"begin (0,0)", "move (10,0) by (10,0)",
                                               "move (60,5) by (50,5)", "end (70,5)"}));
}

// A drag area has no interactable flag.
const OffCase kDragOff[] = {
    {"ObjectHidden", Off::ObjectHidden},
    {"ParentHidden", Off::ParentHidden},
    {"ComponentDisabled", Off::ComponentDisabled},
};

std::string caseName(const ::testing::TestParamInfo<OffCase>& info) {
    return info.param.name;
}
INSTANTIATE_TEST_SUITE_P(UiControls, UiControlsToggleOffTest, ::testing::ValuesIn(kToggleOff),
                         caseName);
INSTANTIATE_TEST_SUITE_P(UiControls, UiControlsDragOffTest, ::testing::ValuesIn(kDragOff),
                         caseName);

// A music source and an effects source on a recording sink.
class UiControlsAudioTest : public EngineFixture {
protected:
    UiControlsAudioTest() { rebuildEngine(&sink); }
    // Audio sources say goodbye to the sink as the scene goes.
    ~UiControlsAudioTest() override { engine.reset(); }

    void SetUp() override {
        engine->registerScene(1, [this](Engine& e) {
            music = e.create("Music").add<AudioSource>();
            music->clip = makeClip("theme", 60.0f);
            music->loop = true;
            effects = e.create("Effects").add<AudioSource>();
        });
        ASSERT_TRUE(engine->loadSceneImmediately(1));
    }

    RecordingAudio sink;
    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;
};

TEST_F(UiControlsAudioTest, OneShotsOverlapTheMusicAndPauseStopsOnlyTheMusic) {
    music->play();
    EXPECT_TRUE(music->isPlaying());
    music->playOneShot(makeClip("hit"));
    music->playOneShot(makeClip("hit")); // the same clip again: both are heard
    effects->playOneShot(makeClip("snort"));
    EXPECT_TRUE(music->isPlaying()) << "a one-shot must not stop the source's own clip";

    music->pause();
    EXPECT_FALSE(music->isPlaying());
    // A one-shot while paused plays and does not bring the music back.
    music->playOneShot(makeClip("hit"));
    EXPECT_FALSE(music->isPlaying());
    music->play();
    EXPECT_TRUE(music->isPlaying());

    EXPECT_EQ(sink.events,
              (std::vector<std::string>{"play Music theme", "oneshot Music hit",
                                        "oneshot Music hit", "oneshot Effects snort", "pause Music",
                                        "oneshot Music hit", "play Music theme"}));
    EXPECT_EQ(sink.count("hit"), 3);
}

TEST_F(UiControlsAudioTest, NothingToPlayIsNoSoundAndNoPlayingState) {
    effects->play(); // no clip of its own
    effects->playOneShot(nullptr);
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_TRUE(sink.events.empty());
}

TEST_F(UiControlsAudioTest, PlayOnStartBeginsWithItsScene) {
    engine->registerScene(2, [](Engine& e) {
        auto* src = e.create("Intro").add<AudioSource>();
        src->clip = makeClip("fanfare");
        src->playOnStart = true;
        e.create("Quiet").add<AudioSource>()->clip = makeClip("unused");
    });
    ASSERT_TRUE(engine->loadSceneImmediately(2));
    EXPECT_EQ(sink.events, std::vector<std::string>{"play Intro fanfare"});
}

// Without a sound device the sources still keep their state.
using UiControlsAudioWithoutSinkTest = EngineFixture;

TEST_F(UiControlsAudioWithoutSinkTest, PlayAndPauseStillTrackState) {
    engine->registerScene(1, [](Engine& e) { e.create("Music").add<AudioSource>(); });
    ASSERT_TRUE(engine->loadSceneImmediately(1));
    auto* music = engine->findComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    music->clip = makeClip("theme");
    music->play();
    music->playOneShot(makeClip("hit"));
    EXPECT_TRUE(music->isPlaying());
    music->pause();
    EXPECT_FALSE(music->isPlaying());
}

} // namespace
} // namespace bullride
