#pragma once

// Event<Args...>: a list of handlers raised together. Subscribe returns an EventSubscription that removes the
// handler when it is disposed or destroyed, so a member subscription ends with its owner. Raising works on a
// copy of the handler list: a handler may unsubscribe itself (or others) while the event is being raised, and
// handlers added during a raise are called from the next raise on.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Corvella {

class EventSubscription {
public:
    EventSubscription() = default;
    explicit EventSubscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
    EventSubscription(EventSubscription&& other) noexcept : unsubscribe_(std::exchange(other.unsubscribe_, {})) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            unsubscribe_ = std::exchange(other.unsubscribe_, {});
        }
        return *this;
    }
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    ~EventSubscription() { Dispose(); }

    // Removes the handler. Idempotent.
    void Dispose() {
        if (auto unsubscribe = std::exchange(unsubscribe_, {})) {
            unsubscribe();
        }
    }
    bool IsActive() const noexcept { return static_cast<bool>(unsubscribe_); }

private:
    std::function<void()> unsubscribe_;
};

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] EventSubscription Subscribe(Handler handler) {
        std::uint64_t id;
        {
            std::lock_guard lock(state_->mutex);
            id = ++state_->nextId;
            state_->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
        }
        std::weak_ptr<State> weak = state_;
        return EventSubscription([weak, id] {
            if (auto state = weak.lock()) {
                std::lock_guard lock(state->mutex);
                auto& hs = state->handlers;
                hs.erase(std::remove_if(hs.begin(), hs.end(), [id](const Entry& e) { return e.id == id; }), hs.end());
            }
        });
    }

    // Calls every handler subscribed when the raise began, in subscription order.
    void Raise(Args... args) const {
        std::vector<std::shared_ptr<Handler>> snapshot;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->handlers.empty()) {
                return;
            }
            snapshot.reserve(state_->handlers.size());
            for (const auto& e : state_->handlers) {
                snapshot.push_back(e.handler);
            }
        }
        for (const auto& h : snapshot) {
            (*h)(args...);
        }
    }

    void operator()(Args... args) const { Raise(args...); }

    std::size_t HandlerCount() const {
        std::lock_guard lock(state_->mutex);
        return state_->handlers.size();
    }

    void Clear() {
        std::lock_guard lock(state_->mutex);
        state_->handlers.clear();
    }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        mutable std::mutex mutex;
        std::vector<Entry> handlers;
        std::uint64_t nextId = 0;
    };
    std::shared_ptr<State> state_;
};

} // namespace Corvella
