#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace bullride {

// An owner of callbacks that a service calls later, perhaps after the owner has gone: a callback
// made with `bind` does nothing once its receiver has been destroyed. Bind, call and destroy on
// the main loop.
class ReportReceiver {
public:
    ReportReceiver() = default;
    ReportReceiver(const ReportReceiver&) = delete;
    ReportReceiver& operator=(const ReportReceiver&) = delete;

    template <class... A> std::function<void(A...)> bind(std::function<void(A...)> callback) const {
        return
            [alive = std::weak_ptr<const int>(alive_), callback = std::move(callback)](A... args) {
                if (alive.lock())
                    callback(args...);
            };
    }

private:
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

} // namespace bullride
