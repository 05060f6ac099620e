/*
 * Cancels a token once enough focused time has passed. The constructor starts a stopwatch and
 * subscribes a callback that compares the elapsed milliseconds with the limit on each call. Both
 * share the state block with this object, and disposal ends the subscription before it disposes
 * the stopwatch and the source.
 */
#include "framework/app/EngineCancellationTokenSource.h"

#include "framework/app/UpdateExtensions.h"

namespace Corvella {

EngineCancellationTokenSource::EngineCancellationTokenSource(std::chrono::nanoseconds timeout,
                                                             IUpdateProvider& updateProvider)
    : state_(std::make_shared<State>()) {
    // The cast drops fractions of a millisecond: 1.9 ms becomes 1, and 0.5 ms becomes 0, which the
    // first callback already finds reached.
    state_->TimeoutMs = std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count();
    state_->Stopwatch.Start();
    // The callback holds the state, not this object: a frame may still call it after Dispose.
    subscription_ = UpdateExtensions::Subscribe(updateProvider, [state = state_] {
        if (state->Disposed || state->Source.IsCancellationRequested()) {
            return;
        }
        if (state->Stopwatch.ElapsedMilliseconds() >= state->TimeoutMs) {
            // Stopping before the cancel freezes ElapsedSeconds at the value that reached the
            // limit.
            state->Stopwatch.Stop();
            state->Source.Cancel();
        }
    });
}

EngineCancellationTokenSource::EngineCancellationTokenSource(float timeoutSeconds, IUpdateProvider& updateProvider)
    : EngineCancellationTokenSource(
          std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(timeoutSeconds)),
          updateProvider) {}

EngineCancellationTokenSource::~EngineCancellationTokenSource() {
    Dispose(true);
}

CancellationToken EngineCancellationTokenSource::Token() const {
    return state_->Source.Token();
}

bool EngineCancellationTokenSource::IsCancellationRequested() const {
    return state_->Source.IsCancellationRequested();
}

float EngineCancellationTokenSource::ElapsedSeconds() const {
    return static_cast<float>(state_->Stopwatch.ElapsedMilliseconds()) / 1000.0f;
}

void EngineCancellationTokenSource::Dispose(bool disposing) {
    if (!state_->Disposed) {
        // Set first, so a callback that still arrives returns before it touches the disposed
        // stopwatch or source.
        state_->Disposed = true;
        if (subscription_) {
            subscription_->Dispose();
        }
        state_->Stopwatch.Dispose();
        state_->Source.Dispose();
    }
    Disposable::Dispose(disposing);
}

} // namespace Corvella
