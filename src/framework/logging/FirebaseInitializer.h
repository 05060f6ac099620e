#pragma once

// The single place that starts the cloud SDK's one-time dependency check, and the place everyone who needs
// the SDK waits on (crash reporting, the cloud backend client). The outcome is permanent for the process:
// success when the check reports Available; otherwise a CloudException (code 0)
// "CheckAndFixDependenciesAsync failed with status <name>", the check's own error, or a cancellation of the
// token given to InitializeAsync. Nothing is retried. Thread-safe.
//
//   FirebaseInitializer::Shared().Initialize(FirebaseOptions{});               // at start-up
//   co_await FirebaseInitializer::Shared().WaitInitializedAsync(token);       // before the first SDK call

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/core/TaskCompletionSource.h"
#include "platform/cloud/DependencyCheck.h"

#include <memory>
#include <mutex>
#include <optional>

namespace Corvella::Logging {

// Options accepted by the start operations; they carry no values.
struct FirebaseOptions {};

// The completion source of the initialization, with the token it was started with.
class FirebaseInitializeOperation {
public:
    explicit FirebaseInitializeOperation(CancellationToken token = CancellationToken::None());
    ~FirebaseInitializeOperation();

    Task<> GetTask() const { return source_.Task(); }
    CancellationToken GetCancellationToken() const;
    // A different token replaces the old one's registration; a token that can be cancelled cancels the task
    // when it fires (unless the task has ended).
    void SetCancellationToken(CancellationToken token);
    void DropRegistration();

    bool TrySetResult() const { return source_.TrySetResult(); }
    bool TrySetException(std::exception_ptr error) const { return source_.TrySetException(std::move(error)); }

private:
    TaskCompletionSource<> source_;
    mutable std::mutex mutex_;
    CancellationToken token_;
    std::optional<CancellationTokenRegistration> registration_;
};

class FirebaseInitializer {
public:
    explicit FirebaseInitializer(std::shared_ptr<Cloud::DependencyCheck> dependencyCheck);

    // InitializeAsync without a token and without waiting; a failure is left to the waiters.
    void Initialize(FirebaseOptions options);
    // Starts the check once. A second call fails with InvalidOperationException
    // "InitializeAsync has already been called"; an already cancelled token gives a cancelled task.
    Task<> InitializeAsync(FirebaseOptions options, CancellationToken token);
    // Ends with the initialization's outcome, or cancelled when the waiter's own token fires first.
    Task<> WaitInitializedAsync(CancellationToken token);

    // The process's initializer, over the SDK stand-in's default check.
    static FirebaseInitializer& Shared();

private:
    std::shared_ptr<FirebaseInitializeOperation> Operation(const CancellationToken& token);

    std::shared_ptr<Cloud::DependencyCheck> dependencyCheck_;
    std::mutex mutex_;
    std::shared_ptr<FirebaseInitializeOperation> operation_;
    bool initializeCalled_ = false;
};

} // namespace Corvella::Logging
