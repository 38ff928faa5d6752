/*
 * Turns the ride's announced moments into what is drawn over the scene: altered poses, particles,
 * screen shake and UI overlays. Event handlers only queue moments; observe, run after each engine
 * step, empties that queue through take, which stamps times, starts the fling and spawns confetti.
 * The drawing methods are const and work out most effects from the time elapsed since those
 * stamps. The throw also needs a record: observe keeps a picture per step, and extras plays those
 * back on a slower clock. A new scene load puts the stamps back to far in the past.
 */
#include "render/RideFeel.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Maths.h"
#include "engine/MeshShape.h"
#include "render/WinBeat.h"
#include "ride/AudienceAnimations.h"
#include "ride/Bull.h"
#include "ride/GameManager.h"
#include "ride/TimeController.h"
#include "scenes/BullLook.h"
#include "uimanager/UIManager.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bullride::render {

namespace {
// A small random source of our own: the looks never draw on the game's random numbers.
float nextUnit(unsigned& seed) {
    // Unsigned arithmetic wraps, which is the modulus of this linear congruential step. The low 8
    // bits, the least random ones in such a generator, are shifted away, and the 24 kept fit a
    // float exactly, so the result runs from 0 to 1 with both ends possible.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>((seed >> 8) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}
float between(unsigned& seed, float a, float b) {
    return a + (b - a) * nextUnit(seed);
}

bool shown(const Engine& engine, const char* screen) {
    return engine.findByName(screen, true) != nullptr;
}

// The pointer aims into the given vector, so it goes stale once that vector changes or dies; null
// means the object was not laid out.
const UiNode* nodeOf(const std::vector<UiNode>& nodes, const GameObject* o) {
    for (const UiNode& n : nodes)
        if (n.object == o)
            return &n;
    return nullptr;
}

// The moment a landing's blow is felt: the drawn buck's front hooves strike the dirt.
constexpr double kImpactAfterLanding = kTouchdownSeconds;
} // namespace

double RideFeel::drawnSeconds(double s) {
    constexpr double kSlow = 1.0, kSlowRate = 0.3;
    if (s <= 0.0)
        return s;
    if (s < kSlow)
        return s * kSlowRate;
    if (s < kBeatSeconds)
        return kSlow * kSlowRate +
               (s - kSlow) * (kBeatSeconds - kSlow * kSlowRate) / (kBeatSeconds - kSlow);
    return s;
}

// Both limits are exclusive: a fill of exactly 0.5 is amber and exactly 0.25 is already red.
Colour RideFeel::gripColour(float fill, double time) {
    if (fill > 0.5f)
        return {0.20f, 0.70f, 0.35f, 1};
    if (fill > 0.25f)
        return {0.98f, 0.68f, 0.10f, 1};
    // Swings between 0 and 1 three times a second, taking the red channel from 0.80 to 0.98.
    const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(time) * 2.0f * kPi * 3.0f);
    return {0.80f + 0.18f * pulse, 0.12f + 0.10f * pulse, 0.10f + 0.08f * pulse, 1};
}

// Assigning a fresh object puts every field not restored below back to its default, the random
// seed and the set of already greyed buttons included. The queue has to be the very same Heard
// object, because the handlers hold a pointer to it; with a new one their moments would land where
// observe never looks.
void RideFeel::reset(long sceneLoad) {
    // What it listens with outlives the scene.
    const Engine* followed = followed_;
    std::shared_ptr<Heard> heard = std::move(heard_);
    std::vector<Subscription> listening = std::move(listening_);
    *this = RideFeel();
    sceneLoad_ = sceneLoad;
    followed_ = followed;
    heard_ = std::move(heard);
    // Moments still waiting are dropped, so none from the old scene reaches take in the new one.
    heard_->moments.clear();
    listening_ = std::move(listening);
}

// May be called again and again: for the engine already followed it stops before subscribing, so
// no moment is heard twice. A different engine drops the old subscriptions and whatever they had
// queued.
void RideFeel::follow(const Engine& engine) {
    countUps_.follow(engine);
    if (followed_ == &engine)
        return;
    followed_ = &engine;
    listening_.clear();
    heard_->moments.clear();
    EventBus& events = engine.events();
    // One generic handler serves the five events, since Moment can hold each of them; the moments
    // wait in the order they were heard until observe takes them.
    auto hear = [heard = heard_](const auto& moment) { heard->moments.emplace_back(moment); };
    listening_.push_back(events.subscribe<RideJerkBegan>(hear));
    listening_.push_back(events.subscribe<RideLanded>(hear));
    listening_.push_back(events.subscribe<RideHeldOn>(hear));
    listening_.push_back(events.subscribe<RideThrown>(hear));
    listening_.push_back(events.subscribe<RideCompleted>(hear));
}

// A jerk or a landing may come many times and overwrites the last one's values, while a throw or a
// completion counts once per scene, so a repeat can't restart its beat or its confetti.
void RideFeel::take(const Moment& moment, const Engine& engine) {
    if (const auto* jerk = std::get_if<RideJerkBegan>(&moment)) {
        jerking_ = true;
        jerkStart_ = jerk->at;
        landsAt_ = jerk->landsAt;
        // Each jerk counts its pawing from nothing, so its first stroke raises dust again.
        pawStrokes_ = 0;
    } else if (const auto* landed = std::get_if<RideLanded>(&moment)) {
        jerking_ = false;
        landing_ = landed->at;
        // The blow is felt when the drawn buck's front hooves strike the dirt.
        impact_ = landed->at + kImpactAfterLanding;
        // Dust is only marked as due here; observe raises it once the clock reaches impact_.
        dustDue_ = true;
        lossFrom_ = landed->gripBefore;
        lossTo_ = landed->gripAfter;
    } else if (const auto* held = std::get_if<RideHeldOn>(&moment)) {
        heldOnAt_ = held->at;
    } else if (const auto* thrown = std::get_if<RideThrown>(&moment)) {
        if (!thrown_) {
            thrown_ = true;
            throwAt_ = thrown->at;
            startFling(engine);
        }
    } else if (const auto* completed = std::get_if<RideCompleted>(&moment)) {
        if (!completed_) {
            completed_ = true;
            completedAt_ = completed->at;
            spawnConfetti(completedAt_);
            // A second burst, born 1.1 seconds later than the first: particles passes over it
            // until its time comes, and observe keeps it meanwhile because its age is still
            // negative.
            spawnConfetti(completedAt_ + 1.1);
        }
    }
}

void RideFeel::observe(const Engine& engine) {
    follow(engine);
    countUps_.observe(engine);
    // This comes before the queue is emptied, so moments announced while a new scene was loading
    // are dropped with the old state.
    if (engine.sceneLoadCount() != sceneLoad_)
        reset(engine.sceneLoadCount());
    now_ = engine.scaledTime();
    purchase_.observe(engine);
    // The queue is taken whole before any moment is handled; clearing it afterwards gives the
    // moved-from vector a known, empty state.
    const std::vector<Moment> moments = std::move(heard_->moments);
    heard_->moments.clear();
    for (const Moment& m : moments)
        take(m, engine);
    // Each stroke of the pawing hoof scuffs up a little dust as it ends.
    if (jerking_) {
        const int strokes = pawStrokes(buckPhase(now_));
        // Dust rises only on a step where the stroke count has grown; if two strokes end within
        // one step they share one burst.
        if (strokes > pawStrokes_) {
            pawStrokes_ = strokes;
            spawnDust(engine, 0);
        }
    }
    // Fires on the first step at or past the impact, then unmarks itself so that one landing gives
    // one burst.
    if (dustDue_ && now_ >= impact_) {
        dustDue_ = false;
        spawnDust(engine);
    }
    gameOverShown_ = shown(engine, "GameOverMenu");
    const bool rideLive = !thrown_ && !completed_;
    // One whole picture per step, with the particles and the flung rider baked in, is kept until
    // 0.1 seconds past the beat. After that the record is emptied, as each picture holds every
    // mesh drawn.
    if (thrown_ && now_ - throwAt_ <= kBeatSeconds + 0.1) {
        DrawnPoses p = poses(engine);
        replay_.emplace_back(now_, collectMeshes(engine, &p));
        std::vector<MeshDraw> extra = particles(now_);
        replay_.back().second.insert(replay_.back().second.end(), extra.begin(), extra.end());
        extra = fling(now_);
        replay_.back().second.insert(replay_.back().second.end(), extra.begin(), extra.end());
    } else if (!replay_.empty() && now_ - throwAt_ > kBeatSeconds + 0.1) {
        replay_.clear();
    }
    // A button gone grey says why, the first time.
    const UIManager* ui = engine.findComponent<UIManager>();
    if (ui && rideLive) {
        for (const GameObject* b : {ui->staminaBtn, ui->holderbtn}) {
            const UIButton* button = b ? b->get<UIButton>() : nullptr;
            if (!button || button->interactable || !b->activeInHierarchy())
                continue;
            // insert reports true only for a button not yet seen grey in this scene, so each
            // explains itself once. If both turn grey in the same step, the holder button, looked
            // at last, takes the hint.
            if (greyedBefore_.insert(b).second) {
                greyHint_ = b;
                greyHintAt_ = now_;
            }
        }
    }
    // Dust and confetti that have run their course are let go.
    puffs_.erase(std::remove_if(puffs_.begin(), puffs_.end(),
                                [&](const Puff& p) { return now_ - p.born > p.life; }),
                 puffs_.end());
}

// Fixes where the fling starts while the seated pose can still be worked out. Every early return
// leaves flungRider_ null and dolls_ empty, so then no flung rider is drawn and the rules' own
// limp body isn't hidden.
void RideFeel::startFling(const Engine& engine) {
    const GameManager* gm = engine.findComponent<GameManager>();
    const Bull* bull = engine.findComponent<Bull>();
    if (!gm || !bull || gm->selectedPlayer < 0 ||
        gm->selectedPlayer >= static_cast<int>(gm->players.size()))
        return;
    const GameObject* rider = gm->players[static_cast<std::size_t>(gm->selectedPlayer)];
    if (!rider)
        return;
    // Where the rider was drawn a moment ago: the rules have just taken them off the bull,
    // but the seat and its pose are still where they were.
    const DrawnPoses seatedPoses = poses(engine);
    flingStart_.seated = drawMatrix(*rider, &seatedPoses);
    // Off the outside of the turn: a bull spinning to its right throws the rider to its left.
    const glm::vec3 side = glm::vec3(bull->object().transform().worldMatrix()[0]);
    // Column 0 of the world matrix is the bull's own x axis in the world; a clockwise turn throws
    // along its negative, any other along its positive.
    const float outside = bull->rotationDirection == ROTATION_DIRECTION::clockWise ? -1.0f : 1.0f;
    flingStart_.away = side * outside;
    flingStart_.ground = 0.0f;
    if (const GameObject* ring = engine.findByName("Ring", true))
        flingStart_.ground = ring->transform().worldPosition().y;
    flungRider_ = rider;
    // From here on poses hides these bodies.
    dolls_.assign(bull->ragDoll.begin(), bull->ragDoll.end());
}

std::vector<MeshDraw> RideFeel::fling(double now) const {
    if (!flungRider_ || now < throwAt_)
        return {};
    return flingMeshes(*flungRider_, flingPose(flingStart_, static_cast<float>(now - throwAt_)));
}

// Puffs start under the hooves as drawn, not as the rules place them, so the dust matches the buck
// on screen; their height is fixed at 0.12. With a hoof index only that one scuffs, giving four
// slower, smaller puffs instead of five. Without a bull or its look nothing is raised.
void RideFeel::spawnDust(const Engine& engine, int onlyHoof) {
    const Bull* bull = engine.findComponent<Bull>();
    const BullLook* look = bull ? bull->object().get<BullLook>() : nullptr;
    if (!look)
        return;
    Colour dust{0.85f, 0.74f, 0.55f, 0.8f};
    // Dust takes a lighter shade of the ring's colour: a channel of 0.6 becomes 0.6 * 1.15 + 0.08
    // = 0.77, and the cap stops bright ones at 1. The sandy default stands when there is no ring
    // mesh.
    if (const GameObject* ring = engine.findByName("Ring", true))
        if (const MeshShape* m = ring->get<MeshShape>())
            dust = {std::min(m->colour.r * 1.15f + 0.08f, 1.0f),
                    std::min(m->colour.g * 1.15f + 0.08f, 1.0f),
                    std::min(m->colour.b * 1.15f + 0.08f, 1.0f), 0.75f};
    const DrawnPoses p = poses(engine);
    const bool pawed = onlyHoof >= 0;
    for (std::size_t h = 0; h < look->hooves.size(); ++h) {
        const GameObject* hoof = look->hooves[h];
        if (!hoof || (pawed && h != static_cast<std::size_t>(onlyHoof)))
            continue;
        const glm::vec3 at = glm::vec3(drawMatrix(*hoof, &p)[3]);
        for (int i = 0; i < (pawed ? 4 : 5); ++i) {
            // A random direction around the hoof: the cosine and sine of this angle share the
            // speed between x and z, while the upward part is drawn separately.
            const float a = between(seed_, 0.0f, 2.0f * kPi);
            const float speed = between(seed_, 0.6f, 1.6f) * (pawed ? 0.5f : 1.0f);
            puffs_.push_back(
                {{at.x, 0.12f, at.z},
                 {std::cos(a) * speed, between(seed_, 0.4f, 1.1f), std::sin(a) * speed},
                 {0, 0, 0},
                 now_,
                 between(seed_, 0.55f, 0.85f),
                 between(seed_, 0.22f, 0.38f) * (pawed ? 0.7f : 1.0f),
                 -1.2f,
                 dust,
                 false});
        }
    }
}

// Each burst is 90 papers, 15 in each of the six colours. `at` is their birth time and may lie
// ahead of now. Papers start 5 to 8 up and fall 0.9 to 1.6 a second for at most 5.5 seconds: the
// quickest from 5 up lands after about 3.1, while the slowest from 8 up vanishes still about 3
// above the floor.
void RideFeel::spawnConfetti(double at) {
    const Colour colours[] = {{0.98f, 0.25f, 0.30f, 1}, {0.25f, 0.70f, 0.98f, 1},
                              {1.00f, 0.85f, 0.20f, 1}, {0.35f, 0.90f, 0.40f, 1},
                              {0.95f, 0.45f, 0.95f, 1}, {1, 1, 1, 1}};
    for (int i = 0; i < 90; ++i)
        puffs_.push_back(
            {{between(seed_, -4.5f, 4.5f), between(seed_, 5.0f, 8.0f), between(seed_, -3.0f, 3.5f)},
             {between(seed_, -0.6f, 0.6f), between(seed_, -1.6f, -0.9f),
              between(seed_, -0.4f, 0.4f)},
             {between(seed_, 200.0f, 500.0f), between(seed_, 100.0f, 300.0f),
              between(seed_, 150.0f, 400.0f)},
             at,
             5.5f,
             between(seed_, 0.10f, 0.16f),
             0.0f,
             colours[i % 6],
             true});
}

// Each position is worked out from the puff's age alone and nothing is stepped forward, so any
// moment can be drawn, in any order and any number of times.
std::vector<MeshDraw> RideFeel::particles(double now) const {
    std::vector<MeshDraw> out;
    for (const Puff& p : puffs_) {
        const float age = static_cast<float>(now - p.born);
        if (age < 0.0f || age > p.life)
            continue;
        MeshDraw d;
        if (p.flat) {
            glm::vec3 at = p.from + p.velocity * age;
            // The spin value doubles as a phase here, so the papers sway out of step with each
            // other.
            at.x += 0.25f * std::sin(age * 3.0f + p.spin.x);
            // Stops the paper just above the floor. The test below allows a hair more than 0.02
            // for rounding, and a landed paper lies flat because its spin is left out.
            at.y = std::max(at.y, 0.02f);
            glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
            const bool landed = at.y <= 0.021f;
            if (!landed) {
                m = glm::rotate(m, glm::radians(p.spin.x * age), {1, 0, 0});
                m = glm::rotate(m, glm::radians(p.spin.y * age), {0, 1, 0});
                m = glm::rotate(m, glm::radians(p.spin.z * age), {0, 0, 1});
            }
            d.shape = Shape::Box;
            d.model = glm::scale(m, {p.size, 0.012f, p.size * 0.6f});
            d.colour = p.colour;
        } else {
            // Dust billows out, slows, grows and fades.
            const float slow = 1.0f - std::exp(-3.0f * age);
            // This is the distance covered by a speed that decays as exp(-3 * age), so a puff
            // comes to rest after a third of its starting velocity: 1.5 a second carries it 0.5 in
            // the end.
            glm::vec3 at = p.from + p.velocity * (slow / 3.0f);
            at.y = std::max(at.y + 0.5f * p.gravity * age * age * 0.2f, 0.05f);
            const float grow = p.size * (0.6f + 1.6f * smooth(age / p.life));
            d.shape = Shape::Sphere;
            d.model = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(grow));
            d.colour = p.colour;
            d.colour.a = p.colour.a * (1.0f - smooth(age / p.life));
        }
        d.castsShadow = false;
        out.push_back(d);
    }
    return out;
}

// Before the first jerk or landing the stamps are -1e9, so the times since them read as long ago.
// The jerk's length is held at 0 or more.
BuckPhase RideFeel::buckPhase(double now) const {
    BuckPhase phase;
    phase.jerking = jerking_;
    phase.sinceJerk = static_cast<float>(now - jerkStart_);
    phase.sinceLanding = static_cast<float>(now - landing_);
    phase.jerkSeconds = static_cast<float>(std::max(landsAt_ - jerkStart_, 0.0));
    return phase;
}

// Builds overrides and changes nothing in the scene. A `world` entry replaces an object's whole
// matrix, while a `local` one replaces only its place within its parent, which still carries it.
// An all-zero world matrix squeezes a mesh to nothing, which is how the limp bodies vanish.
DrawnPoses RideFeel::poses(const Engine& engine) const {
    DrawnPoses p;
    const double now = engine.scaledTime();
    if (const Bull* bull = engine.findComponent<Bull>())
        if (const BullLook* look = bull->object().get<BullLook>()) {
            poseBull(*bull, *look, buckShape(buckPhase(now), bull->playerType),
                     static_cast<float>(now), p);
        }
    // The rules' limp body is not drawn: the flung rider stands in for it.
    for (const GameObject* doll : dolls_)
        if (doll)
            p.world[doll] = glm::mat4(0.0f);
    // The crowd: arms wave all ride long, higher after a held landing; a completion has
    // everyone jumping with both arms up.
    const float cheer =
        completed_ ? 1.0f
                   : std::max(0.25f, 0.8f * std::exp(-1.5f * static_cast<float>(now - heldOnAt_)));
    // Short of a completion, a held landing lifts cheer to 0.8 and it sinks back to the resting
    // 0.25 in about 0.78 seconds. The count gives each shown spectator a phase of their own;
    // without it the crowd would move as one.
    int member = 0;
    for (const GameObject* o : engine.objects()) {
        if (!o->activeInHierarchy() || !o->get<AudienceAnimations>())
            continue;
        const float phase = static_cast<float>(member++) * 1.37f;
        if (completed_) {
            // The absolute value turns the sine into a string of hops, up to 0.35 high, that never
            // dip below the standing place.
            const float jump =
                0.35f * std::abs(std::sin(static_cast<float>(now - completedAt_) * 4.2f + phase));
            // Multiplied in front of the object's own matrix, the jump goes along the parent's
            // axes, whichever way the spectator is turned.
            p.local[o] =
                glm::translate(glm::mat4(1.0f), {0.0f, jump, 0.0f}) * o->transform().localMatrix();
        }
        for (const GameObject* arm : o->children()) {
            const float sideSign = arm->name() == "FanArmLeft"    ? 1.0f
                                   : arm->name() == "FanArmRight" ? -1.0f
                                                                  : 0.0f;
            if (sideSign == 0.0f)
                continue;
            // Arms hang at 20 degrees out at rest and go up to straight overhead.
            const float up =
                cheer *
                (0.55f + 0.45f * std::sin(static_cast<float>(now) * 7.0f + phase + sideSign));
            // With cheer at 1, up runs from 0.1 to 1 and the arm from 35 to 170 degrees; at 0.25
            // the arm stays between about 24 and 58.
            const float angle = sideSign * (20.0f + 150.0f * up);
            const glm::vec3 shoulder = arm->transform().localPosition;
            glm::mat4 m = glm::translate(glm::mat4(1.0f), shoulder);
            m = glm::rotate(m, glm::radians(angle), {0, 0, 1});
            // Only the shoulder's position and the new angle go in; the arm's own rotation and
            // scale play no part while this override stands.
            p.local[arm] = m;
        }
    }
    // The rider celebrates a completion: free arm up and waving, a bounce in the saddle.
    if (completed_)
        if (const GameManager* gm = engine.findComponent<GameManager>())
            for (const GameObject* rider : gm->players) {
                if (!rider || !rider->activeInHierarchy())
                    continue;
                const float t = static_cast<float>(now - completedAt_);
                if (const GameObject* body = rider->findChild("RiderBody")) {
                    p.local[body] = glm::translate(
                        glm::mat4(1.0f), {0.0f, 0.06f * std::abs(std::sin(t * 6.0f)), 0.0f});
                    if (const GameObject* arm = body->findChild("ArmLeft")) {
                        // Turned at the shoulder first and moved out along the arm after, so it
                        // swings about the shoulder and not its own middle. The angle runs from
                        // -40 to 16 degrees.
                        glm::mat4 m = glm::translate(glm::mat4(1.0f), {0.0f, 1.05f, 0.22f});
                        m = glm::rotate(m, glm::radians(-12.0f + 28.0f * std::sin(t * 9.0f)),
                                        {1, 0, 0});
                        m = glm::translate(m, {0.0f, 0.25f, 0.0f});
                        p.local[arm] = m;
                    }
                }
            }
    return p;
}

// Also negative for a throw stamped later than now, and from exactly 1.6 seconds on, where extras
// goes back to the live scene.
double RideFeel::throwBeat(const Engine& engine) const {
    if (!thrown_)
        return -1.0;
    const double s = engine.scaledTime() - throwAt_;
    return s >= 0.0 && s < kBeatSeconds ? s : -1.0;
}

std::vector<UiNode> RideFeel::layout(const Engine& engine) const {
    std::vector<UiNode> nodes = layoutUi(engine);
    // A finish: the card rises over the arena where the rider celebrates, confetti all over.
    if (completed_)
        if (const GameObject* card = engine.findByName("LevelCompleted", true))
            slideUnder(nodes, *card,
                       winSlideOffset(static_cast<float>(engine.scaledTime() - completedAt_)));
    return nodes;
}

// The scene gets either the replay or the live poses with extra meshes, never both, as recorded
// pictures already hold the particles and the fling. The shake and the UI run on unslowed time
// even while the replay lags behind.
FrameExtras RideFeel::extras(const Engine& engine) const {
    FrameExtras fx;
    const double now = engine.scaledTime();
    // The throw replayed slowly: the scene as it was a moment after the throw.
    std::vector<MeshDraw>& blended = blended_;
    const double beat = throwBeat(engine);
    if (beat >= 0.0 && !replay_.empty()) {
        const double at = throwAt_ + drawnSeconds(beat);
        // Ends on the last picture taken at or before the wanted time, or stays on the first if
        // none is that early.
        std::size_t i = 0;
        while (i + 1 < replay_.size() && replay_[i + 1].first <= at)
            ++i;
        const auto& a = replay_[i];
        blended = a.second;
        // Blending needs both pictures to list the same meshes in the same places. When a puff is
        // born or dies between them the sizes differ, and the earlier picture is shown as it is.
        // The time test keeps the division below from a zero span.
        if (i + 1 < replay_.size() && replay_[i + 1].second.size() == a.second.size() &&
            replay_[i + 1].first > a.first) {
            const auto& b = replay_[i + 1];
            // For pictures at 0.10 and 0.12 and a wanted time of 0.115, the later one weighs 0.75.
            const float w = static_cast<float>((at - a.first) / (b.first - a.first));
            for (std::size_t k = 0; k < blended.size(); ++k)
                if (b.second[k].object == blended[k].object)
                    blended[k].model = a.second[k].model * (1.0f - w) + b.second[k].model * w;
        }
        fx.scene.replay = &blended;
    } else {
        livePoses_ = poses(engine);
        fx.scene.poses = &livePoses_;
        fx.scene.extra = particles(now);
        const std::vector<MeshDraw> flung = fling(now);
        fx.scene.extra.insert(fx.scene.extra.end(), flung.begin(), flung.end());
    }
    // The landing's blow: the picture shakes by what it cost.
    const double sinceImpact = now - impact_;
    if (sinceImpact >= 0.0 && sinceImpact < 0.4) {
        const float loss = std::clamp(lossFrom_ - lossTo_, 0.0f, 1.0f);
        // A loss of 0.25 starts the shake at 2 + 22 * 0.25 = 7.5 pixels and leaves about 3 after
        // 0.1 seconds; a landing that cost nothing still starts at 2.
        const float amp = (2.0f + 22.0f * loss) * std::exp(-9.0f * static_cast<float>(sinceImpact));
        const float t = static_cast<float>(sinceImpact);
        fx.scene.shakePixels = {amp * std::sin(t * 61.0f), amp * 0.8f * std::cos(t * 47.0f)};
    }

    const UIManager* ui = engine.findComponent<UIManager>();
    UiOverlay& o = fx.ui;
    // Marks on widgets are placed from this same laid out copy, so they stay with a widget that
    // layout has moved.
    o.layout = layout(engine);
    const std::vector<UiNode>& nodes = *o.layout;
    if (ui && ui->healthBar) {
        const GameObject* barObject = &ui->healthBar->object();
        const float fill = ui->healthBar->fillAmount();
        o.imageColour[barObject] = gripColour(fill, now);
        // What the landing took flashes on the bar, with its share written beside it.
        const double since = now - landing_;
        const UiNode* bar = nodeOf(nodes, barObject);
        // The margin is half a percent, so the label rounds to at least -1%.
        if (bar && since >= 0.0 && since < 0.9 && lossFrom_ > lossTo_ + 0.005f) {
            const float k = static_cast<float>(since / 0.9);
            const float blink =
                0.55f + 0.45f * std::cos(static_cast<float>(since) * 2.0f * kPi * 5.0f);
            // For a drop from 0.8 to 0.6 on a bar 200 wide at x 10, the lost part starts at 130
            // and is 40 wide, and the label reads -20%.
            const ScreenRect lost{bar->area.x + bar->area.width * lossTo_, bar->area.y,
                                  bar->area.width * (lossFrom_ - lossTo_), bar->area.height};
            o.quad(lost, {1.0f, 0.30f + 0.6f * blink, 0.25f + 0.6f * blink, (1.0f - k) * 0.95f},
                   bar->area.height * 0.5f);
            char text[16];
            std::snprintf(text, sizeof text, "-%d%%",
                          static_cast<int>(std::lround((lossFrom_ - lossTo_) * 100.0f)));
            // On the part it took, inside the bar: below it lies the ride's track and its bull.
            o.label({lost.x + lost.width / 2.0f - 60.0f, bar->area.y, 120.0f, bar->area.height},
                    text, 26.0f, {1.0f, 1.0f, 1.0f, 1.0f - k * k});
        }
    }
    // The bull on the ride's track, heading for the finish flag as the time left runs out.
    if (const TimeController* clock = engine.findComponent<TimeController>())
        if (const UIImage* track = clock->bullStamina)
            if (const UiNode* n = nodeOf(nodes, &track->object())) {
                const float side = 40.0f;
                // The head is centred on the end of the fill, so at 0 and at 1 half of it hangs
                // over the track's edge.
                const float x = n->area.x + n->area.width * track->fillAmount();
                o.picture(
                    {x - side / 2.0f, n->area.y + n->area.height / 2.0f - side / 2.0f, side, side},
                    Art::BullHead, {0.98f, 0.62f, 0.22f, 1});
            }
    // The throw: a red flash, the picture dimmed through the slow beat, and the word.
    if (thrown_ && !gameOverShown_) {
        const float s = static_cast<float>(now - throwAt_);
        // The red part fades over the beat, while the added 0.12 keeps the picture dimmed until
        // the beat ends.
        if (s < kBeatSeconds)
            o.under.push_back(
                {UiOverlay::Item::Kind::Quad,
                 referenceScreen(),
                 {0.35f, 0.0f, 0.0f,
                  0.30f * (1.0f - smooth(s / static_cast<float>(kBeatSeconds))) + 0.12f},
                 0.0f,
                 {},
                 0.0f,
                 1.0f,
                 Art::None});
        // The word lands at 1.9 times its size and settles fast, to about 1.37 after 0.1 seconds.
        // It is fully opaque from 0.125 seconds on and stays after the beat, until the game over
        // menu shows.
        const float punch = 1.0f + 0.9f * std::exp(-9.0f * s);
        const float wobble = 3.0f * std::exp(-4.0f * s) * std::sin(s * 30.0f);
        o.label({20.0f, 560.0f + wobble, 500.0f, 110.0f}, "THROWN!", 84.0f,
                {1.0f, 0.30f, 0.22f, std::min(1.0f, s * 8.0f)}, punch);
    }
    // A greyed button says why, the first time it is greyed.
    if (greyHint_ && now - greyHintAt_ < 2.8) {
        if (const UiNode* b = nodeOf(nodes, greyHint_)) {
            const float k = static_cast<float>((now - greyHintAt_) / 2.8);
            // Full until three quarters of the 2.8 seconds are gone, at 2.1, then fading to
            // nothing.
            const float alpha = std::min(1.0f, (1.0f - k) * 4.0f);
            const bool stamina = ui && greyHint_ == ui->staminaBtn;
            // Over its button, kept inside the screen (HOLD sits at the right edge).
            const float width = 240.0f, margin = 8.0f;
            // On a layout 540 wide this holds the bubble's left edge between 8 and 540 - 8 - 240 =
            // 292.
            const float x =
                std::clamp(b->area.x - 10.0f, margin, referenceScreen().width - margin - width);
            const ScreenRect bubble{x, b->area.y + b->area.height + 16.0f, width, 76.0f};
            o.quad(bubble, {0.05f, 0.05f, 0.08f, 0.88f * alpha}, 16.0f);
            o.label({bubble.x + 8.0f, bubble.y + 6.0f, bubble.width - 16.0f, bubble.height - 12.0f},
                    stamina ? "Let go of HOLD\nto refill" : "Let go of STAMINA\nto grip", 24.0f,
                    {1.0f, 0.92f, 0.55f, alpha});
        }
    }
    if (completed_)
        confettiOverScreen(o, static_cast<float>(now - completedAt_));
    purchase_.draw(o, nodes, now);
    countUps_.addTo(engine, nodes, o);
    return fx;
}

} // namespace bullride::render
