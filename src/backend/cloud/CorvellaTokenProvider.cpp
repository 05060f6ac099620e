/*
 * Hands each caller a cancellable wait on the shared token source; cancelling one leaves the
 * source open.
 */
#include "backend/cloud/CorvellaTokenProvider.h"

#include "framework/core/TaskExtensions.h"

namespace Corvella::Cloud {

Task<std::string> CorvellaTokenProvider::GetTokenAsync(bool, CancellationToken cancellationToken) {
    return TaskExtensions::WithCancellation(source_.Task(), cancellationToken);
}

} // namespace Corvella::Cloud
