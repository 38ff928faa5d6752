#include "engine/Scheduler.h"

#include "base/Log.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <algorithm>

namespace bullride {

namespace {
// Frame times summed in floating point miss a whole number by a hair; a wait of 4 s must
// not slip a frame because of that.
constexpr double kDueTolerance = 1e-7;
} // namespace

Scheduler::Id Scheduler::after(Component& owner, double seconds, std::function<void()> action,
                               std::string name) {
    Id id = nextId_++;
    items_.push_back(
        {id, now_ + std::max(0.0, seconds), &owner, std::move(name), std::move(action)});
    return id;
}

Scheduler::Id Scheduler::invoke(Component& owner, std::string operation, double seconds) {
    Component* self = &owner;
    std::string op = operation;
    return after(
        owner, seconds,
        [self, op] {
            std::string error;
            if (!self->callOperation(op, {}, &error))
                self->engine().log().error("Delayed call " + std::string(self->className()) + "." +
                                           op + " failed: " + error);
        },
        std::move(operation));
}

void Scheduler::cancel(Id id) {
    std::erase_if(items_, [id](const Item& i) { return i.id == id; });
}

void Scheduler::cancelAll(const Component& owner) {
    std::erase_if(items_, [&](const Item& i) { return i.owner == &owner; });
}

void Scheduler::cancelObject(const GameObject& object) {
    std::erase_if(items_, [&](const Item& i) { return &i.owner->object() == &object; });
}

bool Scheduler::isPending(const Component& owner, const std::string& name) const {
    return std::any_of(items_.begin(), items_.end(),
                       [&](const Item& i) { return i.owner == &owner && i.name == name; });
}

void Scheduler::run(double now) {
    now_ = now;
    // A step that is begun during this run waits for the next frame, even with a zero wait, so
    // a chain of zero waits can never hold a frame up.
    const Id begunBeforeThisRun = nextId_;
    for (;;) {
        auto due = items_.end();
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            if (it->due > now_ + kDueTolerance || it->id >= begunBeforeThisRun)
                continue;
            // A step ends with its owner, even one destroyed earlier in this frame.
            if (it->owner->object().destroyed())
                continue;
            if (due == items_.end() || it->due < due->due ||
                (it->due == due->due && it->id < due->id))
                due = it;
        }
        if (due == items_.end())
            return;
        auto action = std::move(due->action);
        items_.erase(due);
        action();
    }
}

} // namespace bullride
