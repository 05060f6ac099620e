#pragma once

#include "framework/core/Task.h"
#include "framework/states/StateContext.h"

#include <memory>

namespace Corvella::States {

struct StateContextExtensions {
    // The stop step of a state: awaits the context's stop work (bounded by the token), then disposes the
    // context. Failures of the stop work, and its cancellation while the token is not cancelled, are logged
    // ("Unexpected exception") on the context's logger; when the token is cancelled, the step fails with a
    // cancellation error after disposing the context. A resource that fails on disposal is logged the same
    // way, so that the stop step of one state never fails the state that waits for it.
    static Task<> StopTheStateAsync(std::shared_ptr<StateContext> context, CancellationToken cancellationToken);
};

} // namespace Corvella::States
