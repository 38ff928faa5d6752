#include "render/BuckPose.h"

#include "engine/GameObject.h"
#include "engine/Maths.h"
#include "engine/MeshShape.h"
#include "ride/Bull.h"
#include "scenes/BullLook.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace bullride::render {

namespace {
// Up and back down over `length` seconds.
float bump(float t, float length) {
    return t <= 0.0f || t >= length ? 0.0f : std::sin(kPi * t / length);
}

// A leg from the hip to the foot, as the drawing matrix of a mesh `restLength` tall at scale 1.
glm::mat4 limb(glm::vec3 hip, glm::vec3 foot, glm::vec3 side, float restLength) {
    glm::vec3 along = hip - foot;
    const float length = std::max(glm::length(along), 0.05f);
    const glm::vec3 y = along / length;
    glm::vec3 x = side - y * glm::dot(side, y);
    x = glm::length(x) > 1e-4f ? glm::normalize(x) : glm::vec3(1, 0, 0);
    const glm::vec3 z = glm::cross(x, y);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x, 0.0f);
    m[1] = glm::vec4(y * (length / restLength), 0.0f);
    m[2] = glm::vec4(z, 0.0f);
    m[3] = glm::vec4((hip + foot) * 0.5f, 1.0f);
    return m;
}
} // namespace

namespace {
// The share of the wind-up behind the bull `at` seconds into the jerk, 0..1: from the
// pawing's start to the landing.
float windUpShare(const BuckPhase& p, float at) {
    const float length = p.jerkSeconds > 0.0f ? p.jerkSeconds : kUsualJerkSeconds;
    // A jerk too short to paw in winds up over the whole of it.
    const float from = std::min(kPawFrom, length * 0.5f);
    return std::clamp((at - from) / (length - from), 0.0f, 1.0f);
}

// The pawing strokes begun by `at` seconds into the jerk: one every kPawSeconds from
// kPawFrom, none that would end after the hooves are planted.
int strokesBegun(const BuckPhase& p, float at) {
    if (at <= kPawFrom)
        return 0;
    int n = static_cast<int>((at - kPawFrom) / kPawSeconds) + 1;
    while (n > 0 && windUpShare(p, kPawFrom + static_cast<float>(n) * kPawSeconds) >= kPlantedFrom)
        --n;
    return n;
}
} // namespace

float windUp(const BuckPhase& p) {
    if (!p.jerking)
        return 0.0f;
    // Eased in: it builds slowly and quickens into the landing.
    const float share = windUpShare(p, p.sinceJerk);
    return share * share;
}

int pawStrokes(const BuckPhase& p) {
    if (!p.jerking)
        return 0;
    // A stroke strikes the dirt at its end, kPawSeconds after it began.
    return strokesBegun(p, p.sinceJerk - kPawSeconds);
}

BuckShape buckShape(const BuckPhase& p, int bullType) {
    BuckShape s;
    // The rules pitch bulls 1 and 2 themselves; the others get a rear (0) or a dip (3) drawn.
    const float ownPitch = bullType == 0 ? -14.0f : bullType == 3 ? 12.0f : 0.0f;
    if (p.jerking) {
        const float u = p.sinceJerk;
        // Back onto the hind legs while the rules sink it...
        const float back = smooth(u / 0.4f);
        // ...then it winds up, peaking at the landing, so the buck comes out of a bull coiled
        // just then: the head drops, it crouches and trembles harder and harder.
        const float gather = windUp(p);
        const float tremble = 1.6f * gather * std::sin(2.0f * kPi * 9.0f * u);
        s.pitchDegrees = (ownPitch - 7.0f) * back + 6.0f * gather + tremble;
        s.lift = -0.10f * back - 0.05f * gather;
        const int stroke = strokesBegun(p, u);
        const float into = (u - kPawFrom) / kPawSeconds - static_cast<float>(stroke - 1);
        if (stroke > 0 && into < 1.0f)
            s.paw = std::min(1.0f, 1.4f * std::sin(kPi * into)) * smooth((u - kPawFrom) / 0.15f);
    } else if (p.sinceLanding < 0.9f) {
        const float v = p.sinceLanding;
        // The buck: up off the floor with the rump high, the front down first with the head
        // low, and a settle.
        const float kick = bullType == 1 ? 0.7f : 1.0f;
        const float rise = 0.38f, settle = std::max(v - rise, 0.0f);
        // From the gathered pitch (the wind-up's peak) into the buck.
        s.pitchDegrees = (ownPitch - 1.0f) * (1.0f - smooth(v / 0.08f)) +
                         kick * 24.0f * bump(v, rise) -
                         5.0f * std::exp(-7.0f * settle) * std::sin(2.0f * kPi * 2.5f * settle);
        if (v < 0.13f)
            s.lift = -0.15f + 0.51f * smooth(v / 0.13f);
        else if (v < kTouchdownSeconds)
            s.lift = 0.36f - 0.44f * smooth((v - 0.13f) / (kTouchdownSeconds - 0.13f));
        else
            s.lift = -0.08f * (1.0f - smooth((v - kTouchdownSeconds) / 0.25f));
        s.airborne = bump(v, kTouchdownSeconds);
    }
    s.frontRaise = smooth((-s.pitchDegrees - 4.0f) / 10.0f);
    // Gathered, the head is low but the hind legs stay under it: they kick only in the buck.
    s.hindKick = p.jerking ? 0.0f : smooth((s.pitchDegrees - 4.0f) / 10.0f);
    return s;
}

void poseBull(const Bull& bull, const BullLook& look, const BuckShape& shape, float time,
              DrawnPoses& poses) {
    if (!look.model)
        return;
    const GameObject& bullObject = bull.object();
    const glm::mat4 lift = glm::translate(glm::mat4(1.0f), {0.0f, shape.lift, 0.0f});
    const glm::mat4 bullWorld = bullObject.transform().worldMatrix();
    poses.world[&bullObject] = lift * bullWorld;
    const GameObject* seat = bull.childCylinder;
    const bool released = seat && seat->parent() != bull.cylinderParent;
    if (released)
        poses.world[seat] = lift * seat->transform().worldMatrix();

    // Where the seat rests on this model at rest, and where the rules have it now, in the
    // bull's own space: the model goes by the difference, so its back stays under the seat.
    const glm::mat4 modelLocal = look.model->transform().localMatrix();
    const glm::vec3 restSeat = glm::vec3(
        modelLocal * glm::vec4(look.saddle + glm::vec3(0.0f, look.seatAbove, 0.0f), 1.0f));
    glm::vec3 seatNow = restSeat;
    if (released)
        seatNow =
            glm::vec3(glm::inverse(bullWorld) * glm::vec4(seat->transform().worldPosition(), 1.0f));
    glm::mat4 correction = glm::translate(glm::mat4(1.0f), seatNow);
    correction = glm::rotate(correction, glm::radians(shape.pitchDegrees), {1.0f, 0.0f, 0.0f});
    correction = glm::translate(correction, -restSeat);
    const glm::mat4 modelDrawn = correction * modelLocal;
    poses.local[look.model] = modelDrawn;

    // Legs: planted ones reach the floor straight below the hip, lifted ones fold or kick.
    const glm::mat4 toWorld = lift * bullWorld * modelDrawn;
    const glm::vec3 side = glm::normalize(glm::vec3(toWorld[0]));
    glm::vec3 forward = glm::vec3(toWorld[2]);
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    for (std::size_t i = 0; i < 4; ++i) {
        const GameObject* leg = look.legs[i];
        if (!leg)
            continue;
        const MeshShape* mesh = leg->get<MeshShape>();
        const float rest = mesh ? mesh->size.y : 1.0f;
        const bool front = i < 2;
        const glm::vec3 hip = glm::vec3(toWorld * glm::vec4(look.hips[i], 1.0f));
        glm::vec3 foot{hip.x, look.hoofHeight, hip.z};
        // Off the floor: folded under the body, a hind leg thrown back, or all four in the air.
        const float raise = std::max(front ? shape.frontRaise : shape.hindKick, shape.airborne);
        if (i == 0 && shape.paw > 0.0f && raise < shape.paw) {
            // Pawing: the hoof lifts and reaches forward, and comes down on the dirt.
            foot = glm::vec3{hip.x, look.hoofHeight + 0.24f * shape.paw, hip.z} +
                   forward * (0.16f * shape.paw);
        }
        if (raise > 0.0f) {
            const float sway = 0.08f * std::sin(time * 19.0f + static_cast<float>(i) * 1.7f);
            glm::vec3 lifted = hip - glm::vec3(0.0f, rest * 0.72f, 0.0f) +
                               forward * (front ? 0.28f + sway : -0.42f + sway);
            lifted.y = std::max(lifted.y, foot.y + (front ? 0.25f : 0.35f) * raise);
            foot = glm::mix(foot, lifted, raise);
        }
        // A leg never grows past its reach: the hoof hangs where it gets to.
        glm::vec3 down = foot - hip;
        const float reach = rest * 1.25f;
        if (glm::length(down) > reach)
            foot = hip + glm::normalize(down) * reach;
        const glm::mat4 m = limb(hip, foot, side, rest);
        poses.world[leg] = m;
        if (const GameObject* hoof = look.hooves[i]) {
            glm::mat4 h = m;
            const glm::vec3 axis = glm::normalize(glm::vec3(m[1]));
            h[1] = glm::vec4(axis, 0.0f);
            h[3] = glm::vec4(foot - axis * (look.hoofHeight * 0.5f), 1.0f);
            poses.world[hoof] = h;
        }
    }
    // The tail swishes, harder while it bucks.
    if (look.tail) {
        const float swish = (6.0f + 14.0f * std::min(std::abs(shape.pitchDegrees) / 15.0f, 1.0f)) *
                            std::sin(time * 5.0f);
        poses.local[look.tail] = glm::rotate(look.tail->transform().localMatrix(),
                                             glm::radians(swish), {0.0f, 0.0f, 1.0f});
    }
}

float saddleGap(const Bull& bull, const BullLook& look, const DrawnPoses& poses) {
    if (!bull.childCylinder || !look.body)
        return 1e9f;
    const GameObject& seat = *bull.childCylinder;
    const MeshShape* seatMesh = seat.get<MeshShape>();
    const MeshShape* bodyMesh = look.body->get<MeshShape>();
    const float seatHalf = seatMesh ? seatMesh->size.y * 0.5f : 0.0f;
    const glm::mat4 seatMatrix = drawMatrix(seat, &poses);
    const glm::vec3 under = glm::vec3(seatMatrix * glm::vec4(0.0f, -seatHalf, 0.0f, 1.0f));
    // The barrel's axis, drawn: a segment between its two round ends.
    const glm::mat4 body = drawMatrix(*look.body, &poses);
    const float half = bodyMesh ? (bodyMesh->size.y - bodyMesh->size.x) * 0.5f : 0.0f;
    const glm::vec3 a = glm::vec3(body * glm::vec4(0.0f, -half, 0.0f, 1.0f));
    const glm::vec3 b = glm::vec3(body * glm::vec4(0.0f, half, 0.0f, 1.0f));
    const glm::vec3 ab = b - a;
    const float t =
        std::clamp(glm::dot(under - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    const float radius =
        glm::length(glm::vec3(body[0])) * (bodyMesh ? bodyMesh->size.x * 0.5f : 0.5f);
    return glm::length(under - (a + ab * t)) - radius;
}

} // namespace bullride::render
