#include "engine/Engine.h"

#include "dates/DateText.h"

#include "base/Log.h"
#include "engine/Component.h"
#include "engine/RigidBody.h"
#include "services/AdvertService.h"
#include "services/AppServices.h"
#include "services/KeyValueStore.h"

#include <algorithm>

namespace bullride {

Engine::Engine(Services services) : services_(services) {}

Engine::~Engine() {
    // Components may reach for each other while they go; clear hooks first.
    onSceneLoaded = nullptr;
    scheduler_.clear();
    tweens_.clear();
    bodies_.clear();
    framed_.clear();
    objects_.clear();
}

void Engine::registerScene(int buildIndex, SceneBuilder builder) {
    builders_[buildIndex] = std::move(builder);
}

void Engine::loadScene(int buildIndex) {
    if (!hasScene(buildIndex)) {
        log().error("Cannot load scene " + std::to_string(buildIndex) +
                    ": no scene has that build index");
        return;
    }
    pendingLoad_ = buildIndex;
    pendingLoadFrames_ = 0;
}

void Engine::loadSceneInBackground(int buildIndex) {
    if (!hasScene(buildIndex)) {
        log().error("Cannot load scene " + std::to_string(buildIndex) +
                    ": no scene has that build index");
        return;
    }
    pendingLoad_ = buildIndex;
    pendingLoadFrames_ = 1;
}

bool Engine::loadSceneImmediately(int buildIndex) {
    // Inside a frame the objects being stepped must live to its end: load when it ends.
    if (inFrame_) {
        loadScene(buildIndex);
        return hasScene(buildIndex);
    }
    auto it = builders_.find(buildIndex);
    if (it == builders_.end()) {
        log().error("Cannot load scene " + std::to_string(buildIndex) +
                    ": no scene has that build index");
        return false;
    }
    pendingLoad_ = -1;
    endScene();
    activeScene_ = buildIndex;
    ++sceneLoads_;
    const std::size_t firstNew = objects_.size();
    building_ = true;
    it->second(*this);
    building_ = false;
    // Every wake-up of the new scene before any start.
    for (std::size_t i = firstNew; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (o.activeInHierarchy())
            wake(o, false);
    }
    runStarts();
    if (onSceneLoaded)
        onSceneLoaded(buildIndex);
    return true;
}

void Engine::endScene() {
    for (auto& o : objects_) {
        if (o->survivesLoads())
            continue;
        // A child of a surviving root goes along with it.
        const GameObject* root = o.get();
        while (root->parent())
            root = root->parent();
        if (!root->survivesLoads()) {
            o->destroyed_ = true;
            anyDestroyed_ = true;
        }
    }
    removeDestroyed();
}

void Engine::removeDestroyed() {
    if (!anyDestroyed_)
        return;
    anyDestroyed_ = false;
    std::erase_if(bodies_, [](const RigidBody* b) { return b->object().destroyed(); });
    std::erase_if(framed_, [](const GameObject* o) { return o->destroyed(); });
    for (auto& o : objects_) {
        if (!o->destroyed())
            continue;
        scheduler_.cancelObject(*o);
        tweens_.cancelObject(*o);
        if (o->parent_ && !o->parent_->destroyed())
            std::erase(o->parent_->children_, o.get());
    }
    // Destroy in reverse creation order so children go before the objects they point to.
    std::vector<std::unique_ptr<GameObject>> doomed;
    std::vector<std::unique_ptr<GameObject>> kept;
    for (auto& o : objects_)
        (o->destroyed() ? doomed : kept).push_back(std::move(o));
    objects_ = std::move(kept);
    while (!doomed.empty())
        doomed.pop_back();
}

GameObject& Engine::create(std::string name, std::string tag, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), std::move(tag)));
    GameObject& o = *objects_.back();
    o.serial_ = ++objectsCreated_;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return o;
}

void Engine::wake(GameObject& o, bool shownAgain) {
    // Index loop: a wake-up may add components.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        const bool first = !c.awoken_;
        if (first) {
            markAwake(c);
            c.awake();
        } else if (!c.started_) {
            ++awaitingStart_; // woken before, hidden before its start
        }
        // Once per showing: a scene's wake-up pass skips what an earlier wake-up already showed.
        if ((first || shownAgain) && o.activeInHierarchy() && c.enabled())
            c.shown();
    }
}

void Engine::componentEnabled(Component& c) {
    if (c.awoken_ && !c.started_)
        ++awaitingStart_;
}

void Engine::objectActivated(GameObject& o) {
    if (!building_)
        wake(o, true);
}

void Engine::componentAdded(Component& c) {
    for (const std::string& name : c.refusedOperations())
        log().error(std::string(c.className()) + " exposes \"" + name +
                    "\" twice; the first operation stays");
    if (auto* body = dynamic_cast<RigidBody*>(&c))
        bodies_.push_back(body);
    if (!building_ && c.object().activeInHierarchy() && !c.awoken_) {
        markAwake(c);
        c.awake();
        if (c.enabled())
            c.shown();
    }
}

void Engine::objectTakesFrames(GameObject& o) {
    // Nearly always the newest object; one given such a component later goes to its place.
    auto at = std::upper_bound(
        framed_.begin(), framed_.end(), o.serial_,
        [](std::uint64_t serial, const GameObject* framed) { return serial < framed->serial_; });
    framed_.insert(at, &o);
}

void Engine::markAwake(Component& c) {
    c.awoken_ = true;
    // Nothing to start: it is started as it wakes.
    if (!c.takesStart_)
        c.started_ = true;
    else
        ++awaitingStart_;
}

void Engine::runStarts() {
    // Most frames nothing has woken since the last pass: nothing waits to start.
    if (awaitingStart_ == 0)
        return;
    for (bool again = true; again;) {
        again = false;
        // Whatever is hidden or switched off since it woke waits for its showing or switching
        // on, which look for starts again.
        awaitingStart_ = 0;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            if (o.destroyed() || !o.activeInHierarchy())
                continue;
            for (std::size_t k = 0; k < o.components_.size(); ++k) {
                Component& c = *o.components_[k];
                if (!c.awoken_ || c.started_ || !c.enabled_)
                    continue;
                c.started_ = true;
                c.start();
                again = true;
            }
        }
    }
}

void Engine::runUpdates(float dt) {
    // Gathered first: an update may add objects; the buffer is kept to spare a frame's allocation.
    live_.clear();
    for (const GameObject* o : framed_) {
        if (!o->activeInHierarchy())
            continue;
        for (const auto& c : o->components_)
            if (c->takesFrames_ && c->started_ && c->enabled_)
                live_.push_back(c.get());
    }
    for (Component* c : live_) {
        // An earlier update may have hidden this object or ended the scene's objects.
        if (c->object().destroyed() || !c->object().activeInHierarchy() || !c->enabled_)
            continue;
        c->update(dt);
    }
}

void Engine::runLateUpdates(float dt) {
    // The components that took this frame's update, still live.
    for (Component* c : live_) {
        if (c->object().destroyed() || !c->object().activeInHierarchy() || !c->enabled_)
            continue;
        c->lateUpdate(dt);
    }
}

void Engine::runPhysics(float dt) {
    if (dt <= 0.0f)
        return;
    for (RigidBody* body : bodies_) {
        const GameObject& o = body->object();
        if (!o.destroyed() && o.activeInHierarchy())
            body->simulate(dt);
    }
}

const Culture& Engine::culture() const {
    return services_.culture ? *services_.culture : Culture::enUS();
}

bool Engine::advertCoversScreen() const {
    return services_.adverts && services_.adverts->coversScreen();
}

void Engine::deliverAdvertReports() {
    if (services_.adverts)
        services_.adverts->deliverReports();
}

void Engine::finishFrame() {
    if (services_.store) {
        services_.store->commitFrame();
        noteSaveHealth();
    }
    if (services_.app)
        services_.app->endFrame();
    inFrame_ = false;
}

void Engine::noteSaveHealth() {
    if (services_.store->saveHealth() != SaveHealth::Retrying) {
        savingFailedSince_ = -1.0;
        return;
    }
    if (savingFailedSince_ < 0.0)
        savingFailedSince_ = unscaledTime_;
}

double Engine::savingFailedFor() const {
    return savingFailedSince_ < 0.0 ? 0.0 : unscaledTime_ - savingFailedSince_;
}

void Engine::step(double unscaledDt) {
    if (unscaledDt < 0.0)
        unscaledDt = 0.0;
    inFrame_ = true;
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(unscaledDt);
    unscaledTime_ += unscaledDt;
    if (advertCoversScreen()) {
        // Full screen, in front of the game: nothing of the game moves until the video ends.
        deltaTime_ = 0.0f;
        deliverAdvertReports();
        input_.endFrame();
        removeDestroyed();
        finishFrame();
        return;
    }
    deltaTime_ = static_cast<float>(unscaledDt * timeScale_);
    scaledTime_ += static_cast<double>(deltaTime_);
    // Waits and tweens begun during this frame count from this frame's time.
    scheduler_.setNow(scaledTime_);
    tweens_.setNow(scaledTime_);

    runStarts();
    runUpdates(deltaTime_);
    // Tweens before timed steps, so a step that starts a tween begins from where this frame
    // left the object.
    tweens_.update(scaledTime_);
    scheduler_.run(scaledTime_);
    runLateUpdates(deltaTime_);
    runPhysics(deltaTime_);
    if (!posted_.empty()) {
        auto work = std::move(posted_);
        posted_.clear();
        for (auto& w : work)
            w();
    }
    // Before any handler of the next frame: a report acts on the scene that is current now.
    deliverAdvertReports();
    input_.endFrame();
    removeDestroyed();
    finishFrame();

    if (pendingLoad_ >= 0) {
        if (pendingLoadFrames_ > 0) {
            --pendingLoadFrames_;
        } else {
            int target = pendingLoad_;
            pendingLoad_ = -1;
            loadSceneImmediately(target);
            if (services_.store) {
                services_.store->commitFrame();
                noteSaveHealth();
            }
        }
    }
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->tag() == tag && o->activeInHierarchy())
            return o.get();
    return nullptr;
}

GameObject* Engine::findByName(std::string_view name, bool activeOnly) const {
    for (const auto& o : objects_) {
        if (o->destroyed() || o->name() != name)
            continue;
        if (activeOnly && !o->activeInHierarchy())
            continue;
        return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Engine::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (!o->destroyed())
            out.push_back(o.get());
    return out;
}

Component* Engine::findComponentByClass(std::string_view className, bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy()))
            continue;
        for (const auto& c : o->components_)
            if (c->className() == className)
                return c.get();
    }
    return nullptr;
}

void Engine::quit() {
    for (const auto& o : objects_)
        for (const auto& c : o->components_)
            if (c->awoken_)
                c->quit();
    if (services_.store)
        services_.store->close();
}

} // namespace bullride
