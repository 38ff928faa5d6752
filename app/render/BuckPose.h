#pragma once

#include "render/SceneDraw.h"

#include <glm/glm.hpp>

namespace bullride {
class Bull;
class BullLook;
} // namespace bullride

namespace bullride::render {

// Where a bull is in its jerk, as the eye follows it: how long since the jerk began (while it
// lasts) and since the landing (after it).
struct BuckPhase {
    bool jerking = false;
    float sinceJerk = 0.0f;
    float sinceLanding = 1e9f;
};

// The buck drawn over the rules' jerk: the body pitches about the saddle (+ head down), the
// whole rig crouches and pops up at the landing, front legs paw when it rears and hind legs
// kick when it dips its head.
struct BuckShape {
    float pitchDegrees = 0.0f;
    float lift = 0.0f;       // the rig, seat and rider with it, moved up by this much
    float frontRaise = 0.0f; // 0..1: front feet off the floor
    float hindKick = 0.0f;   // 0..1: hind feet kicked up and back
    float airborne = 0.0f;   // 0..1: every foot off the floor (the pop)
};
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
