#pragma once

#include "base/Event.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace bullride {

// What happens in a run, by kind: a kind is any small struct, and whoever cares subscribes to
// it. The engine holds one bus, so a front end (a renderer, a shell, the runner's printers)
// hears the game's moments without reading a component's fields. Main loop only.
//
//     Subscription s = engine.events().subscribe<RideJerkBegan>([](const RideJerkBegan& e) {...});
//     engine.events().publish(RideJerkBegan{...});
//
// Handlers run at once, inside publish, in subscription order; the subscription ends when the
// returned handle goes, and a handle may outlive the bus.
class EventBus {
public:
    template <class T> [[nodiscard]] Subscription subscribe(typename Event<T>::Handler handler) {
        return channel<T>().subscribe(std::move(handler));
    }

    template <class T> void publish(const T& event) const {
        auto found = channels_.find(std::type_index(typeid(T)));
        if (found != channels_.end())
            static_cast<const Event<T>*>(found->second.get())->raise(event);
    }

    template <class T> std::size_t subscribers() const {
        auto found = channels_.find(std::type_index(typeid(T)));
        return found == channels_.end()
                   ? 0
                   : static_cast<const Event<T>*>(found->second.get())->subscribers();
    }

private:
    template <class T> Event<T>& channel() {
        std::shared_ptr<void>& slot = channels_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<Event<T>>();
        return *static_cast<Event<T>*>(slot.get());
    }

    std::unordered_map<std::type_index, std::shared_ptr<void>> channels_;
};

} // namespace bullride
