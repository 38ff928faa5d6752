// The ride's moments as drawn: what a landing, a throw and a finish add to the picture, and
// that none of it touches the ride itself. Headless: the front end's feel reads a plain engine.
#include "render/RideFeel.h"
#include "common/Autoplay.h"
#include "render/InputMapper.h"
#include "render/WinBeat.h"
#include "ride/Bull.h"
#include "ride/GameManager.h"
#include "ride/RideEvents.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"
#include "uimanager/UIManager.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace bullride::testing {
namespace {

using namespace bullride::render;

using render::FrameExtras;
using render::RideFeel;
using render::UiOverlay;

class RideFeelTest : public EngineFixture {
protected:
    void SetUp() override {
        GameManager::gameStart = true;
        UIManager::resetRunStatics();
        registerGameScenes(*engine);
    }
    void load(int level) {
        GameManager::gameStart = true;
        ASSERT_TRUE(engine->loadSceneImmediately(level));
        feel = RideFeel();
    }
    void step(AutoplayBot* bot = nullptr) {
        if (bot)
            bot->beforeFrame(1.0 / 60.0);
        engine->step(1.0 / 60.0);
        feel.observe(*engine);
    }
    bool labelled(const FrameExtras& fx, const std::string& text) const {
        return std::any_of(fx.ui.items.begin(), fx.ui.items.end(), [&](const UiOverlay::Item& i) {
            return i.kind == UiOverlay::Item::Kind::Text && i.text == text;
        });
    }
    RideFeel feel;
};

// A landing shakes the picture by what it cost the grip: the last level's bull hits harder
// than the first one's. Nothing shakes before the first landing.
TEST_F(RideFeelTest, HarderLandingsShakeHarder) {
    float strongest[2] = {0, 0};
    const int levels[] = {1, 9};
    for (int k = 0; k < 2; ++k) {
        load(levels[k]);
        const Bull* bull = engine->findComponent<Bull>();
        bool landed = false, wasJerking = false;
        for (int frame = 0;
             frame < 8 * 60 && !(landed && !bull->jurk && feel.throwBeat(*engine) > 0.5); ++frame) {
            step();
            const float shake = glm::length(feel.extras(*engine).scene.shakePixels);
            landed = landed || (wasJerking && !bull->jurk);
            wasJerking = bull->jurk;
            if (!landed) {
                ASSERT_EQ(shake, 0.0f) << "frame " << frame;
            }
            strongest[k] = std::max(strongest[k], shake);
        }
        ASSERT_TRUE(landed);
    }
    EXPECT_GT(strongest[0], 3.0f);
    EXPECT_GT(strongest[1], strongest[0] * 1.3f);
}

// The wind-up builds through the whole jerk and peaks at its landing, whatever its length:
// slow at first, quickening, and the buck then starts from the gathered pitch. The pawing
// stops before the landing, the hooves planted for the buck.
TEST(WindUp, PeaksAtTheLandingWhateverTheJerksLength) {
    for (const float length : {0.6f, 1.73f, 3.2f}) {
        auto at = [&](float s) {
            BuckPhase p;
            p.jerking = true;
            p.sinceJerk = s;
            p.jerkSeconds = length;
            return p;
        };
        EXPECT_EQ(windUp(at(0.0f)), 0.0f) << length;
        EXPECT_LT(windUp(at(length * 0.5f)), 0.35f) << length << ": not complete half way";
        EXPECT_LT(windUp(at(length * 0.9f)), 0.85f) << length << ": still building near the end";
        EXPECT_FLOAT_EQ(windUp(at(length)), 1.0f) << length << ": peaks at the landing";
        float last = 0.0f;
        for (float s = 0.0f; s <= length; s += 0.01f) {
            EXPECT_GE(windUp(at(s)), last) << length << " at " << s;
            last = windUp(at(s));
        }
        const int strokes = pawStrokes(at(length));
        EXPECT_EQ(pawStrokes(at(length - 0.1f)), strokes) << length << ": planted before it";
        if (length > 1.5f) {
            EXPECT_GE(strokes, 2) << length;
        }
        BuckPhase landed;
        landed.sinceLanding = 0.0f;
        const float gathered = buckShape(at(length), 2).pitchDegrees;
        EXPECT_NEAR(buckShape(landed, 2).pitchDegrees, gathered, 1.7f) << length;
    }
}

// The wind-up is timed from the jerk's event: its landing time, not a fixed guess.
TEST_F(RideFeelTest, TheWindUpIsTimedFromTheJerksLanding) {
    load(1);
    step();
    const double begun = engine->scaledTime();
    engine->events().publish(RideJerkBegan{begun, begun + 2.5});
    step();
    EXPECT_LT(windUp(feel.buckPhase(begun + 1.25)), 0.35f);
    EXPECT_FLOAT_EQ(windUp(feel.buckPhase(begun + 2.5)), 1.0f);
}

// Drawn time through the throw's beat: slow at first, caught up by its end, the scene as it
// is after.
TEST_F(RideFeelTest, TheThrowsBeatIsSlowThenCatchesUp) {
    struct Case {
        double shown, drawn;
    };
    const Case cases[] = {{0.0, 0.0},
                          {0.5, 0.15},
                          {1.0, 0.3},
                          {RideFeel::kBeatSeconds, RideFeel::kBeatSeconds},
                          {3.0, 3.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(RideFeel::drawnSeconds(c.shown), c.drawn, 1e-9) << c.shown;
    double last = -1.0;
    for (double s = 0.0; s < 2.5; s += 0.01) {
        EXPECT_GE(RideFeel::drawnSeconds(s), last) << s;
        last = RideFeel::drawnSeconds(s);
    }
}

// Left alone, the rider is thrown at the first landing: the scene is replayed slowly through
// the beat, "THROWN!" stands over it until the failure screen comes, then goes.
TEST_F(RideFeelTest, AThrowIsReplayedSlowlyUnderItsWordUntilTheFailureScreen) {
    load(1);
    int replayed = 0, worded = 0, wordedOverScreen = 0;
    double thrownAt = -1.0;
    for (int frame = 0; frame < 10 * 60; ++frame) {
        step();
        const FrameExtras fx = feel.extras(*engine);
        if (thrownAt < 0 && UIManager::Instance()->bulked)
            thrownAt = engine->scaledTime();
        replayed += fx.scene.replay != nullptr;
        const bool word = labelled(fx, "THROWN!");
        worded += word;
        wordedOverScreen += word && engine->findByName("GameOverMenu") != nullptr;
        if (thrownAt < 0) {
            EXPECT_EQ(fx.scene.replay, nullptr);
            EXPECT_FALSE(word);
        }
    }
    ASSERT_GT(thrownAt, 0.0);
    EXPECT_NEAR(replayed, RideFeel::kBeatSeconds * 60, 2);
    EXPECT_NEAR(worded, 4 * 60, 2) << "from the throw to the failure screen";
    EXPECT_EQ(wordedOverScreen, 0);
}

// The thrown rider is drawn flung from the seat into the dirt, hat and all, in place of the
// rules' limp body, which is there but not drawn.
TEST_F(RideFeelTest, TheThrownRiderIsDrawnFlungInPlaceOfTheLimpBody) {
    load(1);
    const GameObject* rider = engine->findComponent<GameManager>()->players[0];
    ASSERT_NE(rider, nullptr);
    const GameObject* torso = rider->findChild("RiderBody")->findChild("Torso");
    const GameObject* hat = rider->findChild("RiderBody")->findChild("HatTop");
    glm::vec3 seat{0.0f};
    for (int frame = 0; frame < 10 * 60 && !UIManager::Instance()->bulked; ++frame) {
        seat = glm::vec3(render::drawMatrix(*torso)[3]);
        step();
    }
    ASSERT_TRUE(UIManager::Instance()->bulked);
    for (int frame = 0; frame < 150; ++frame)
        step();
    const FrameExtras fx = feel.extras(*engine);
    auto drawn = [&](const GameObject* o) -> const MeshDraw* {
        for (const MeshDraw& d : fx.scene.extra)
            if (d.object == o)
                return &d;
        return nullptr;
    };
    ASSERT_NE(drawn(torso), nullptr) << "the rider is drawn though the rules took them off";
    ASSERT_NE(drawn(hat), nullptr);
    const glm::vec3 lying(drawn(torso)->model[3]), hatAt(drawn(hat)->model[3]);
    EXPECT_LT(lying.y, 0.5f) << "in the dirt";
    EXPECT_GT(glm::length(glm::vec2(lying.x - seat.x, lying.z - seat.z)), 1.5f) << "off the bull";
    EXPECT_GT(glm::length(glm::vec2(hatAt.x - lying.x, hatAt.z - lying.z)), 0.4f)
        << "the hat lies on its own";
    const render::DrawnPoses poses = feel.poses(*engine);
    for (const MeshDraw& d : render::collectMeshes(*engine, &poses))
        if (d.object && d.object->name().rfind("Doll", 0) == 0) {
            EXPECT_NEAR(glm::determinant(glm::mat3(d.model)), 0.0f, 1e-9f) << d.object->name();
        }
}

// A finish: confetti falls, the crowd jumps and the rider waves, and the bar's warning colours
// have nothing to do with it.
TEST_F(RideFeelTest, AFinishHasConfettiAndACheeringCrowd) {
    load(1);
    AutoplayBot bot(*engine, 150, 9.0, 4);
    for (int frame = 0; frame < 17 * 60 && !engine->findByName("LevelCompleted"); ++frame)
        step(&bot);
    ASSERT_NE(engine->findByName("LevelCompleted"), nullptr) << "the expert bot finishes level 1";
    const std::size_t before = feel.extras(*engine).scene.extra.size();
    // Two bursts, the second a second after the first.
    for (int frame = 0; frame < 80; ++frame)
        step(&bot);
    const FrameExtras fx = feel.extras(*engine);
    EXPECT_GE(before, 80u) << "confetti at once";
    EXPECT_GE(fx.scene.extra.size(), before + 80u) << "and more of it";
    const render::DrawnPoses poses = feel.poses(*engine);
    const GameObject* fan = engine->findByName("Fan0");
    ASSERT_NE(fan, nullptr);
    EXPECT_TRUE(poses.local.count(fan)) << "the crowd jumps";
    const GameObject* rider = engine->findComponent<GameManager>()->players[0];
    EXPECT_TRUE(poses.local.count(rider->findChild("RiderBody"))) << "the rider celebrates";
}

// While the win card rises, a tap finds its buttons where they are drawn, not where they
// will be once it has settled.
TEST_F(RideFeelTest, TheRisingWinCardTakesTapsWhereItIsDrawn) {
    load(1);
    AutoplayBot bot(*engine, 150, 9.0, 4);
    for (int frame = 0; frame < 17 * 60 && !engine->findByName("LevelCompleted"); ++frame)
        step(&bot);
    const GameObject* card = engine->findByName("LevelCompleted");
    ASSERT_NE(card, nullptr) << "the expert bot finishes level 1";
    InputMapper mapper(*engine);
    mapper.setDrawnLayout([this](const Engine& e) { return feel.layout(e); });
    auto onCard = [&](const UiNode& n) {
        const UIButton* b = n.object->get<UIButton>();
        if (!b || !b->interactable || n.object == card)
            return false;
        for (const GameObject* o = n.object->parent(); o; o = o->parent())
            if (o == card)
                return true;
        return false;
    };
    auto centre = [](const ScreenRect& r) {
        return glm::vec2(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
    };
    // The first frame a button of the rising card is drawn whole on the screen, well below
    // its place.
    const UiNode* button = nullptr;
    ScreenRect now, later;
    std::vector<UiNode> drawn, settled;
    for (int frame = 0; frame < 60 && !button; ++frame) {
        step();
        drawn = feel.layout(*engine);
        settled = layoutUi(*engine);
        ASSERT_EQ(drawn.size(), settled.size());
        for (std::size_t i = 0; i < drawn.size() && !button; ++i)
            if (onCard(drawn[i]) && referenceScreen().contains(drawn[i].area.x, drawn[i].area.y) &&
                settled[i].area.y - drawn[i].area.y > drawn[i].area.height) {
                button = &drawn[i];
                now = drawn[i].area;
                later = settled[i].area;
            }
    }
    ASSERT_NE(button, nullptr) << "a button of the card is seen rising";
    UIButton* pressed = button->object->get<UIButton>();
    mapper.pointerDown(1, centre(later));
    EXPECT_NE(mapper.heldByPointer(1), pressed) << "where it will be, nothing is drawn yet";
    mapper.pointerUp(1, {-1e9f, -1e9f});
    mapper.pointerDown(1, centre(now));
    EXPECT_EQ(mapper.heldByPointer(1), pressed) << "where it is drawn";
    mapper.pointerUp(1, {-1e9f, -1e9f});
}

TEST_F(RideFeelTest, TheGripBarTurnsAmberThenPulsesRed) {
    const Colour full = RideFeel::gripColour(0.8f, 0.0);
    const Colour half = RideFeel::gripColour(0.4f, 0.0);
    EXPECT_GT(full.g, full.r);
    EXPECT_GT(half.r, 0.9f);
    EXPECT_GT(half.g, 0.5f);
    const Colour lowA = RideFeel::gripColour(0.2f, 0.0),
                 lowB = RideFeel::gripColour(0.2f, 1.0 / 12.0);
    EXPECT_GT(lowA.r, 0.75f);
    EXPECT_LT(lowA.g, 0.3f);
    EXPECT_NE(lowA, lowB) << "it pulses";
}

// STAMINA greyed while HOLD is down says why the first time only.
TEST_F(RideFeelTest, AGreyedButtonSaysWhyTheFirstTime) {
    load(1);
    UIButton* hold = UIManager::Instance()->holderbtn->get<UIButton>();
    const std::string why = "Let go of HOLD\nto refill";
    step();
    EXPECT_FALSE(labelled(feel.extras(*engine), why));
    ASSERT_TRUE(hold->press());
    step();
    EXPECT_TRUE(labelled(feel.extras(*engine), why));
    for (int i = 0; i < 3 * 60; ++i)
        step();
    EXPECT_FALSE(labelled(feel.extras(*engine), why));
    hold->release();
    step();
    ASSERT_TRUE(hold->press());
    step();
    EXPECT_FALSE(labelled(feel.extras(*engine), why)) << "said once is enough";
}

// The same seeded ride watched and drawn, or not: every frame the ride is the same.
// The feel knows the ride's moments from its events alone: a throw announced with nothing in
// the scene changed is drawn as a throw, and the ride's own flags are not looked at.
TEST_F(RideFeelTest, TheMomentsComeFromTheRidesEvents) {
    load(1);
    step();
    EXPECT_FALSE(labelled(feel.extras(*engine), "THROWN!"));
    engine->events().publish(RideThrown{engine->scaledTime()});
    step();
    EXPECT_TRUE(labelled(feel.extras(*engine), "THROWN!"));
    EXPECT_FALSE(UIManager::Instance()->bulked) << "the ride itself was not touched";
    EXPECT_TRUE(GameManager::gameStart);
}

TEST_F(RideFeelTest, WatchingTheRideChangesNothingInIt) {
    struct Frame {
        float fill, height, pitch, yaw;
        bool live;
        bool operator==(const Frame&) const = default;
    };
    std::vector<Frame> runs[2];
    for (int watched = 0; watched < 2; ++watched) {
        random.reseed(7);
        load(4);
        AutoplayBot bot(*engine, 250, 6.0, 9);
        for (int frame = 0; frame < 12 * 60; ++frame) {
            bot.beforeFrame(1.0 / 60.0);
            engine->step(1.0 / 60.0);
            if (watched) {
                feel.observe(*engine);
                (void)feel.extras(*engine);
            }
            const Transform& t = engine->findComponent<Bull>()->object().transform();
            runs[watched].push_back({UIManager::Instance()->healthBar->fillAmount(),
                                     t.worldPosition().y, t.localEuler.x, t.localEuler.y,
                                     GameManager::gameStart});
        }
    }
    EXPECT_TRUE(runs[0] == runs[1]);
}

} // namespace
} // namespace bullride::testing
