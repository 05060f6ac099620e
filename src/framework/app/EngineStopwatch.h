#pragma once

// A stopwatch that runs only while the application has focus: between Start and Stop it follows the
// engine's focus changes. Made on the main thread of a running engine (its clock and focus).

#include "framework/app/ClockStopwatch.h"
#include "framework/common/Disposable.h"
#include "framework/core/Event.h"

#include <cstdint>
#include <memory>

namespace Corvella {

class EngineStopwatch final : public Disposable {
public:
    EngineStopwatch();
    ~EngineStopwatch() override;

    // ObjectDisposedException after disposal. Runs at once only when the application has focus.
    void Start();
    void Stop();
    std::int64_t ElapsedMilliseconds() const;
    bool IsRunning() const;

    void Dispose() override { Disposable::Dispose(); }

protected:
    void Dispose(bool disposing) override;

private:
    struct State {
        explicit State(std::shared_ptr<IClock> clock) : Stopwatch(std::move(clock)) {}
        ClockStopwatch Stopwatch;
        bool Paused = false;
        bool Disposed = false;
    };
    std::shared_ptr<State> state_;
    EventSubscription focusSubscription_;
};

} // namespace Corvella
