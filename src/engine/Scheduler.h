#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bullride {

class Component;
class GameObject;

// Timed steps and delayed calls. Every wait counts scaled game time, so a paused game (time
// scale 0) holds them; each belongs to a component and ends with it.
class Scheduler {
public:
    using Id = std::uint64_t;

    // Runs `action` once `seconds` of scaled time have passed. `name` lets tests and the
    // owner ask for it.
    Id after(Component& owner, double seconds, std::function<void()> action, std::string name = {});
    // Calls the owner's operation `operation` by name after `seconds`.
    Id invoke(Component& owner, std::string operation, double seconds);

    void cancel(Id id);
    void cancelAll(const Component& owner);
    void cancelObject(const GameObject& object);
    bool isPending(const Component& owner, const std::string& name) const;
    std::size_t pendingCount() const { return items_.size(); }

    // Fires, in due order, every step whose time has come at scaled time `now`.
    void run(double now);
    void setNow(double now) { now_ = now; }
    double now() const { return now_; }
    void clear() { items_.clear(); }

private:
    struct Item {
        Id id;
        double due;
        Component* owner;
        std::string name;
        std::function<void()> action;
    };
    std::vector<Item> items_;
    Id nextId_ = 1;
    double now_ = 0.0;
};

} // namespace bullride
