/*
 * Runs the bull's cycle of spinning, sinking, snapping back and testing whether the rider held on.
 * update counts the pause and starts a jerk; from there a chain of scheduled callbacks does the
 * landing, the levelling out, the re-attaching of the carried object and the grip check. The flags
 * jurk and rotate hand control between the two: during a jerk the pause is not counted and the
 * bull does not turn. A failed check ends the ride in throwRider, which clears
 * GameManager::gameStart so that later checks do nothing.
 */
#include "ride/Bull.h"

#include "base/Log.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/RigidBody.h"
#include "ride/GameManager.h"
#include "ride/Player.h"
#include "ride/RideEvents.h"
#include "ride/SoundManager.h"
#include "ride/UIManagerGrip.h"
#include "ride/UIManagerOutcome.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"

#include <array>
#include <string>

namespace bullride {

namespace {

// Per-bull values: the height and pitch of the sink (moveToY, xRot) and of the snap back
// (movebackToY, xRot_Back).
struct BullGeometry {
    const char* idleClip;
    float moveToY;
    float movebackToY;
    float xRot;
    float xRot_Back;
    glm::vec3 cylinderLocal; // where the carried object sits again after a jerk
};

// Indexed by the bull's playerType, so the order matters. Type 1 sinks from -1.8 to -2.5 while
// pitching to -15 degrees, snaps back up pitching to 15, and is then levelled to 0.
const std::array<BullGeometry, 4> kGeometry{{
    {"bullIdle", -2.8f, -1.8f, 0.0f, 0.0f, {0.0f, 0.48f, 0.0f}},
    {"bull2Idle", -2.5f, -1.8f, -15.0f, 15.0f, {9.75713e-5f, 0.48f, 0.0f}},
    {"bull3Idle", -2.5f, -1.8f, 15.0f, -15.0f, {1.982652e-5f, 0.0f, 0.0f}},
    {"bull4Idle", -2.5f, -1.5f, 0.0f, 0.0f, {1.982652e-5f, 0.0f, 0.0f}},
}};

// Null for a type outside the table; callers test for it and then leave the values they have.
const BullGeometry* geometryOf(int bullType) {
    if (bullType < 0 || bullType >= static_cast<int>(kGeometry.size()))
        return nullptr;
    return &kGeometry[static_cast<std::size_t>(bullType)];
}

constexpr float kIdleClipSpeed = 0.15f;
constexpr float kSinkSeconds = 0.4f;
constexpr float kSnapSeconds = 0.1f;
// Slightly longer than kSnapSeconds, so the levelling starts once the snap back has run. Starting
// earlier would set two pitch tweens against each other.
constexpr float kBackToZeroWait = 0.105f;
constexpr float kLevelOutSeconds = 0.025f;
// Counted from the landing. Levelling and re-attaching are due after 0.105 + 0.025 = 0.13 seconds,
// so the check comes after them.
constexpr float kCheckWait = 0.2f;
constexpr float kFirstJerkPause = 2.0f;

// -1 when the object carries no rider.
int riderTypeOf(const GameObject* rider) {
    if (!rider)
        return -1;
    const Player* p = rider->getInChildren<Player>();
    return p ? p->playerType : -1;
}

} // namespace

Bull::Bull() {
    expose("UpdateBull", &Bull::UpdateBull);
    expose("UpdatePlayer", &Bull::UpdatePlayer);
    expose("Random_Direction", &Bull::Random_Direction);
    expose("Jurk", &Bull::Jurk);
}

void Bull::awake() {
    becomeInstance();
}

void Bull::start() {
    UpdateBull();
}

// Also callable by name, to set the bull up again after its type or reward has changed. It does
// not reset timer, jurk or rotate, so a jerk under way goes on.
void Bull::UpdateBull() {
    if (UIManagerOutcome* outcome = UIManagerOutcome::Instance())
        outcome->rewardOfbull = reward;
    const BullGeometry* g = geometryOf(playerType);
    animation = object().getInChildren<Animation>();
    if (animation && g)
        animation->setSpeed(g->idleClip, kIdleClipSpeed);
    rotationSpeed = static_cast<float>(engine().random().rangeInclusive(100, 149));
    // Applies to the first jerk only; Random_Direction draws each later pause.
    timeTh = kFirstJerkPause;
    if (g) {
        moveToY = g->moveToY;
        movebackToY = g->movebackToY;
        xRot = g->xRot;
        xRot_Back = g->xRot_Back;
    }
}

// Has to run after player is assigned or replaced, since the animation found here is kept. Without
// a rider the old pointer is cleared.
void Bull::UpdatePlayer() {
    playerAnimation = player ? player->getInChildren<Animation>() : nullptr;
    if (!playerAnimation)
        return;
    // The two riders use differently named clips, so the speeds are set by the rider's type; an
    // unknown type keeps the speeds it has.
    switch (riderTypeOf(player)) {
    case static_cast<int>(PLAYR_GENDER::boy):
        playerAnimation->setSpeed("Idleman", 0.45f);
        playerAnimation->setSpeed("hold", 0.5f);
        playerAnimation->setSpeed("StirUp", 0.5f);
        break;
    case static_cast<int>(PLAYR_GENDER::girl):
        playerAnimation->setSpeed("Idlegirl", 0.25f);
        playerAnimation->setSpeed("holdgirl", 0.25f);
        playerAnimation->setSpeed("StirUpgirl", 1.0f);
        break;
    default:
        break;
    }
}

void Bull::update(float dt) {
    // The timer stands still during a jerk, so the pause runs from one landing to the next jerk
    // and not from jerk to jerk.
    if (!jurk) {
        timer += dt;
        if (timer >= timeTh) {
            rotate = false;
            jurk = true;
            timer = 0.0f;
            Jurk(kSinkSeconds);
            if (SoundManager* sound = SoundManager::Instance())
                sound->Play_BullSound();
            // Draws speed, direction and pause for the next round. Turning is off now, so the new
            // spin first shows when the landing switches rotate on again.
            Random_Direction();
        }
    }
    if (rotate) {
        const float sign = rotationDirection == ROTATION_DIRECTION::antiClockWise ? -1.0f : 1.0f;
        glm::vec3& e = object().transform().localEuler;
        // Kept in one turn so a long tutorial does not wear down the float's precision.
        e.y = normalizeDegrees(e.y + sign * rotationSpeed * dt);
    }
}

void Bull::Random_Direction() {
    Random& random = engine().random();
    rotationSpeed = static_cast<float>(random.rangeInclusive(130, 199));
    timeTh = random.rangeReal(minTH, maxTH);
    rotationDirection =
        random.coinFlip() ? ROTATION_DIRECTION::antiClockWise : ROTATION_DIRECTION::clockWise;
}

void Bull::Jurk(float time) {
    // The carried object is taken off the bull first, so that it does not follow the sinking and
    // pitching; MakeParent puts it back.
    if (childCylinder)
        childCylinder->setParent(nullptr);
    Tweens& tweens = engine().tweens();
    tweens.start(object(), TweenProperty::WorldHeight, moveToY, time, Ease::Linear);
    tweens.start(object(), TweenProperty::WorldPitch, xRot, time, Ease::Linear);
    Jurk_Back(time);
}

void Bull::Jurk_Back(float time) {
    // The landing comes 1 to 1.5 seconds after the sink is finished: with a sink of 0.4 seconds,
    // 1.4 to 1.9 seconds after the jerk began. The event carries that planned time, so listeners
    // know it in advance.
    const double hold = time + engine().random().rangeReal(1.0f, 1.5f);
    const double now = engine().scaledTime();
    engine().events().publish(RideJerkBegan{now, now + hold});
    engine().scheduler().after(
        *this, hold,
        [this] {
            const double now = engine().scaledTime();
            // Both grip levels stay 1 when there is no grip bar to take from.
            RideLanded landed{now, 1.0f, 1.0f, now + kSnapSeconds};
            if (UIManagerGrip* controls = UIManagerGrip::Instance())
                if (controls->healthBar)
                    controls->takeGrip(BuckDamage / 100.0f, landed.gripBefore, landed.gripAfter);
            engine().events().publish(landed);
            Jump_Player(kCheckWait);
            Tweens& tweens = engine().tweens();
            tweens.start(object(), TweenProperty::WorldHeight, movebackToY, kSnapSeconds,
                         Ease::InBounce);
            tweens.start(object(), TweenProperty::WorldPitch, xRot_Back, kSnapSeconds,
                         Ease::InBounce);
            // Turning and the pause timer resume at the landing itself, while the snap back is
            // still running.
            rotate = true;
            jurk = false;
            Back_To_Zero(kBackToZeroWait);
        },
        "Jurk_Back");
}

void Bull::Back_To_Zero(float time) {
    engine().scheduler().after(
        *this, time,
        [this] {
            engine().tweens().start(object(), TweenProperty::WorldPitch, 0.0f, kLevelOutSeconds,
                                    Ease::InBounce);
            // Scheduled with the length of the levelling tween, so the carried object is attached
            // to a bull that is level again.
            MakeParent(kLevelOutSeconds);
        },
        "Back_To_Zero");
}

void Bull::MakeParent(float time) {
    engine().scheduler().after(
        *this, time,
        [this] {
            if (animation)
                animation->setEnabled(true);
            if (!childCylinder || !cylinderParent)
                return;
            // Parent first, then the local pose, because the table's position is relative to the
            // new parent. An unknown bull type keeps the position, but the rotation is still
            // zeroed.
            childCylinder->setParent(cylinderParent);
            if (const BullGeometry* g = geometryOf(playerType))
                childCylinder->transform().localPosition = g->cylinderLocal;
            childCylinder->transform().localEuler = glm::vec3(0.0f);
        },
        "MakeParent");
}

void Bull::Jump_Player(float wait) {
    engine().scheduler().after(
        *this, wait, [this] { landingCheck(); }, "Jump_Player");
}

// Decides a landing by the state at this moment: the hold button must be down and some grip left.
// Holding with grip 0 is a fall, and so is letting go with a full bar.
void Bull::landingCheck() {
    // A ride that has ended, or not begun, is not judged; the bull itself keeps jerking.
    if (!GameManager::gameStart)
        return;
    const UIManagerGrip* controls = UIManagerGrip::Instance();
    const bool holding = controls && controls->holerBtnDown;
    // Without a grip bar the grip counts as left, whereas without controls nobody is holding,
    // which makes it a fall.
    const bool gripLeft = !(controls && controls->healthBar) || controls->grip.level() > 0.0f;
    if (!holding || !gripLeft) {
        throwRider();
        return;
    }
    engine().events().publish(RideHeldOn{engine().scaledTime()});
    SoundManager* sound = SoundManager::Instance();
    if (!sound)
        return;
    if (riderTypeOf(player) == static_cast<int>(PLAYR_GENDER::girl))
        sound->Play_GirlOh();
    else
        sound->Play_BoyOh();
}

// Ends the ride before looking for the doll, so the game is over even when no doll can be thrown.
void Bull::throwRider() {
    if (UIManagerGrip* controls = UIManagerGrip::Instance())
        controls->bulked = true;
    GameManager::gameStart = false;
    engine().events().publish(RideThrown{engine().scaledTime()});
    if (player)
        player->setActive(false);
    if (GameManager* gm = GameManager::Instance())
        gm->Game_Over();

    int r = keys::read(engine().store(), keys::playerSel);
    // The controller falls back to rider 0 for a stored number it has no rider for; throw the
    // doll of the rider that was really shown.
    if (const GameManager* gm = GameManager::Instance())
        r = gm->selectedPlayer;
    GameObject* doll = r >= 0 && r < static_cast<int>(ragDoll.size())
                           ? ragDoll[static_cast<std::size_t>(r)]
                           : nullptr;
    RigidBody* body = doll ? doll->get<RigidBody>() : nullptr;
    // The group is two levels above the doll and must be looked up before the doll is detached, as
    // the link is gone afterwards.
    GameObject* group = doll && doll->parent() ? doll->parent()->parent() : nullptr;
    if (body && group) {
        // The group is switched on and the doll then taken out of it, so the doll moves on its own
        // when the impulse comes.
        group->setActive(true);
        doll->setParent(nullptr);
        Random& random = engine().random();
        const float a = random.rangeReal(-20.0f, 20.0f);
        const float b = random.rangeReal(-20.0f, 20.0f);
        // Mostly upwards, with up to 20 to either side on x and z, so falls differ in direction.
        body->addImpulse({a, 200.0f, b});
    } else {
        // The fall itself is already handed over; only the thrown body is missing.
        engine().log().warning("No rag doll for rider " + std::to_string(r) +
                               "; the fall is shown without one");
    }

    SoundManager* sound = SoundManager::Instance();
    if (!sound)
        return;
    // Here an unknown rider type is silent, while landingCheck gives the boy's sound to any rider
    // that is not the girl.
    switch (riderTypeOf(player)) {
    case static_cast<int>(PLAYR_GENDER::boy):
        sound->Play_ManFall();
        break;
    case static_cast<int>(PLAYR_GENDER::girl):
        sound->Play_GirlFall();
        break;
    default:
        break;
    }
}

} // namespace bullride
