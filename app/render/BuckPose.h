#pragma once

#include "render/SceneDraw.h"

#include <glm/glm.hpp>

namespace bullride {
class Bull;
class BullLook;
} // namespace bullride

namespace bullride::render {

// Where a bull is in its jerk, as the eye follows it: how long since the jerk began (while it
// lasts) and since the landing (after it), and how long the jerk lasts from its start to its
// landing (0 when not known).
struct BuckPhase {
    bool jerking = false;
    float sinceJerk = 0.0f;
    float sinceLanding = 1e9f;
    float jerkSeconds = 0.0f;
};

// How far the gather has built, 0..1: nothing before the pawing starts, then building slowly
// and quickening into its peak (1) at the landing, however long the rules hold the bull down.
float windUp(const BuckPhase& phase);
// A jerk whose length is not known is drawn as if it lasted this long.
constexpr float kUsualJerkSeconds = 1.5f;
// From this share of the wind-up the hooves are planted for the buck: no more pawing.
constexpr float kPlantedFrom = 0.85f;

// The buck drawn over the rules' jerk, keyed to its two moments. From the jerk's start the bull
// sits back on its hind legs as the rules sink it, then winds up towards the landing: a front
// hoof paws the dirt, it crouches lower with its weight on the hind legs, the head drops and a
// tremble builds, all peaking at the landing; the hooves plant just before it. At the
// landing it bucks: the body rises off the floor with the rump thrown up and the head dropped,
// the front comes down first, and it settles.
struct BuckShape {
    float pitchDegrees = 0.0f;
    float lift = 0.0f;       // the rig, seat and rider with it, moved up by this much
    float frontRaise = 0.0f; // 0..1: front feet off the floor
    float hindKick = 0.0f;   // 0..1: hind feet kicked up and back
    float airborne = 0.0f;   // 0..1: every foot off the floor (the pop)
    float paw = 0.0f;        // 0..1: the left front hoof lifted to paw, scraping back
};
// While it gathers, the left front hoof paws once every this many seconds, from this long
// into the jerk until the hooves plant; each stroke strikes the dirt at its end.
constexpr float kPawSeconds = 0.45f;
constexpr float kPawFrom = 0.4f;
// The strokes the pawing has struck the dirt with so far in this jerk.
int pawStrokes(const BuckPhase& phase);
// The front hooves strike the dirt this long after the landing: the blow is felt then.
constexpr float kTouchdownSeconds = 0.26f;
BuckShape buckShape(const BuckPhase& phase, int bullType);

// Poses the bull for drawing: the bull and a released seat are lifted together, the model is
// moved so that its back meets the seat wherever the rules left the seat, and pitched about
// that point; legs reach from the hips to the floor or kick. Reads the scene, changes nothing.
void poseBull(const Bull& bull, const BullLook& look, const BuckShape& shape, float time,
              DrawnPoses& poses);

// The gap between the bottom of the seat and the drawn back under it (negative: sunk in), in
// world units, for the poses given.
float saddleGap(const Bull& bull, const BullLook& look, const DrawnPoses& poses);

} // namespace bullride::render
