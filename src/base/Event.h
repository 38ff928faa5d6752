#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bullride {

// Holds one handler on an Event; the handler is removed when the subscription ends or is
// destroyed, so an event raised after its subscriber has gone reaches nobody. Move-only.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
    ~Subscription() { reset(); }
    Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            end_ = std::exchange(other.end_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void reset() {
        if (auto end = std::exchange(end_, nullptr))
            end();
    }
    bool active() const { return end_ != nullptr; }

private:
    std::function<void()> end_;
};

// Something that happens, with the handlers subscribed to it, called in subscription order.
// Main loop only. Either side may go first: the event outliving its subscribers, or a
// subscription outliving its event.
template <class... A> class Event {
public:
    using Handler = std::function<void(const A&...)>;

    [[nodiscard]] Subscription subscribe(Handler handler) {
        const long id = ++nextId_;
        entries_->push_back({id, std::move(handler)});
        return Subscription([weak = std::weak_ptr<Entries>(entries_), id] {
            if (auto entries = weak.lock())
                std::erase_if(*entries, [id](const Entry& e) { return e.id == id; });
        });
    }

    // A handler may subscribe or unsubscribe others; one removed during the call is not called.
    void raise(const A&... args) const {
        const Entries snapshot = *entries_;
        for (const Entry& e : snapshot)
            if (subscribed(e.id))
                e.handler(args...);
    }

    std::size_t subscribers() const { return entries_->size(); }

private:
    struct Entry {
        long id;
        Handler handler;
    };
    using Entries = std::vector<Entry>;

    bool subscribed(long id) const {
        for (const Entry& e : *entries_)
            if (e.id == id)
                return true;
        return false;
    }

    std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
    long nextId_ = 0;
};

} // namespace bullride
