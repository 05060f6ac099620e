#pragma once

// The current view of one type, for the parts of a screen that need it without knowing where it lives (the
// in-app badge takes its container from the level screen's LevelView). The application offers one per view
// type as a service; a view registers itself when it is created and the registration ends when its owner
// disposes it. Main thread only.

#include "framework/app/DisposableCollection.h"
#include "framework/core/Event.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

template <class TView> class SharedView {
public:
    SharedView() : state_(std::make_shared<State>()) {}
    SharedView(const SharedView&) = delete;
    SharedView& operator=(const SharedView&) = delete;

    // The current view, or null.
    TView* View() const noexcept { return state_->view; }
    // Raised after every change of the current view.
    Event<>& ViewChanged() noexcept { return state_->changed; }

    // Makes `view` the current view until `owner` disposes the registration. A later SetView replaces it;
    // disposing the older registration then leaves the newer view in place.
    void SetView(TView* view, IDisposableRegistry& owner) {
        const std::uint64_t registration = ++state_->registrations;
        state_->view = view;
        state_->changed.Raise();
        owner.Add([weak = std::weak_ptr<State>(state_), registration] {
            const auto state = weak.lock();
            if (state && state->registrations == registration && state->view != nullptr) {
                state->view = nullptr;
                state->changed.Raise();
            }
        });
    }

private:
    // Held by the registrations weakly, so that a registration may outlive the service.
    struct State {
        TView* view = nullptr;
        std::uint64_t registrations = 0;
        Event<> changed;
    };
    std::shared_ptr<State> state_;
};

} // namespace Corvella::Tillora
