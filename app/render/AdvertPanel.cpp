/*
 * Builds the advert's widgets once, hidden, and then lets update copy the service's state into
 * them. Control runs the other way through the close button and back, which only ask the service
 * to close the video; the panel disappears when a later update finds no video on screen. The
 * widget pointers lead into the panel's own engine, and shown_ remembers what the last update saw.
 */
#include "render/AdvertPanel.h"

#include "engine/GameObject.h"
#include "scenes/SceneKit.h"
#include "services/SimulatedAdvertService.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

#include <cmath>
#include <string>

namespace bullride::render {

namespace {
// Anchors are fractions of the parent with y growing upwards, so a negative y offset from a top
// anchor goes down.
const glm::vec2 kCentre{0.5f, 0.5f};
const glm::vec2 kTopLeft{0.0f, 1.0f};
const glm::vec2 kTopRight{1.0f, 1.0f};
const glm::vec2 kTop{0.5f, 1.0f};
const Colour kBlack{0.02f, 0.02f, 0.03f, 1};
const Colour kBadge{1.0f, 0.82f, 0.10f, 1};
const Colour kWhite{1, 1, 1, 1};
const Colour kDim{0.75f, 0.75f, 0.80f, 1};

Services panelServices(Log& log) {
    Services s;
    s.log = &log;
    return s;
}

// A slow walk round the colour wheel, so the picture is plainly playing.
Colour playingColour(double seconds) {
    // Each channel swings between 0.10 and 0.60 and repeats after about 10.5 seconds. The phases
    // lie roughly a third of a turn apart, so the channels peak in turn; at 0 seconds the colour
    // is about (0.35, 0.57, 0.13).
    const double t = seconds * 0.6;
    const auto wave = [t](double phase) {
        return static_cast<float>(0.35 + 0.25 * std::sin(t + phase));
    };
    return {wave(0.0), wave(2.1), wave(4.2), 1.0f};
}
} // namespace

AdvertPanel::AdvertPanel(SimulatedAdvertService& ads, Log& log)
    : ads_(ads), ui_(panelServices(log)), input_(ui_) {
    GameObject& canvas = kit::canvas(ui_);
    GameObject& p = kit::panel(ui_, canvas, "AdvertPanel", kCentre, {0, 0},
                               {kit::kLayoutWidth, kit::kLayoutHeight}, kBlack);
    root_ = &p;

    GameObject& badge = kit::panel(ui_, p, "AdvertBadge", kTopLeft, {72, -44}, {116, 46}, kBadge);
    kit::text(ui_, badge, "AdvertBadgeText", "Advert", kCentre, {0, 0}, {110, 44}, 28,
              {0.05f, 0.05f, 0.05f, 1});
    countdown_ = &kit::text(ui_, p, "AdvertCountdown", "", kTop, {10, -44}, {240, 44}, 28, kWhite);
    GameObject& close = kit::button(ui_, p, "AdvertClose", "X", kTopRight, {-48, -44}, {64, 64},
                                    {0.30f, 0.30f, 0.34f, 1}, 32);
    // The handler keeps this, so the panel must stay at the address where it was built.
    close.get<UIButton>()->onClick.push_back([this] { back(); });

    GameObject& picture =
        kit::panel(ui_, p, "AdvertPicture", kCentre, {0, 40}, {500, 600}, playingColour(0));
    picture_ = picture.get<UIImage>();
    kit::text(ui_, picture, "AdvertTitle", "Sponsored video", kCentre, {0, 60}, {460, 70}, 46,
              kWhite);
    kit::text(ui_, picture, "AdvertNote",
              "A simulated advert:\nno real one is shown, nothing is sent.", kCentre, {0, -30},
              {460, 90}, 24, kDim);
    source_ = &kit::text(ui_, picture, "AdvertSource", "", kCentre, {0, -250}, {460, 40}, 22, kDim);

    GameObject& track = kit::panel(ui_, p, "AdvertProgressTrack", kCentre, {0, -300}, {460, 14},
                                   {0.20f, 0.20f, 0.24f, 1});
    GameObject& fill = kit::panel(ui_, track, "AdvertProgress", kCentre, {0, 0}, {460, 14}, kBadge);
    progress_ = fill.get<UIImage>();
    progress_->filled = true;
    kit::text(ui_, p, "AdvertHint", "Watch to the end for your reward.\nClosing it now gives none.",
              kCentre, {0, -370}, {480, 80}, 24, kDim);
    // Must agree with shown_, which starts false: update touches the root only on a change, so a
    // panel left active here would stay up with no video.
    p.setActive(false);
}

void AdvertPanel::update() {
    const auto video = ads_.videoOnScreen();
    if (shown_ != video.has_value()) {
        shown_ = video.has_value();
        root_->setActive(shown_);
        // A finger may still be down when the video goes; dropping it here keeps a stale press out
        // of the next advert.
        if (!shown_)
            input_.releaseAll();
    }
    if (!video)
        return;
    const double length = ads_.settings().videoSeconds;
    const double left = video->secondsLeft;
    // Rounds up, so 2.3 seconds left reads as 3. The tiny subtraction keeps a rounding error just
    // above 3 from showing as 4, and at 0 the text turns to the earned reward.
    const int whole = static_cast<int>(std::ceil(left - 1e-9));
    countdown_->text = whole > 0 ? "Reward in " + std::to_string(whole) + " s" : "Reward earned";
    // With 7.5 of 30 seconds left the bar stands at 0.75; a length of 0 counts as full and avoids
    // the division.
    progress_->setFillAmount(length > 0 ? static_cast<float>(1.0 - left / length) : 1.0f);
    picture_->colour = playingColour(length - left);
    source_->text = video->source == SimulatedAdvertService::Source::Primary ? "primary source"
                                                                             : "fallback source";
}

void AdvertPanel::back() {
    if (shown_)
        ads_.closeVideo();
}

} // namespace bullride::render
