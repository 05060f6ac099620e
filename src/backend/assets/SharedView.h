#pragma once

// One view instance shared with other parts while the publisher's registry lives: SetView stores it and
// registers a step that clears it again, unless another owner has set another view meanwhile.

#include "framework/app/DisposableCollection.h"
#include "framework/core/Exceptions.h"
#include "platform/engine/Object.h"

#include <memory>

namespace Corvella::Assets {

template <typename TView> class SharedView {
public:
    // A destroyed view counts as none.
    bool HasView() const noexcept { return static_cast<bool>(state_->view); }
    // InvalidOperationException "The view is not assigned." without one.
    TView& View() const {
        if (!state_->view) {
            throw InvalidOperationException("The view is not assigned.");
        }
        return *state_->view;
    }
    void SetView(TView* view, IDisposableRegistry& resources) {
        state_->view.Reset(view);
        std::weak_ptr<State> weak = state_;
        const Engine::ObjectPtr<TView> set(view);
        resources.Add([weak, set] {
            if (auto state = weak.lock(); state && state->view == set.Get()) {
                state->view.Reset();
            }
        });
    }

private:
    struct State {
        Engine::ObjectPtr<TView> view;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace Corvella::Assets
