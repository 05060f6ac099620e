#pragma once

// CancellableTcs<T>: a completion source bound to a cancellation token. Cancelling the token cancels the
// pending task with that token (no effect once a result or an error was set). A token that can never be
// cancelled is not kept, and the task then completes only through the source's own operations; an already
// cancelled token leaves the task cancelled when the constructor returns. Continuations run synchronously on
// the completing thread unless the awaiter captured a context.
//
// DisposeAsync() ends the binding: its task completes once a cancel callback running at that moment has
// finished; afterwards cancelling the token no longer touches the task. Destroying the object without
// DisposeAsync ends the binding too (waiting for a running cancel callback).

#include "framework/core/IAsyncDisposable.h"
#include "framework/core/Task.h"

namespace Corvella {

template <typename T = void> class CancellableTcs : public TaskCompletionSource<T>, public IAsyncDisposable {
public:
    explicit CancellableTcs(CancellationToken cancellationToken) {
        if (!cancellationToken.CanBeCanceled()) {
            return;
        }
        cancellationToken_ = std::move(cancellationToken);
        cancellationTokenRegistration_ = cancellationToken_.Register([this] { OnCancel(); });
    }
    CancellableTcs(const CancellableTcs&) = delete;
    CancellableTcs& operator=(const CancellableTcs&) = delete;
    ~CancellableTcs() override = default;

    Corvella::Task<> DisposeAsync() override {
        TaskCompletionSource<> disposed;
        cancellationTokenRegistration_.DisposeThen([disposed] { disposed.TrySetResult(); });
        return disposed.Task();
    }

private:
    void OnCancel() { this->TrySetCanceled(cancellationToken_); }

    CancellationToken cancellationToken_;
    CancellationTokenRegistration cancellationTokenRegistration_;
};

} // namespace Corvella
