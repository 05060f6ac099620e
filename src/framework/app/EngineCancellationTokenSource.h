#pragma once

// A cancellation source with a time-out that counts only focused time and is tested once per frame through
// an update provider: the token is cancelled on the first frame at which the focused time since creation
// has reached the time-out. Whoever creates it disposes it.

#include "framework/app/EngineStopwatch.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/common/Disposable.h"
#include "framework/core/CancellationToken.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace Corvella {

class EngineCancellationTokenSource final : public Disposable {
public:
    EngineCancellationTokenSource(std::chrono::nanoseconds timeout, IUpdateProvider& updateProvider);
    EngineCancellationTokenSource(float timeoutSeconds, IUpdateProvider& updateProvider);
    ~EngineCancellationTokenSource() override;

    CancellationToken Token() const;
    bool IsCancellationRequested() const;
    // Focused seconds counted so far (until the time-out fired).
    float ElapsedSeconds() const;
    std::int64_t TimeoutMilliseconds() const noexcept { return state_->TimeoutMs; }

    void Dispose() override { Disposable::Dispose(); }

protected:
    // Ends the subscription, disposes the stopwatch and the owned source.
    void Dispose(bool disposing) override;

private:
    struct State {
        CancellationTokenSource Source;
        EngineStopwatch Stopwatch;
        std::int64_t TimeoutMs = 0;
        bool Disposed = false;
    };
    std::shared_ptr<State> state_;
    std::shared_ptr<IDisposable> subscription_;
};

} // namespace Corvella
