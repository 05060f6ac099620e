/*
 * Couples a clock stopwatch to the application's focus. Start, Stop and the focus handler act on
 * one shared state, in which Paused records that the caller stopped the watch, as opposed to a
 * halt caused by lost focus.
 */
#include "framework/app/EngineStopwatch.h"

#include "platform/engine/Application.h"
#include "platform/engine/EngineRuntime.h"

namespace Corvella {

EngineStopwatch::EngineStopwatch() : state_(std::make_shared<State>(Engine::EngineRuntime::Require().Options().clock)) {
    focusSubscription_ = Engine::Application::FocusChanged().Subscribe([state = state_](bool focus) {
        // After Stop, regained focus must not resume the count; only Start clears Paused.
        if (state->Paused || state->Disposed) {
            return;
        }
        if (focus) {
            state->Stopwatch.Start();
        } else {
            state->Stopwatch.Stop();
        }
    });
}

EngineStopwatch::~EngineStopwatch() {
    Dispose(true);
}

void EngineStopwatch::Start() {
    ThrowIfDisposed();
    state_->Paused = false;
    // Without focus, Start only clears Paused, and the handler starts the clock when focus
    // returns.
    if (Engine::Application::IsFocused()) {
        state_->Stopwatch.Start();
    }
}

void EngineStopwatch::Stop() {
    state_->Paused = true;
    state_->Stopwatch.Stop();
}

std::int64_t EngineStopwatch::ElapsedMilliseconds() const {
    return state_->Stopwatch.ElapsedMilliseconds();
}

bool EngineStopwatch::IsRunning() const {
    return state_->Stopwatch.IsRunning();
}

void EngineStopwatch::Dispose(bool disposing) {
    focusSubscription_.Dispose();
    state_->Disposed = true;
    state_->Stopwatch.Stop();
    Disposable::Dispose(disposing);
}

} // namespace Corvella
