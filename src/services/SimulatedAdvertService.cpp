/*
 * Plays the part of a primary and a fallback video source. Calls from the game change main-loop
 * state and set delayed reports through later(); these take effect only when deliverReports() runs
 * them. Both sources share showing_, so one video is on screen at a time, and its session number
 * lets a late report find that its video has gone. The primary source needs initialise, load and
 * show in turn, while the fallback fetches its own videos once it has a game id.
 */
#include "services/SimulatedAdvertService.h"

#include <algorithm>
#include <utility>

namespace bullride {

namespace {
std::string quote(const std::string& text) {
    return "\"" + text + "\"";
}

// What the primary source pays for a video watched to the end.
const AdReward kReward{1.0, "reward"};
} // namespace

SimulatedAdvertService::SimulatedAdvertService(SimulatedAdSettings settings,
                                               std::function<bool()> networkReachable)
    : settings_(settings), networkReachable_(std::move(networkReachable)),
      timeline_(settings.clock) {}

SimulatedAdvertService::~SimulatedAdvertService() = default;

void SimulatedAdvertService::call(const std::string& line) {
    if (onCall)
        onCall(line);
}

// The returned id can cancel the report only until the timeline runs the job. After that the
// report is in the queue and will be delivered, which is why the reports about a video check its
// session.
std::uint64_t SimulatedAdvertService::later(double delay, std::function<void()> report) {
    // The service's thread only hands the report over; what it does runs on the main loop.
    return timeline_.schedule(
        delay, [this, report = std::move(report)]() mutable { reports_.post(std::move(report)); });
}

void SimulatedAdvertService::setPrimaryLoadFailure(std::optional<std::string> message) {
    primaryFailure_ = std::move(message);
}

void SimulatedAdvertService::setFallbackReady(bool ready) {
    fallbackWanted_ = ready;
    // Dropping the video is enough even while another is being fetched, because that fetch tests
    // fallbackWanted_ again when it ends.
    if (!ready)
        fallbackHasVideo_ = false;
    else
        getFallbackVideo();
}

std::optional<SimulatedAdvertService::VideoOnScreen> SimulatedAdvertService::videoOnScreen() const {
    if (!showing_)
        return std::nullopt;
    // The end report may still wait for the main loop after endsAt has passed, so the remainder is
    // kept from going below 0.
    return VideoOnScreen{showing_->source, std::max(0.0, showing_->endsAt - timeline_.now())};
}

// --- primary source ---

void SimulatedAdvertService::initialise(const std::string& appId) {
    call("primary initialise appId=" + quote(appId));
    primaryInitialised_ = true;
}

void SimulatedAdvertService::load(const AdRequest& request, const std::string& adUnitId) {
    call("primary load unit=" + quote(adUnitId) + " " + describe(request));
    // Like the real kind: a load while one is on its way is ignored.
    if (primaryLoading_)
        return;
    // Settled now, so a change made while the load is under way does not touch it. A missing
    // initialise, an empty unit or a lost network replaces the chosen message, in that order.
    std::optional<std::string> failure = primaryFailure_;
    if (!primaryInitialised_)
        failure = "Not initialised";
    else if (adUnitId.empty())
        failure = "No ad unit identifier";
    else if (!reachable())
        failure = "Network error";
    primaryLoading_ = true;
    later(settings_.loadSeconds, [this, failure] {
        // The flags are set before the events are raised, so a handler can load again after a
        // failure or show the video at once after a success. A failed load leaves an already
        // loaded video in place.
        primaryLoading_ = false;
        if (failure) {
            failedToLoad.raise(*failure);
            return;
        }
        primaryLoaded_ = true;
        loaded.raise();
    });
}

void SimulatedAdvertService::show() {
    call("primary show");
    if (!primaryLoaded_ || showing_)
        return;
    primaryLoaded_ = false; // used up
    const std::uint64_t session = startShowing(Source::Primary, nullptr);
    const VideoEnd end = showing_->end;
    // Even with no delay, these events come from a later delivery and never from inside show().
    // Scheduled before the end job, they also come first when a Failed video ends at once:
    // opening, then closed, with no started.
    later(0.0, [this, session, end] {
        if (!showing_ || showing_->session != session)
            return;
        opening.raise();
        if (end != VideoEnd::Failed)
            started.raise();
    });
    showing_->endJob = later(secondsToEnd(end), [this, session, end] { endPrimary(session, end); });
}

void SimulatedAdvertService::endPrimary(std::uint64_t session, VideoEnd end) {
    // The end job and closeVideo() can both have a report queued for one video. The first to
    // arrive ends it and the other stops here.
    if (!showing_ || showing_->session != session)
        return;
    // The reward comes before closed. FinishedTwice raises it twice but closes once.
    if (watchedToTheEnd(end))
        rewarded.raise(kReward);
    if (end == VideoEnd::FinishedTwice)
        rewarded.raise(kReward);
    // showing_ is emptied before closed is raised, so its handler can already show another video.
    if (endShowing(session))
        closed.raise();
}

// --- fallback source ---

void SimulatedAdvertService::initialise(const std::string& gameId, bool testMode) {
    call("fallback initialise gameId=" + quote(gameId) +
         " testMode=" + (testMode ? "true" : "false"));
    fallbackGameId_ = gameId;
    getFallbackVideo();
}

void SimulatedAdvertService::getFallbackVideo() {
    // At most one fetch runs and one video is held. It is called whenever one of these conditions
    // may have changed, and does nothing until all allow it.
    if (fallbackGetting_ || fallbackHasVideo_ || fallbackGameId_.empty() || !fallbackWanted_)
        return;
    fallbackGetting_ = true;
    later(settings_.loadSeconds, [this] {
        fallbackGetting_ = false;
        // Told since to have none, or the network went: no video this time.
        fallbackHasVideo_ = fallbackWanted_ && reachable();
    });
}

bool SimulatedAdvertService::isReady() const {
    return isSupported() && fallbackHasVideo_ && reachable();
}

std::optional<PlacementContent>
SimulatedAdvertService::placementContent(const std::string& placement) {
    if (!isReady() || placement.empty())
        return std::nullopt;
    return PlacementContent{placement};
}

void SimulatedAdvertService::show(const PlacementContent& content,
                                  std::function<void(ShowResult)> onEnd) {
    call("fallback show placement=" + quote(content.placement));
    // Only a held video matters here; support and network are tested in isReady(). An ignored show
    // never calls onEnd.
    if (showing_ || !fallbackHasVideo_)
        return;
    fallbackHasVideo_ = false; // the next one comes a load's time after this one ends
    const std::uint64_t session = startShowing(Source::Fallback, std::move(onEnd));
    const VideoEnd end = showing_->end;
    const ShowResult result = end == VideoEnd::Failed ? ShowResult::Failed
                              : watchedToTheEnd(end)  ? ShowResult::Finished
                                                      : ShowResult::Skipped;
    const int times = end == VideoEnd::FinishedTwice ? 2 : 1;
    showing_->endJob = later(
        secondsToEnd(end), [this, session, result, times] { endFallback(session, result, times); });
}

void SimulatedAdvertService::endFallback(std::uint64_t session, ShowResult result, int times) {
    if (!showing_ || showing_->session != session)
        return;
    // Taken out first, because endShowing() destroys the Showing that holds it. By the time it is
    // called the screen is free and the next fetch has been asked for.
    std::function<void(ShowResult)> onEnd = std::move(showing_->onEnd);
    endShowing(session);
    getFallbackVideo();
    for (int i = 0; i < times; ++i)
        if (onEnd)
            onEnd(result);
}

// --- the video on screen ---

bool SimulatedAdvertService::watchedToTheEnd(VideoEnd end) {
    return end == VideoEnd::Finished || end == VideoEnd::FinishedTwice;
}

// With videoSeconds at 5.0, a finished video lasts 5.0 seconds, a skipped or closed one 2.5 and a
// failed one 0.
double SimulatedAdvertService::secondsToEnd(VideoEnd end) const {
    if (end == VideoEnd::Failed)
        return 0.0;
    // The simulated player gives up halfway.
    return watchedToTheEnd(end) ? settings_.videoSeconds : settings_.videoSeconds / 2;
}

std::uint64_t SimulatedAdvertService::startShowing(Source source,
                                                   std::function<void(ShowResult)> onEnd) {
    // Takes the chosen ending and puts Finished back, so the choice serves one video.
    const VideoEnd end = std::exchange(nextEnd_, VideoEnd::Finished);
    // Session numbers only grow, so an old report cannot match a newer video. endJob stays 0 until
    // the caller stores the id of the end it schedules.
    showing_ =
        Showing{++sessions_, source, timeline_.now() + secondsToEnd(end), end, std::move(onEnd)};
    return showing_->session;
}

bool SimulatedAdvertService::endShowing(std::uint64_t session) {
    if (!showing_ || showing_->session != session)
        return false;
    showing_.reset();
    return true;
}

void SimulatedAdvertService::closeVideo() {
    if (!showing_)
        return;
    // This may come too late, with the end already queued. That earlier report is then delivered
    // first, so a finished video still pays its reward.
    timeline_.cancel(showing_->endJob);
    const std::uint64_t session = showing_->session;
    // Posted rather than run here, so the video stays on screen until the next delivery.
    if (showing_->source == Source::Primary)
        reports_.post([this, session] { endPrimary(session, VideoEnd::ClosedBeforeReward); });
    else
        reports_.post([this, session] { endFallback(session, ShowResult::Skipped, 1); });
}

} // namespace bullride
