/*
 * Puts rewarded videos on screen and turns one watched to the end into a single payment. On
 * waking, the component picks its identifiers and either becomes the shared instance or destroys
 * its object; start then connects the primary source and asks for a video. Show requests meet in
 * requestVideo, which records in lastVideo_ what the video pays before showing it. The sources
 * report back through the Handle methods, and payWatchedVideo or videoEndedUnpaid checks that
 * record before passing the outcome to UIManagerAdverts. The two public flags choose energy or a
 * restart, while cash travels inside the record.
 */
#include "adverts/AdsCallerManager.h"

#include "adverts/UIManagerAdverts.h"
#include "base/Log.h"
#include "dates/FloatChars.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "services/AppServices.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "widgets/UIButton.h"

namespace bullride {

namespace {
// A real number as the platform writes it by default: the shortest text that reads back the
// same ("1", "0.5", "2.25").
std::string numberText(double value) {
    char buf[64];
    // result.ptr marks the end of the written text, so the string is built from that range and
    // needs no terminator in buf.
    const auto result = toChars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}
} // namespace

AdsCallerManager::AdsCallerManager() {
    expose("RewardedAdShowMultiple", &AdsCallerManager::RewardedAdShowMultiple);
    expose("RequestRewardBasedVideo", &AdsCallerManager::RequestRewardBasedVideo);
    expose("Reward_Player", &AdsCallerManager::Reward_Player);
}

AdsCallerManager::~AdsCallerManager() {
    // A surplus copy is destroyed while the live component goes on, so only the live one may clear
    // the shared pointer.
    if (_instance == this)
        _instance = nullptr;
}

AdsCallerManager* AdsCallerManager::Instance(Engine& engine) {
    if (!_instance)
        if (auto* found = engine.findComponent<AdsCallerManager>(true)) {
            // This can run before the found component has woken, so the object is marked here as
            // well as in becomeInstanceOrLeave; otherwise the next scene load could remove it.
            _instance = found;
            found->object().setSurvivesLoads(true);
        }
    return _instance;
}

// Can be null; callers test it, except where rewardBasedVideo already shows that start found a
// service.
AdvertService* AdsCallerManager::service() const {
    return engine().adverts();
}

bool AdsCallerManager::videoOnScreen() const {
    // The service's word, not a flag of ours: a video whose end never came cannot block the
    // rest of the run.
    const AdvertService* s = service();
    return s && s->coversScreen();
}

// The saved value is 0 once a component wakes, 1 after a video watched to the end, and 2 when the
// fallback video failed or was skipped. Closing a primary video writes nothing.
void AdsCallerManager::writeRewardWatched(int value) {
    engine().store().setInt(keys::RewardWacthed, value);
}

void AdsCallerManager::awake() {
    // Every copy sets the fallback source up again before it looks for the live one.
    chooseIdentifiers();
    writeRewardWatched(0);
    becomeInstanceOrLeave();
}

void AdsCallerManager::chooseIdentifiers() {
    const PlatformKind platform = engine().app().platform();
    if (platform != PlatformKind::Android && platform != PlatformKind::Ios)
        return; // no identifiers, no fallback source
    const bool android = platform == PlatformKind::Android;
    if (test_Ad) {
        AppId = android ? androidTestAppId : iosTestAppId;
        RewardedAdID = android ? androidTestRewardedAdID : iosTestRewardedAdID;
    } else {
        AppId = android ? Android_AppId : ios_AppId;
        RewardedAdID = android ? Android_RewardedAdID : ios_RewardedAdID;
    }
    // Test mode does not change this identifier, unlike the two above: the fallback source is told
    // about it through the second argument of initialise. On Android with test_Ad set, AppId is
    // androidTestAppId but FallbackAdId is still Android_FallbackAdId.
    FallbackAdId = android ? Android_FallbackAdId : ios_FallbackAdId;
    if (AdvertService* s = service(); s && s->fallback().isSupported())
        s->fallback().initialise(FallbackAdId, test_Ad);
}

// True only when this call fills the empty slot. If Instance() has already chosen this component,
// the result is false and the object still stays, so false alone does not mean that the copy is
// leaving.
bool AdsCallerManager::becomeInstanceOrLeave() {
    if (!_instance) {
        _instance = this;
        object().setSurvivesLoads(true);
        return true;
    }
    if (_instance != this)
        object().destroy(); // a destroyed object's components never start
    return false;
}

// Leaving early keeps rewardBasedVideo null, and that null is what later load and show requests
// test to learn that there are no videos.
void AdsCallerManager::start() {
    AdvertService* s = service();
    // Whether this run has rewarded videos is decided here, once.
    if (!s || !engine().app().networkReachable())
        return;
    engine().log().info("Internet Available");
    s->primary().initialise(AppId);
    adButton = object().get<UIButton>();
    if (adButton)
        adButton->onClick.push_back([this] { RewardedAdShowMultiple(); });
    rewardBasedVideo = &s->primary().rewardedVideo();
    // The handlers are attached before the first request, so a load that reports at once is still
    // heard.
    subscribe();
    RequestRewardBasedVideo();
}

// The list must fit the array of seven in the header; handling another event means enlarging that
// array too.
void AdsCallerManager::subscribe() {
    RewardedVideo& v = *rewardBasedVideo;
    subscriptions_ = {
        v.loaded.subscribe([this] { HandleRewardBasedVideoLoaded(); }),
        v.failedToLoad.subscribe(
            [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); }),
        v.opening.subscribe([this] { HandleRewardBasedVideoOpened(); }),
        v.started.subscribe([this] { HandleRewardBasedVideoStarted(); }),
        v.rewarded.subscribe(
            [this](const AdReward& reward) { HandleRewardBasedVideoRewarded(reward); }),
        v.closed.subscribe([this] { HandleRewardBasedVideoClosed(); }),
        v.leftApplication.subscribe([this] { HandleRewardBasedVideoLeftApplication(); }),
    };
}

AdRequest AdsCallerManager::CreateAdRequest() const {
    return AdRequest::Builder()
        .addTestDevice("SIMULATOR")
        .addTestDevice("0123456789ABCDEF0123456789ABCDEF")
        .addKeyword("game")
        .setGender(AdGender::Male)
        .setBirthday({1985, 1, 1})
        .tagForChildDirectedTreatment(false)
        .addExtra("color_bg", "9B30FF")
        .build();
}

// Callable by name, so it may run before start or in a run without network; with no video object
// it does nothing.
void AdsCallerManager::RequestRewardBasedVideo() {
    if (!rewardBasedVideo)
        return;
    rewardBasedVideo->load(CreateAdRequest(), RewardedAdID);
}

void AdsCallerManager::RewardedAdShowMultiple() {
    // No cash offer is attached, so the flags as they stand when the video has been watched decide
    // the reward.
    requestVideo(std::nullopt);
}

bool AdsCallerManager::showVideoForCash(CashVideoOffer offer) {
    // payWatchedVideo calls Reward_Player for cash videos too, so a flag left set by an earlier
    // offer would pay energy or restart the level on top of the cash.
    getFreeEnergy = false;
    restartWithOutlLoseEnergy = false;
    return requestVideo(offer);
}

// True means that a show was started, not that anything was earned; payment waits for the source's
// report. Each false return leaves lastVideo_ as it was.
bool AdsCallerManager::requestVideo(std::optional<CashVideoOffer> cash) {
    // Without network at start this run has no videos at all.
    if (!rewardBasedVideo)
        return false;
    // One full-screen video at a time: a second request for the same offer would pay twice.
    if (videoOnScreen()) {
        engine().log().info("RewardedAdShowMultiple: a video is showing already");
        return false;
    }
    if (rewardBasedVideo->isLoaded()) {
        // Recorded before show, because a report arriving during that call would otherwise be
        // judged by the previous video's record.
        noteShown(cash);
        rewardBasedVideo->show();
        return true;
    }
    // service() is used untested here because start sets rewardBasedVideo only after finding a
    // service.
    FallbackAdService& fallback = service()->fallback();
    if (!fallback.isReady())
        return false;
    const std::optional<PlacementContent> content = fallback.placementContent(reward_placementId);
    if (!content)
        return false;
    noteShown(cash);
    fallback.show(*content, receiver_.bind(std::function<void(ShowResult)>(
                                [this](ShowResult result) { HandleShowResult(result); })));
    return true;
}

void AdsCallerManager::noteShown(std::optional<CashVideoOffer> cash) {
    // Replaces the whole record, so a video that ended unpaid can no longer be paid once another
    // one is shown.
    lastVideo_ = {true, cash};
}

void AdsCallerManager::HandleRewardBasedVideoLoaded() {
    engine().log().info("HandleRewardBasedVideoLoaded event received");
}

void AdsCallerManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    engine().log().info("HandleRewardBasedVideoFailedToLoad event received with message: " +
                        message);
}

void AdsCallerManager::HandleRewardBasedVideoOpened() {
    engine().log().info("HandleRewardBasedVideoOpened event received");
}

void AdsCallerManager::HandleRewardBasedVideoStarted() {
    engine().log().info("HandleRewardBasedVideoStarted event received");
}

// The reported amount and type are only logged. A report of 10 coins still pays one energy bar if
// getFreeEnergy is set, or the recorded cash offer if there is one.
void AdsCallerManager::HandleRewardBasedVideoRewarded(const AdReward& reward) {
    engine().log().info("HandleRewardBasedVideoRewarded event received for " +
                        numberText(reward.amount) + " " + reward.type);
    writeRewardWatched(1);
    payWatchedVideo();
}

void AdsCallerManager::HandleRewardBasedVideoClosed() {
    engine().log().info("HandleRewardBasedVideoClosed event received");
    videoEndedUnpaid();
}

void AdsCallerManager::HandleRewardBasedVideoLeftApplication() {
    engine().log().info("HandleRewardBasedVideoLeftApplication event received");
}

void AdsCallerManager::HandleShowResult(ShowResult result) {
    switch (result) {
    case ShowResult::Failed:
        engine().log().error("Video failed to show");
        writeRewardWatched(2);
        if (AdvertService* s = service())
            s->fallback().initialise(FallbackAdId, false);
        // Asks for a primary video as well, so that a later request may find one loaded and not
        // need the fallback.
        RequestRewardBasedVideo();
        videoEndedUnpaid();
        break;
    case ShowResult::Skipped:
        engine().log().warning("The player skipped the video - DO NOT REWARD!");
        writeRewardWatched(2);
        videoEndedUnpaid();
        break;
    case ShowResult::Finished:
        writeRewardWatched(1);
        payWatchedVideo();
        break;
    }
}

void AdsCallerManager::payWatchedVideo() {
    // A second report of the same video (or of a video the game never asked for) pays nothing.
    if (!lastVideo_.unpaid) {
        engine().log().info("Reward_Player: this video has been paid already");
        return;
    }
    // Cleared before paying, so a second report that arrives while the payment runs finds nothing
    // left to pay.
    lastVideo_.unpaid = false;
    Reward_Player();
    if (!lastVideo_.cash)
        return;
    if (UIManagerAdverts* offers = UIManagerAdverts::Instance())
        offers->payCashVideo(*lastVideo_.cash);
}

// Also reached when a paid video closes, where the cleared mark makes it return. It leaves the
// mark set for an unpaid video, so a reward reported after the close is still paid.
void AdsCallerManager::videoEndedUnpaid() {
    if (!lastVideo_.unpaid)
        return;
    // The offer screen is as it was before the video, so the player can ask again or leave.
    if (UIManagerAdverts* offers = UIManagerAdverts::Instance())
        offers->videoNotWatched();
}

// Pays by the flags alone and keeps no record; the rule of one payment per video is kept by
// payWatchedVideo.
void AdsCallerManager::Reward_Player() {
    UIManagerAdverts* offers = UIManagerAdverts::Instance();
    if (!offers) {
        engine().log().warning("Reward_Player: no UIManager in this scene; nothing paid");
        return;
    }
    // The flags can both be set, since paying does not clear them; the energy bar then wins and
    // the restart is not run.
    if (getFreeEnergy) {
        offers->Give_FreeEnergy();
        return;
    }
    if (restartWithOutlLoseEnergy)
        offers->RestartWithOutLoasingEnergy();
}

} // namespace bullride
