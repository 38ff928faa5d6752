#include "common/Autoplay.h"

#include "dates/NumberText.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"

#include <algorithm>

namespace bullride {

namespace {
// The landing comes 1 to 1.5 s after the bull reaches its low pose, and the check 0.2 s after
// that. A rider who has felt a few jerks grips this long after they see the low pose: late
// enough to spare the bar, early enough to be down before the earliest check.
constexpr double kGripAfterSeenLow = 0.6;
// After seeing the snap back up, hold on a moment more so the check has surely passed.
constexpr double kHoldAfterSeenSnap = 0.15;
constexpr float kMove = 0.03f; // height change a player notices in one frame
} // namespace

std::optional<AutoplaySettings> autoplaySettings(std::string_view reactionMs,
                                                 std::string_view tapsPerSecond) {
    const std::optional<int> reaction = parseNumber<int>(reactionMs);
    const std::optional<double> taps = parseNumber<double>(tapsPerSecond);
    if (!reaction || *reaction < 0 || *reaction > 5000 || !taps || !(*taps > 0.0 && *taps <= 30.0))
        return std::nullopt;
    return AutoplaySettings{*reaction, *taps};
}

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
        // Every plan counts from the moment the sight reached the rider, not from when it
        // happened: nobody can act on what they have not seen yet.
        case Sight::Sinking:
            if (phase_ == Phase::Refilling)
                phase_ = Phase::WaitingForLow;
            break;
        case Sight::Low:
            pressAt_ = s.knownAt + kGripAfterSeenLow;
            phase_ = Phase::Anticipating;
            break;
        case Sight::SnapBack:
            // Not holding yet means the moment was missed: grab on at once all the same.
            pressHolder();
            releaseAt_ = s.knownAt + kHoldAfterSeenSnap;
            phase_ = Phase::Letting;
            break;
        }
    }
    switch (phase_) {
    case Phase::Refilling:
    case Phase::WaitingForLow:
        // Keep tapping, also while the bull goes down: the grip is still a while off.
        refill(now);
        break;
    case Phase::Anticipating:
        if (now >= pressAt_) {
            pressHolder(); // lets go of stamina first: a stamina press greys the grip
            phase_ = Phase::Holding;
        } else {
            refill(now);
        }
        break;
    case Phase::Holding:
        if (!holderDown_)
            pressHolder(); // the grip was greyed a moment: try again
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
    // The buttons it held went with their scene: there is nothing left to let go of.
    if (sceneSeen_ != engine_.sceneLoadCount())
        staminaDown_ = holderDown_ = false;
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
