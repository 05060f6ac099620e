/*
 * Starts one dependency check and hands its outcome to any number of waiters through a single
 * shared operation. The operation is created by whichever comes first, a waiter or the start call,
 * so waiting before the start is allowed but does not itself begin the check. The check's callback
 * and the start token compete to complete the operation's task, and the first one wins. Waiters
 * with a token of their own get a separate task fed from the shared one, so giving up on a wait
 * leaves the initialization running.
 */
#include "framework/logging/FirebaseInitializer.h"

#include "framework/core/TaskUtilities.h"
#include "platform/cloud/CloudException.h"

#include <string>

namespace Corvella::Logging {

namespace {

// Completes `target` as `source` ends (its first error when it failed).
Task<> Relay(Task<> source, TaskCompletionSource<> target) {
    try {
        co_await source.ConfigureAwait(false);
        target.TrySetResult();
    } catch (const OperationCanceledException& canceled) {
        // Caught ahead of the general handler so that a cancelled source gives a cancelled target
        // carrying the same token, not a failed one.
        target.TrySetCanceled(canceled.CancellationToken());
    } catch (...) {
        target.TrySetException(std::current_exception());
    }
}

} // namespace

FirebaseInitializeOperation::FirebaseInitializeOperation(CancellationToken token) {
    SetCancellationToken(std::move(token));
}

FirebaseInitializeOperation::~FirebaseInitializeOperation() {
    DropRegistration();
}

CancellationToken FirebaseInitializeOperation::GetCancellationToken() const {
    std::lock_guard lock(mutex_);
    return token_;
}

void FirebaseInitializeOperation::SetCancellationToken(CancellationToken token) {
    std::optional<CancellationTokenRegistration> old;
    {
        std::lock_guard lock(mutex_);
        // An equal token counts as done only while its registration exists; on the constructor's
        // call there is none yet, so the token still gets registered.
        if (token == token_ && registration_) {
            return;
        }
        old = std::move(registration_);
        registration_.reset();
        token_ = token;
    }
    if (old) {
        old->Dispose();
    }
    if (token.CanBeCanceled()) {
        // The callback holds a copy of the source, which completes the same task, and not `this`,
        // so it does not depend on the operation's lifetime.
        auto source = source_;
        auto registration = token.Register([source, token] { source.TrySetCanceled(token); });
        std::lock_guard lock(mutex_);
        registration_ = std::move(registration);
    }
}

void FirebaseInitializeOperation::DropRegistration() {
    std::optional<CancellationTokenRegistration> old;
    {
        std::lock_guard lock(mutex_);
        old = std::move(registration_);
        registration_.reset();
    }
    if (old) {
        old->Dispose();
    }
}

FirebaseInitializer::FirebaseInitializer(std::shared_ptr<Cloud::DependencyCheck> dependencyCheck)
    : dependencyCheck_(std::move(dependencyCheck)) {
    if (!dependencyCheck_) {
        throw ArgumentNullException("dependencyCheck");
    }
}

// Call with mutex_ held. The token matters only on creation: if a waiter made the operation first,
// it carries None, and InitializeAsync must set the real token afterwards.
std::shared_ptr<FirebaseInitializeOperation> FirebaseInitializer::Operation(const CancellationToken& token) {
    if (!operation_) {
        operation_ = std::make_shared<FirebaseInitializeOperation>(token);
    }
    return operation_;
}

void FirebaseInitializer::Initialize(FirebaseOptions options) {
    // The empty handler also swallows the InvalidOperationException of a repeated call.
    Forget(InitializeAsync(options, CancellationToken::None()), [](std::exception_ptr) {});
}

Task<> FirebaseInitializer::InitializeAsync(FirebaseOptions, CancellationToken token) {
    std::shared_ptr<FirebaseInitializeOperation> operation;
    bool existed = false;
    {
        std::lock_guard lock(mutex_);
        if (initializeCalled_) {
            return Task<>::FromException(
                std::make_exception_ptr(InvalidOperationException("InitializeAsync has already been called")));
        }
        // Tested before initializeCalled_ is set, so a call with a cancelled token uses nothing up
        // and a later call can still start the check.
        if (token.IsCancellationRequested()) {
            return Task<>::FromCanceled(token);
        }
        initializeCalled_ = true;
        existed = operation_ != nullptr;
        operation = Operation(token);
    }
    if (existed) {
        // Outside the lock: a token cancelled meanwhile runs its callback (and the task's continuations) here.
        operation->SetCancellationToken(token);
    }
    // operation_ keeps the operation alive; a pending check does not, and a result arriving after
    // it is gone is ignored.
    std::weak_ptr<FirebaseInitializeOperation> weak = operation;
    dependencyCheck_->CheckAndFixDependencies([weak](Cloud::DependencyStatus status, std::exception_ptr error) {
        auto op = weak.lock();
        if (!op) {
            return;
        }
        bool tookEffect = false;
        if (error) {
            tookEffect = op->TrySetException(error);
        } else if (status == Cloud::DependencyStatus::Available) {
            tookEffect = op->TrySetResult();
        } else {
            tookEffect = op->TrySetException(std::make_exception_ptr(
                Cloud::CloudException(0, std::string(Cloud::DependencyCheck::OperationName) + " failed with status " +
                                             std::string(Cloud::DependencyStatusName(status)))));
        }
        // False when cancellation completed the task first; the registration then stays until the
        // operation is destroyed.
        if (tookEffect) {
            op->DropRegistration();
        }
    });
    return operation->GetTask();
}

Task<> FirebaseInitializer::WaitInitializedAsync(CancellationToken token) {
    std::shared_ptr<FirebaseInitializeOperation> operation;
    {
        std::lock_guard lock(mutex_);
        operation = Operation(CancellationToken::None());
    }
    Task<> task = operation->GetTask();
    // The shared task is enough when it has ended, when the waiter cannot cancel, or when the
    // waiter's token is the one that already cancels the initialization.
    if (task.IsCompleted() || !token.CanBeCanceled() || token == operation->GetCancellationToken()) {
        return task;
    }
    TaskCompletionSource<> waiter;
    auto registration = std::make_shared<CancellationTokenRegistration>(
        token.Register([waiter, token] { waiter.TrySetCanceled(token); }));
    Forget(Relay(task, waiter), [](std::exception_ptr) {});
    // The registration lives until the waiter ends, whichever way.
    Task<> result = waiter.Task();
    // The task and registration are passed as parameters because a coroutine keeps those in its
    // own frame; captures would die with this temporary lambda at the end of the statement.
    Forget([](Task<> done, std::shared_ptr<CancellationTokenRegistration> keep) -> Task<> {
        try {
            co_await done.ConfigureAwait(false);
        } catch (...) {
        }
        keep.reset();
    }(result, registration));
    return result;
}

FirebaseInitializer& FirebaseInitializer::Shared() {
    // Never destroyed: waiters may still hold on to the initialization when the process ends, and they stay
    // reachable through it instead of being cut off by the destruction of statics.
    static FirebaseInitializer* const instance = new FirebaseInitializer(Cloud::DependencyCheck::Default());
    return *instance;
}

} // namespace Corvella::Logging
