#pragma once

// A listener list for widget events (a button's click, a slider's value). Unlike Event<>, it can be copied:
// a copy starts without listeners, so that copying a widget template never copies the template's wiring.

#include "framework/core/Event.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Corvella::Engine::UI {

template <typename... Args> class UIEvent {
public:
    using Handler = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    // A listener that stays until RemoveAllListeners.
    void AddListener(Handler handler) { kept_.push_back(event_.Subscribe(std::move(handler))); }
    // A listener that goes with its subscription.
    [[nodiscard]] EventSubscription Subscribe(Handler handler) { return event_.Subscribe(std::move(handler)); }
    void RemoveAllListeners() {
        kept_.clear();
        event_.Clear();
    }
    void Invoke(Args... args) const { event_.Raise(args...); }
    std::size_t ListenerCount() const { return event_.HandlerCount(); }

private:
    Event<Args...> event_;
    std::vector<EventSubscription> kept_;
};

} // namespace Corvella::Engine::UI
