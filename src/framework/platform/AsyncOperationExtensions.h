#pragma once

// Awaiting an engine operation (a scene load, a web request) as a task.

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "platform/engine/AsyncOperation.h"

#include <memory>

namespace Corvella {

struct AsyncOperationExtensions {
    // A task that completes when the operation is done: already completed when it is done (even with a
    // cancelled token), already cancelled when the token is, otherwise cancelled when the token fires first.
    // Cancelling ends only the wait, never the operation. Main thread.
    static Task<void> ToTask(const std::shared_ptr<Engine::AsyncOperation>& op,
                             CancellationToken cancellationToken = {});

private:
    static Task<void> ToTaskCore(std::shared_ptr<Engine::AsyncOperation> op, CancellationToken cancellationToken);
};

} // namespace Corvella
