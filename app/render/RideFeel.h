#pragma once

#include "render/BuckPose.h"
#include "render/CountUps.h"
#include "render/FrameRenderer.h"
#include "render/PurchaseMoment.h"
#include "render/SceneDraw.h"
#include "render/ThrowFling.h"

#include "base/Event.h"
#include "ride/RideEvents.h"

#include <deque>
#include <memory>
#include <set>
#include <variant>
#include <vector>

namespace bullride {
class Engine;
class GameObject;
} // namespace bullride

namespace bullride::render {

// The ride's moments as a player feels them, drawn over the scene without touching it: the
// jerk drawn as a wind-up and a buck, a landing's shake, dust and the grip it cost flashing on
// the bar, a throw's slow beat, fling and "THROWN!", a completion's cheering crowd, celebrating
// rider, confetti and rising card, the grip bar's warning colours, and why a greyed button
// does nothing; and, in the menu, a purchase's moment. The ride's moments come from the ride's
// events (ride/RideEvents.h), heard as they happen and taken in after every engine step (so it
// sees each frame, drawn or not); it draws the scene's objects and widgets as they are and
// leaves the rules' state and timing exactly as they are.
class RideFeel {
public:
    // Listens to the engine's ride events from now on; observe does it too, if not yet.
    void follow(const Engine& engine);
    // After each engine step.
    void observe(const Engine& engine);
    // What the frame at this moment draws beyond the scene; it points into this object until
    // the next call.
    FrameExtras extras(const Engine& engine) const;

    // The UI laid out as this moment draws it (a finish's card rising); the pointers find what
    // they touch in it.
    std::vector<UiNode> layout(const Engine& engine) const;

    // A payment began counting up in the last observe (its sound is due).
    bool rewardSoundDue() const { return countUps_.soundDue(); }

    // The drawn poses alone (tests measure the bull's back against the seat with them).
    DrawnPoses poses(const Engine& engine) const;
    // Where the bull is in its jerk at `now` (scaled time), as drawn.
    BuckPhase buckPhase(double now) const;
    // Seconds into the throw's slow beat, or negative when none is running.
    double throwBeat(const Engine& engine) const;

    // How the throw's beat draws time: the scene `drawnSeconds(s)` after the throw is shown
    // `s` seconds after it. Slow first, then catching up; from then on the scene as it is.
    static double drawnSeconds(double s);
    static constexpr double kBeatSeconds = 1.6;

    // The grip bar's colour at a fill: green, amber below a half, red and pulsing below a
    // quarter.
    static Colour gripColour(float fill, double time);

private:
    struct Puff {
        glm::vec3 from, velocity, spin;
        double born;
        float life, size, gravity;
        Colour colour;
        bool flat; // a paper of confetti (a thin box) rather than a ball of dust
    };
    using Moment = std::variant<RideJerkBegan, RideLanded, RideHeldOn, RideThrown, RideCompleted>;
    // What the ride announced since the last observe; shared with the handlers, so a RideFeel
    // moved elsewhere keeps hearing.
    struct Heard {
        std::vector<Moment> moments;
    };
    void reset(long sceneLoad);
    void take(const Moment& moment, const Engine& engine);
    // Dust kicked up at the hooves: all four at a landing, or one pawing hoof (`hoof`).
    void spawnDust(const Engine& engine, int hoof = -1);
    void spawnConfetti(double at);
    std::vector<MeshDraw> particles(double now) const;
    void startFling(const Engine& engine);
    // The thrown rider and hat at that moment (none before a throw).
    std::vector<MeshDraw> fling(double now) const;

    long sceneLoad_ = -1;
    double now_ = 0.0;
    // The bull's jerks.
    bool jerking_ = false;
    double jerkStart_ = -1e9, landsAt_ = -1e9, landing_ = -1e9, impact_ = -1e9;
    bool dustDue_ = false;
    int pawStrokes_ = 0; // the strokes this jerk's pawing has struck the dirt with
    float lossFrom_ = 0.0f, lossTo_ = 0.0f;
    // The ride's ends.
    bool thrown_ = false, completed_ = false;
    double throwAt_ = -1e9, completedAt_ = -1e9;
    bool gameOverShown_ = false;
    // The thrown rider: drawn flung from the seat, in place of the rules' limp body.
    const GameObject* flungRider_ = nullptr;
    std::vector<const GameObject*> dolls_;
    FlingStart flingStart_;
    double heldOnAt_ = -1e9; // the last landing the rider held through
    // The scene as drawn after the throw, one picture per step, for the slow beat.
    std::deque<std::pair<double, std::vector<MeshDraw>>> replay_;
    std::vector<Puff> puffs_;
    unsigned seed_ = 1;
    // The first time each button went grey, and which.
    std::set<const GameObject*> greyedBefore_;
    const GameObject* greyHint_ = nullptr;
    double greyHintAt_ = -1e9;
    const Engine* followed_ = nullptr;
    // Every payment drawn where it lands.
    CountUps countUps_;
    std::shared_ptr<Heard> heard_ = std::make_shared<Heard>();
    std::vector<Subscription> listening_;
    // The shops' purchases, drawn where they happen.
    PurchaseMoment purchase_;
    // What the last extras point into.
    mutable std::vector<MeshDraw> blended_;
    mutable DrawnPoses livePoses_;
};

} // namespace bullride::render
