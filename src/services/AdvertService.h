#pragma once

#include "base/Event.h"
#include "services/AdRequest.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace bullride {

// The advertising service the game shows rewarded videos through: a primary source that loads
// one video ahead of time, and a fallback source that shows videos from named placements.
//
// Services of this kind do their work on threads of their own and answer late. Whatever they
// have to say to the game (an event, the end of a video) they queue; the engine hands it over
// on the main loop once a frame through deliverReports(), so every event and callback below runs
// on the main loop. The calls themselves are made from the main loop.
//
// A real service plugs in by implementing AdvertService (its two sources, its queue, and
// whether its video covers the screen) and being handed to the engine among the run's services.

// What the primary source pays for a watched video.
struct AdReward {
    double amount = 0.0;
    std::string type;
};

// The primary source's one rewarded-video object, shared by the whole application.
class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    // Starts loading one video; the outcome comes as `loaded` or `failedToLoad`.
    virtual void load(const AdRequest& request, const std::string& adUnitId) = 0;
    // A loaded video can be shown now. A shown video is used up.
    virtual bool isLoaded() const = 0;
    // Shows the loaded video; what follows comes as events.
    virtual void show() = 0;

    Event<> loaded;
    Event<std::string> failedToLoad; // the service's message
    Event<> opening;
    Event<> started;
    Event<AdReward> rewarded; // the player has earned the reward
    Event<> closed;
    Event<> leftApplication;
};

class PrimaryAdService {
public:
    virtual ~PrimaryAdService() = default;
    virtual void initialise(const std::string& appId) = 0;
    virtual RewardedVideo& rewardedVideo() = 0;
};

// How a fallback video ended; the values are the service's own.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// A placement's showable content, as the fallback source hands it out.
struct PlacementContent {
    std::string placement;
};

class FallbackAdService {
public:
    virtual ~FallbackAdService() = default;
    // The fallback source can run on this device.
    virtual bool isSupported() const = 0;
    // May be called again later; the latest call holds.
    virtual void initialise(const std::string& gameId, bool testMode) = 0;
    // The default placement has a video ready.
    virtual bool isReady() const = 0;
    // The content of a placement, or none when it has nothing to show.
    virtual std::optional<PlacementContent> placementContent(const std::string& placement) = 0;
    // Shows the content; `onEnd` is called once, with how the video ended.
    virtual void show(const PlacementContent& content, std::function<void(ShowResult)> onEnd) = 0;
};

class AdvertService {
public:
    virtual ~AdvertService() = default;
    virtual PrimaryAdService& primary() = 0;
    virtual FallbackAdService& fallback() = 0;
    // Main loop, once a frame: runs every report queued since the last call. Returns how many.
    virtual std::size_t deliverReports() = 0;
    // A video is on screen, in front of the game: the game does not run behind it.
    virtual bool coversScreen() const = 0;
};

} // namespace bullride
