#pragma once

#include "base/Event.h"
#include "engine/Component.h"
#include "services/AdvertService.h"
#include "services/ReportReceiver.h"

#include <array>
#include <optional>
#include <string>

namespace bullride {

class Engine;
class UIButton;

// What a cash offer pays for a video watched to the end, through the UIManager of the scene
// that is current when the video ends.
struct CashVideoOffer {
    enum class Pays {
        CashOnly,     // the watch-video offer: Reward_On_Video
        CashAndScore, // the get-cash offer: Update_Cash_OnVadio
    };
    Pays pays = Pays::CashOnly;
    int amount = 0;
};

// The advert component: it drives the advertising service for the game. One lives for the whole
// run and survives scene loads; a copy in a scene loaded later wakes, sets the fallback source up
// again and removes itself. It loads one primary video ahead of time, shows a rewarded video
// from the primary source or else the fallback one, logs every event of the primary video and
// pays the reward that its two flags select when a video has been watched to the end.
class AdsCallerManager : public Component {
    BULLRIDE_COMPONENT(AdsCallerManager)
public:
    AdsCallerManager();
    ~AdsCallerManager() override;

    // --- reward flags: set by the offer that starts a video, never cleared ---
    bool getFreeEnergy = false;             // pay one energy bar (tested first)
    bool restartWithOutlLoseEnergy = false; // else restart the level without charging

    // --- settings ---
    // The service's published test identifiers instead of the platform's, and the fallback
    // source in test mode.
    bool test_Ad = true;
    std::string reward_placementId = "rewardedVideo";
    // The game's identifiers, per platform.
    std::string Android_AppId, Android_RewardedAdID, Android_FallbackAdId;
    std::string ios_AppId, ios_RewardedAdID, ios_FallbackAdId;
    // The primary source's published test identifiers, per platform.
    std::string androidTestAppId = "sim-pub-0000000000000000~1000000001";
    std::string androidTestRewardedAdID = "sim-pub-0000000000000000/2000000001";
    std::string iosTestAppId = "sim-pub-0000000000000000~1000000002";
    std::string iosTestRewardedAdID = "sim-pub-0000000000000000/2000000002";

    // --- run-time state ---
    UIButton* adButton = nullptr;              // the button on this component's object, if any
    RewardedVideo* rewardBasedVideo = nullptr; // none when the run started without network
    std::string AppId, RewardedAdID, FallbackAdId;

    // The live advert component; if none is set, the first one found among the loaded scenes
    // becomes it. Null when no scene holds one.
    static AdsCallerManager* Instance(Engine& engine);
    static AdsCallerManager* instance() { return _instance; }

    void awake() override;
    void start() override;

    // The request: a video from the primary source when it has one loaded, else from the
    // fallback source when it is ready, else nothing.
    void RewardedAdShowMultiple();
    // A cash offer's request: the flags choose nothing, and `offer` is paid instead once the
    // video has been watched to the end. False when no video could be shown.
    bool showVideoForCash(CashVideoOffer offer);
    void RequestRewardBasedVideo();
    void Reward_Player();

    // The primary video's events.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
    // The fallback video's end.
    void HandleShowResult(ShowResult result);

    // A video is on screen: shown, and its end not handed over yet.
    bool videoOnScreen() const;

private:
    // The one video shown last and what it pays; a reward pays it once.
    struct ShownVideo {
        bool unpaid = false;
        std::optional<CashVideoOffer> cash;
    };

    AdRequest CreateAdRequest() const;
    void chooseIdentifiers();
    bool becomeInstanceOrLeave();
    void subscribe();
    bool requestVideo(std::optional<CashVideoOffer> cash);
    void noteShown(std::optional<CashVideoOffer> cash);
    // A video was watched to the end: pays what it was shown for, once.
    void payWatchedVideo();
    void videoEndedUnpaid();
    void writeRewardWatched(int value);
    AdvertService* service() const;

    static inline AdsCallerManager* _instance = nullptr;

    ShownVideo lastVideo_;
    std::array<Subscription, 7> subscriptions_;
    ReportReceiver receiver_; // the fallback's end-of-video callbacks die with the component
};

} // namespace bullride
