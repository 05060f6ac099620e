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
    // The owner while the routine has not ended; the routine is then linked in the owner's list of routines
    // (in the order they were started), which is what stopping all of an owner's routines walks.
    const Behaviour* owner = nullptr;
    RoutineState* previousOfOwner = nullptr;
    RoutineState* nextOfOwner = nullptr;
    std::uint64_t serial = 0; // the order of starting, across owners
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
    // Stops the owner's routines that were started before this call, in the order they were started; a
    // routine that is running right now stops when its step returns. Costs the owner's own routines only.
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
    static void LinkToOwner(const Behaviour& owner, detail::RoutineState& state);
    static void UnlinkFromOwner(detail::RoutineState& state) noexcept;
    // Called by a behaviour that goes away while routines still name it (memory of destroyed behaviours
    // normally outlives their stopped routines; this keeps the lists sound when it does not).
    friend class Behaviour;
    static void ForgetOwner(const Behaviour& owner) noexcept;

    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    std::uint64_t nextSerial_ = 0;
};

} // namespace Corvella::Engine
