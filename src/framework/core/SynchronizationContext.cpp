/*
 * Keeps a non-owning context pointer per thread, so an installer must reset it before the context
 * is destroyed.
 */
#include "framework/core/SynchronizationContext.h"

namespace Corvella {

namespace {
thread_local SynchronizationContext* currentContext = nullptr;
}

SynchronizationContext* SynchronizationContext::Current() noexcept {
    return currentContext;
}

void SynchronizationContext::SetCurrent(SynchronizationContext* context) noexcept {
    currentContext = context;
}

} // namespace Corvella
