#pragma once

#include "services/AdvertService.h"
#include "services/ReportQueue.h"
#include "services/ServiceTimeline.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace bullride {

// How the next video shown ends. A skip or a close is the simulated player's, halfway through.
enum class VideoEnd {
    Finished,           // watched to the end: the primary source's reward event, or Finished
    FinishedTwice,      // watched to the end, and the service reports it twice
    Skipped,            // the primary source closes without its reward; the fallback: Skipped
    ClosedBeforeReward, // the same as a skip: the player closed it early
    Failed,             // it breaks at once: the primary closes; the fallback: Failed
};

struct SimulatedAdSettings {
    // A primary load, and the fallback source getting a video ready, take this long.
    double loadSeconds = 1.5;
    // A video from its start to its end: the countdown the player sees.
    double videoSeconds = 5.0;
    // Wall: the service's thread waits on real time. Stepped: time moves only with advance(),
    // for tests, scripts and fixed-frame captures.
    ServiceTimeline::Clock clock = ServiceTimeline::Clock::Wall;
};

// An advertising service with no network behind it that behaves like the real kind: it answers
// from a thread of its own after a delay, through its report queue, fails when told to or when
// the network is down, and serves its videos full screen with a countdown. Nothing leaves the
// process. Outcomes are chosen from the main loop; they hold for what is asked after.
class SimulatedAdvertService final : public AdvertService,
                                     PrimaryAdService,
                                     FallbackAdService,
                                     RewardedVideo {
public:
    enum class Source { Primary, Fallback };
    struct VideoOnScreen {
        Source source;
        double secondsLeft;
    };

    SimulatedAdvertService(SimulatedAdSettings settings, std::function<bool()> networkReachable);
    ~SimulatedAdvertService() override;

    // AdvertService.
    PrimaryAdService& primary() override { return *this; }
    FallbackAdService& fallback() override { return *this; }
    std::size_t deliverReports() override { return reports_.deliver(); }
    bool coversScreen() const override { return showing_.has_value(); }

    // Outcomes. A primary load fails with `message`, or succeeds with none.
    void setPrimaryLoadFailure(std::optional<std::string> message);
    void setFallbackSupported(bool supported) { fallbackSupported_ = supported; }
    // Unready, the fallback source never has a video; ready, it gets one a load's time after
    // it was initialised, and again after each video.
    void setFallbackReady(bool ready);
    // Only the next video shown; the ones after it end Finished again.
    void setNextVideoEnd(VideoEnd end) { nextEnd_ = end; }

    // Stepped clock: moves the service's time on; its thread has answered by the return.
    void advance(double seconds) { timeline_.advance(seconds); }
    // Wall clock in a build without threads: the main loop runs what is due each frame.
    void runDue() { timeline_.runDue(); }
    double now() const { return timeline_.now(); }
    const SimulatedAdSettings& settings() const { return settings_; }

    // The video in front of the game, if any, with the seconds to its end.
    std::optional<VideoOnScreen> videoOnScreen() const;
    // The player closes the video before its end: a skip of a fallback video, a close before
    // the reward of a primary one.
    void closeVideo();

    // Every call the game makes on the service, as one line: "primary load unit=...".
    std::function<void(const std::string&)> onCall;
    // Reports waiting for the main loop.
    std::size_t pendingReports() const { return reports_.pending(); }

private:
    // PrimaryAdService.
    void initialise(const std::string& appId) override;
    RewardedVideo& rewardedVideo() override { return *this; }
    // RewardedVideo.
    void load(const AdRequest& request, const std::string& adUnitId) override;
    bool isLoaded() const override { return primaryLoaded_; }
    void show() override;
    // FallbackAdService.
    bool isSupported() const override { return fallbackSupported_; }
    void initialise(const std::string& gameId, bool testMode) override;
    bool isReady() const override;
    std::optional<PlacementContent> placementContent(const std::string& placement) override;
    void show(const PlacementContent& content, std::function<void(ShowResult)> onEnd) override;

    struct Showing {
        std::uint64_t session;
        Source source;
        double endsAt;
        VideoEnd end;
        std::function<void(ShowResult)> onEnd; // the fallback's
        std::uint64_t endJob = 0;
    };

    static bool watchedToTheEnd(VideoEnd end);
    double secondsToEnd(VideoEnd end) const;
    void call(const std::string& line);
    // Posts `report` to the queue from the service's thread after `delay`.
    std::uint64_t later(double delay, std::function<void()> report);
    void getFallbackVideo();
    std::uint64_t startShowing(Source source, std::function<void(ShowResult)> onEnd);
    // The main-loop half of a video's end: false when that video has ended already.
    bool endShowing(std::uint64_t session);
    void endPrimary(std::uint64_t session, VideoEnd end);
    void endFallback(std::uint64_t session, ShowResult result, int times);
    bool reachable() const { return networkReachable_ && networkReachable_(); }

    SimulatedAdSettings settings_;
    std::function<bool()> networkReachable_;
    ReportQueue reports_;

    // Main-loop state: changed only by calls and by delivered reports.
    std::optional<std::string> primaryFailure_;
    bool primaryInitialised_ = false;
    bool primaryLoading_ = false;
    bool primaryLoaded_ = false;
    bool fallbackSupported_ = true;
    bool fallbackWanted_ = true;
    std::string fallbackGameId_;
    bool fallbackGetting_ = false;
    bool fallbackHasVideo_ = false;
    VideoEnd nextEnd_ = VideoEnd::Finished;
    std::optional<Showing> showing_;
    std::uint64_t sessions_ = 0;

    ServiceTimeline timeline_; // last: its thread goes first
};

} // namespace bullride
