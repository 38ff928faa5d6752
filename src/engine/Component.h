#pragma once

#include "engine/Operation.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bullride {

class Engine;
class GameObject;

// Gives a component class the name scripts and delayed calls know it by.
#define BULLRIDE_COMPONENT(Name)                                                                   \
public:                                                                                            \
    static constexpr std::string_view kClassName = #Name;                                          \
    std::string_view className() const override {                                                  \
        return kClassName;                                                                         \
    }

// Behaviour attached to a scene object. The engine calls the hooks:
//  awake  - once, when the object is first active (all wake-ups of a loaded scene come before
//           any start);
//  start  - once, before the component's first frame;
//  update - every frame while the object is active and the component enabled;
//  shown  - each time the object becomes active, including the first time;
//  quit   - when the application quits.
class Component {
public:
    virtual ~Component() = default;
    virtual std::string_view className() const = 0;

    virtual void awake() {}
    virtual void start() {}
    virtual void update(float /*dt*/) {}
    // After this frame's tweens and timed steps: for what must follow where they left things.
    virtual void lateUpdate(float /*dt*/) {}
    virtual void shown() {}
    virtual void quit() {}

    GameObject& object() const { return *object_; }
    Engine& engine() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    // Operations callable by name: from scenario scripts, scene controls and delayed calls.
    const std::map<std::string, Operation, std::less<>>& operations() const { return operations_; }
    // Calls an operation; false with a reason in `error` when there is none or its arguments
    // do not fit.
    bool callOperation(std::string_view name, const std::vector<std::string>& args,
                       std::string* error = nullptr);

    // Names a second expose asked for while an operation already held them, kept so the
    // engine can say so when the component is added: the first operation stays.
    const std::vector<std::string>& refusedOperations() const { return refused_; }

protected:
    // Registers an operation under a name not yet taken; a taken name is refused.
    template <class C, class... A> void expose(std::string name, void (C::*method)(A...)) {
        expose(std::move(name), makeOperation(static_cast<C*>(this), method));
    }
    void expose(std::string name, Operation op) {
        if (operations_.count(name) > 0) {
            refused_.push_back(std::move(name));
            return;
        }
        operations_.emplace(std::move(name), std::move(op));
    }

private:
    GameObject* object_ = nullptr;
    // Has an update or a late update of its own: the frame calls it. Set when it is added.
    bool takesFrames_ = true;
    // Has a start or frames of its own; without, it counts as started once awake.
    bool takesStart_ = true;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    std::map<std::string, Operation, std::less<>> operations_;
    std::vector<std::string> refused_;

    friend class GameObject;
    friend class Engine;
};

} // namespace bullride
