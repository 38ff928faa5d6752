#include "headless/Autoplay.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"

#include <algorithm>

namespace bullride {

namespace {
// The landing comes 1 to 1.5 s after the bull reaches its low pose, and the check 0.2 s after
// that; a rider who has felt a few jerks grips a little before the earliest landing.
constexpr double kGripAfterLow = 0.8;
// Let go only once the bull has been back up long enough for the check to have passed.
constexpr double kHoldAfterSnap = 0.3;
constexpr float kMove = 0.03f; // height change a player notices in one frame
} // namespace

AutoplayBot::AutoplayBot(Engine& engine, int reactionMs, double tapsPerSecond, std::uint64_t seed)
    : engine_(engine), reactionMs_(std::max(0, reactionMs)),
      tapsPerSecond_(std::clamp(tapsPerSecond, 0.1, 30.0)), random_(seed) {}

AutoplayBot::~AutoplayBot() = default;

double AutoplayBot::reactionDelay() {
    // A person is never exactly as quick twice.
    return reactionMs_ / 1000.0 * random_.rangeReal(0.8f, 1.2f);
}

bool AutoplayBot::findControls() {
    if (sceneSeen_ == engine_.sceneLoadCount())
        return holder_ && bull_;
    sceneSeen_ = engine_.sceneLoadCount();
    bull_ = engine_.findByName("Bull", true);
    GameObject* h = engine_.findByName("HolderButton", false);
    GameObject* s = engine_.findByName("StaminaButton", false);
    GameObject* b = engine_.findByName("HealthBar", false);
    holder_ = h ? h->get<UIButton>() : nullptr;
    stamina_ = s ? s->get<UIButton>() : nullptr;
    bar_ = b ? b->get<UIImage>() : nullptr;
    seen_.clear();
    phase_ = Phase::Refilling;
    staminaDown_ = holderDown_ = false;
    sinking_ = low_ = false;
    if (bull_)
        restY_ = lastY_ = bull_->transform().worldPosition().y;
    nextTapAt_ = time_;
    return holder_ && bull_;
}

void AutoplayBot::watchTheBull(double now) {
    const float y = bull_->transform().worldPosition().y;
    auto see = [&](Sight s) { seen_.push_back({s, now, now + reactionDelay()}); };
    if (!sinking_ && y < restY_ - kMove) {
        sinking_ = true;
        low_ = false;
        see(Sight::Sinking);
    } else if (sinking_ && !low_ && y >= lastY_ - 1e-4f) {
        low_ = true; // stopped going down
        see(Sight::Low);
    } else if (sinking_ && low_ && y > lastY_ + kMove) {
        sinking_ = false;
        see(Sight::SnapBack);
    }
    if (!sinking_ && y > restY_)
        restY_ = y;
    lastY_ = y;
}

void AutoplayBot::act(double now) {
    while (!seen_.empty() && seen_.front().knownAt <= now) {
        Seen s = seen_.front();
        seen_.pop_front();
        switch (s.sight) {
        case Sight::Sinking:
            phase_ = Phase::WaitingForLow;
            break;
        case Sight::Low:
            pressAt_ = std::max(now, s.happenedAt + kGripAfterLow);
            phase_ = Phase::Anticipating;
            break;
        case Sight::SnapBack:
            // Missed the moment: grab on at once, then hold through the check.
            pressHolder();
            releaseAt_ = std::max(now, s.happenedAt + kHoldAfterSnap);
            phase_ = Phase::Letting;
            break;
        }
    }
    switch (phase_) {
    case Phase::Refilling:
        refill(now);
        break;
    case Phase::WaitingForLow:
        if (staminaDown_) {
            stamina_->release();
            staminaDown_ = false;
        }
        break;
    case Phase::Anticipating:
        if (staminaDown_) {
            stamina_->release();
            staminaDown_ = false;
        } else if (now >= pressAt_) {
            pressHolder();
            phase_ = Phase::Holding;
        }
        break;
    case Phase::Holding:
        break;
    case Phase::Letting:
        if (now >= releaseAt_) {
            releaseHolder();
            phase_ = Phase::Refilling;
            nextTapAt_ = now + reactionDelay();
        }
        break;
    }
}

void AutoplayBot::refill(double now) {
    if (!stamina_ || !bar_)
        return;
    if (staminaDown_) {
        stamina_->release(); // a tap: down one frame, up the next
        staminaDown_ = false;
        return;
    }
    if (now < nextTapAt_ || bar_->fillAmount() >= 0.98f)
        return;
    staminaDown_ = stamina_->press();
    nextTapAt_ = now + (1.0 / tapsPerSecond_) * random_.rangeReal(0.9f, 1.1f);
}

void AutoplayBot::pressHolder() {
    if (staminaDown_) {
        stamina_->release();
        staminaDown_ = false;
    }
    if (!holderDown_)
        holderDown_ = holder_->press();
}

void AutoplayBot::releaseHolder() {
    if (holderDown_)
        holder_->release();
    holderDown_ = false;
}

void AutoplayBot::releaseAll() {
    if (staminaDown_ && stamina_)
        stamina_->release();
    if (holderDown_ && holder_)
        holder_->release();
    staminaDown_ = holderDown_ = false;
}

void AutoplayBot::beforeFrame(double dt) {
    time_ += dt;
    if (!findControls())
        return;
    watchTheBull(time_);
    act(time_);
}

} // namespace bullride
