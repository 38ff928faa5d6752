#pragma once

#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "engine/Tweens.h"
#include "services/Services.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bullride {

class RigidBody;

// Our small headless engine: scenes by build index, objects and components, time, the
// scheduler and tweens. It knows nothing of bulls, riders or cash.
//
// One frame: input and button handlers (delivered by the caller before step), pending starts,
// every active component's update, tweens, timed steps and delayed calls, every late update,
// physics, posted main-loop work and the advertising service's queued reports, then a
// requested scene load. Waits and tweens begun in a frame count from that frame's time; a tween
// shows its start value in the frame it begins.
//
// While an advert's video covers the screen the game does not run: a frame then only hands
// over the service's reports, and its time passes unscaled, with no game time.
class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    explicit Engine(Services services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() const { return *services_.log; }
    Random& random() const { return *services_.random; }
    WallClock& clock() const { return *services_.clock; }
    AppServices& app() const { return *services_.app; }
    // The device's culture, for dates and numbers shown or stored as text.
    const Culture& culture() const;
    KeyValueStore& store() const { return *services_.store; }
    AudioSink* audio() const { return services_.audio; }
    Display* display() const { return services_.display; }
    // Null when the run ships no resources: every lookup misses.
    Resources* resources() const { return services_.resources; }
    // Null when the run has no advertising service.
    AdvertService* adverts() const { return services_.adverts; }
    const Services& services() const { return services_; }

    // Scenes.
    void registerScene(int buildIndex, SceneBuilder builder);
    bool hasScene(int buildIndex) const { return builders_.count(buildIndex) > 0; }
    // Loads at the end of the current frame (or of the next one, between frames).
    void loadScene(int buildIndex);
    // Loads a frame or so later, as a background load does.
    void loadSceneInBackground(int buildIndex);
    // Ends the current scene and loads now, running every wake-up, then every start.
    bool loadSceneImmediately(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }
    // Counts every scene load of the run; a reload of the same index counts too.
    long sceneLoadCount() const { return sceneLoads_; }
    bool loadPending() const { return pendingLoad_ >= 0; }
    // Called after each scene has loaded and started.
    std::function<void(int)> onSceneLoaded;

    // Objects.
    GameObject& create(std::string name, std::string tag = {}, GameObject* parent = nullptr);
    GameObject* findWithTag(std::string_view tag) const; // first active one
    GameObject* findByName(std::string_view name, bool activeOnly = true) const;
    std::vector<GameObject*> objects() const;
    template <class T> T* findComponent(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->destroyed() || (!includeInactive && !o->activeInHierarchy()))
                continue;
            if (auto* c = o->get<T>())
                return c;
        }
        return nullptr;
    }
    Component* findComponentByClass(std::string_view className, bool includeInactive = true) const;

    // Time. `step` takes the frame's unscaled time.
    void step(double unscaledDt);
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    double scaledTime() const { return scaledTime_; }
    long frameCount() const { return frameCount_; }
    bool inFrame() const { return inFrame_; }

    Scheduler& scheduler() { return scheduler_; }
    // The run's moments for whoever listens (EventBus.h); it outlives every scene. Listening
    // changes nothing of the game, so a front end holding the engine read-only may subscribe.
    EventBus& events() const { return events_; }
    Tweens& tweens() { return tweens_; }
    Input& input() { return input_; }
    ScreenSize& screen() { return screen_; }

    // Work for later in this frame (or the next one, between frames), after the physics. Main
    // loop only: the advertising service's reports come through its own queue instead.
    void post(std::function<void()> work) { posted_.push_back(std::move(work)); }

    // What the player was told this run: a notice that must not come back with every scene
    // marks itself here.
    bool toldThisRun(std::string_view what) const { return told_.count(what) > 0; }
    void markToldThisRun(std::string what) { told_.insert(std::move(what)); }

    // How long the frames' commits have kept failing (unscaled seconds from the first failed
    // frame to this one's end), 0 while they succeed.
    double savingFailedFor() const;

    // Application quit: every component's quit hook, then the store is committed and closed.
    void quit();

    // Lifecycle hooks for objects (used by GameObject).
    void objectActivated(GameObject& o);
    void objectDestroyed() { anyDestroyed_ = true; }
    void componentEnabled(Component& c);
    void componentAdded(Component& c);
    // The object's first component that takes frames was added.
    void objectTakesFrames(GameObject& o);

private:
    void markAwake(Component& c);
    void runStarts();
    void runUpdates(float dt);
    void runLateUpdates(float dt);
    void runPhysics(float dt);
    void endScene();
    void removeDestroyed();
    // The frame's commit, then the device's end-of-frame chores.
    void finishFrame();
    void noteSaveHealth();
    bool advertCoversScreen() const;
    void deliverAdvertReports();
    // Wakes what has not woken yet and tells it it is shown; with `shownAgain`, tells the
    // components that were awake already too (the object was shown again).
    void wake(GameObject& o, bool shownAgain);

    Services services_;
    mutable EventBus events_;
    std::map<int, SceneBuilder> builders_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // The objects with a component that takes frames, in creation order like objects_: the
    // frame's sweep looks at these alone (most of a menu's objects are pictures and texts).
    std::vector<GameObject*> framed_;
    std::uint64_t objectsCreated_ = 0;
    int activeScene_ = -1;
    long sceneLoads_ = 0;
    int pendingLoad_ = -1;
    int pendingLoadFrames_ = 0;
    bool building_ = false;
    bool inFrame_ = false;
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double unscaledTime_ = 0.0;
    double scaledTime_ = 0.0;
    long frameCount_ = 0;
    Scheduler scheduler_;
    Tweens tweens_;
    Input input_;
    ScreenSize screen_;
    std::vector<std::function<void()>> posted_;
    std::vector<Component*> live_;
    // Components woken, and shown or switched on, since starts were last looked for.
    long awaitingStart_ = 0;
    // An object was destroyed since the last sweep.
    bool anyDestroyed_ = false;
    // Every rigid body of the live objects, kept as they are added: the frame's physics step
    // need not look through every component of every object.
    std::vector<RigidBody*> bodies_;
    std::set<std::string, std::less<>> told_;
    double savingFailedSince_ = -1.0;
};

} // namespace bullride
