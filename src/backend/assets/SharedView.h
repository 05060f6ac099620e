#pragma once

// The current view of one type, for the parts of a screen that need it without knowing where it lives (the
// in-app badge takes its container from the lobby's or the level's view). The application offers one holder per
// view type as a service; a view puts itself in with SetView while its publisher's registry lives, and a
// destroyed view counts as none. Main thread only.

#include "framework/app/DisposableCollection.h"
#include "framework/core/Event.h"
#include "framework/core/Exceptions.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <memory>

namespace Corvella::Assets {

template <typename TView> class SharedView {
public:
    SharedView() = default;
    SharedView(const SharedView&) = delete;
    SharedView& operator=(const SharedView&) = delete;

    bool HasView() const noexcept { return static_cast<bool>(state_->view); }
    // InvalidOperationException "The view is not assigned." without one.
    TView& View() const {
        TView* view = state_->view.Get();
        if (view == nullptr) {
            throw InvalidOperationException("The view is not assigned.");
        }
        return *view;
    }
    // The current view, or null.
    TView* TryGetView() const noexcept { return state_->view.Get(); }
    // Raised after SetView and after a registration's end cleared the view.
    Event<>& ViewChanged() noexcept { return state_->changed; }

    // Makes `view` the current view until `resources` disposes the registration. A later SetView replaces it;
    // disposing the older registration then leaves the newer view in place.
    void SetView(TView* view, IDisposableRegistry& resources) {
        const std::uint64_t registration = ++state_->registrations;
        state_->view.Reset(view);
        state_->changed.Raise();
        resources.Add([weak = std::weak_ptr<State>(state_), registration] {
            const auto state = weak.lock();
            if (state && state->registrations == registration && state->view.Get() != nullptr) {
                state->view.Reset();
                state->changed.Raise();
            }
        });
    }

private:
    // Held by the registrations weakly, so that a registration may outlive the holder.
    struct State {
        Engine::ObjectPtr<TView> view;
        std::uint64_t registrations = 0;
        Event<> changed;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace Corvella::Assets
