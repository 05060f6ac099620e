/*
 * Wraps plain callbacks as awaitable actions. Invocation either queues the callback on the thread
 * pool or runs it through a small coroutine, so both routes report their outcome through the
 * returned task.
 */
#include "framework/app/DelegateAction.h"

#include "framework/common/Disposable.h"
#include "framework/core/Exceptions.h"

#include <typeinfo>

namespace Corvella {

std::string AsyncAction::ToString() const {
    // typeid on the object gives the most derived class, so subclasses get their own name.
    return ShortTypeName(typeid(*this).name());
}

std::shared_ptr<IAsyncAction<>> AsyncAction::FromDelegate(Callback callback) {
    return std::make_shared<DelegateAction>(std::move(callback));
}

DelegateAction::DelegateAction(Callback callback, std::string tag, bool runOnThreadPool)
    : DelegateActionTag(std::move(tag)), callback_(std::move(callback)), runOnThreadPool_(runOnThreadPool) {
    // Tests the member, because the parameter has already been moved from.
    if (!callback_) {
        throw ArgumentNullException("action");
    }
}

Task<> DelegateAction::InvokeAsync(CancellationToken cancellationToken) {
    if (runOnThreadPool_) {
        // Captures a copy of the callback, so the queued work does not depend on this action
        // staying alive.
        return Task<>::Run([callback = callback_, cancellationToken] { callback(cancellationToken); },
                           cancellationToken);
    }
    if (cancellationToken.IsCancellationRequested()) {
        return Task<>::FromCanceled(cancellationToken);
    }
    return RunInline(callback_, std::move(cancellationToken));
}

Task<> DelegateAction::RunInline(Callback callback, CancellationToken cancellationToken) {
    // A coroutine, so that an OperationCanceledException of the callback ends the task Canceled.
    callback(cancellationToken);
    // Makes this function a coroutine; nothing here suspends.
    co_return;
}

} // namespace Corvella
