#pragma once

// Where the billing stand-in runs its answers: later, on the main thread. EngineBillingScheduler runs them in
// the engine's frames once their time has come on the runtime's clock; ManualBillingScheduler keeps them until
// its owner runs them (tests, and a process that drives its own loop).

#include "framework/core/Clock.h"
#include "framework/core/Event.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Corvella::Engine {
class EngineRuntime;
} // namespace Corvella::Engine

namespace Corvella::Billing {

class IBillingScheduler {
public:
    virtual ~IBillingScheduler() = default;
    // Runs `work` once, `delay` from now (0: on a later turn), never inside this call.
    virtual void Post(std::chrono::milliseconds delay, std::function<void()> work) = 0;
};

// Keeps the work with its time on its own clock, which only Advance moves.
class ManualBillingScheduler final : public IBillingScheduler {
public:
    void Post(std::chrono::milliseconds delay, std::function<void()> work) override;
    // Runs, in the order of their times (then of posting), the work due by now, including work that it posts
    // and that is due by now too. The number of items run.
    std::size_t RunDue();
    // Moves the clock on by `delay` and runs what is due.
    std::size_t Advance(std::chrono::milliseconds delay);
    std::size_t Pending() const noexcept { return queue_.size(); }

private:
    struct Item {
        std::chrono::milliseconds due;
        std::uint64_t order;
        std::function<void()> work;
    };
    std::vector<Item> queue_;
    std::chrono::milliseconds now_{0};
    std::uint64_t nextOrder_ = 0;
};

// Over the engine's frames: each frame (at its start) runs the work whose time has come on the runtime's
// clock. Made and used on the main thread, while the runtime lives.
class EngineBillingScheduler final : public IBillingScheduler {
public:
    explicit EngineBillingScheduler(Engine::EngineRuntime& runtime);

    void Post(std::chrono::milliseconds delay, std::function<void()> work) override;

private:
    struct State;
    std::shared_ptr<State> state_;
    EventSubscription frames_;
};

} // namespace Corvella::Billing
