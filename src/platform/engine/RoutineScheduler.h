#pragma once

// Runs the routines of one runtime: starts them, resumes them once per frame when their wait is over, and
// stops them on request or when their owner stops.

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella::Engine {

namespace detail {
struct RoutineState {
    Routine::Handle handle;
    const Behaviour* owner = nullptr;
    std::shared_ptr<void> keepAlive;
    bool finished = false;
    bool running = false;
    bool stopRequested = false;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();
    void Release() noexcept;
};
} // namespace detail

class RoutineScheduler {
public:
    struct Clocks {
        std::int64_t frame = 0;
        double scaledTime = 0.0;
        double realTime = 0.0;
    };

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the first step at once.
    Coroutine Start(const Behaviour& owner, Routine routine, std::shared_ptr<void> keepAlive);
    void Stop(const Coroutine& routine);
    void StopAll(const Behaviour& owner);
    // Resumes every routine whose wait is over.
    void Tick(const Clocks& clocks);
    // Stops everything.
    void Clear();
    std::size_t RunningCount() const noexcept;

private:
    static bool IsReady(const RoutineWait& wait, const Clocks& clocks);
    void Step(const std::shared_ptr<detail::RoutineState>& state);
    static void Finish(detail::RoutineState& state);

    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

} // namespace Corvella::Engine
