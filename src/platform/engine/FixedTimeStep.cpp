/*
 * Turns the varying game time of frames into whole steps of equal length. One process-wide
 * Installation holds the accumulator, the step counter and the event that fixed systems subscribe
 * to; its frame system, run in EarlyUpdate, feeds it the runtime's delta time. Install has to come
 * before AddFixedSystem, while the getters fall back to defaults without it.
 */
#include "platform/engine/FixedTimeStep.h"

#include "framework/core/Exceptions.h"

#include <memory>

namespace Corvella::Engine {
namespace {

struct Installation {
    EngineRuntime* runtime = nullptr;
    EventSubscription frame;
    Event<> steps;
    float step = FixedTimeStep::DefaultFixedDeltaTime;
    double accumulated = 0;
    std::int64_t count = 0;

    void RunFrame() {
        accumulated += runtime->DeltaTime();
        std::int32_t run = 0;
        // The tolerance lets a step run when rounding left the sum a hair short. With a step of
        // 0.02, a 0.05 s frame runs two steps and carries about 0.01 over.
        while (accumulated + 1e-9 >= step && run < FixedTimeStep::MaxStepsPerFrame) {
            accumulated -= step;
            ++run;
            ++count;
            steps.Raise();
        }
        // Reached after the step limit, or when the tolerance took the sum below zero. A 0.5 s
        // frame runs 8 steps (0.16 s) and drops the other 0.34 s.
        if (accumulated >= step || accumulated < 0) {
            accumulated = 0;
        }
    }
};

std::unique_ptr<Installation>& Current() {
    static std::unique_ptr<Installation> current;
    return current;
}

} // namespace

void FixedTimeStep::Install(EngineRuntime& runtime) {
    Uninstall();
    auto installation = std::make_unique<Installation>();
    installation->runtime = &runtime;
    // The callback keeps this plain pointer; it stays valid because moving the unique_ptr does not
    // move the object.
    Installation* self = installation.get();
    installation->frame = runtime.AddFrameSystem(FramePhase::EarlyUpdate, [self] { self->RunFrame(); });
    Current() = std::move(installation);
}

void FixedTimeStep::Uninstall() {
    if (auto& current = Current()) {
        // The subscription goes first, since its callback points into the installation that
        // reset() frees.
        current->frame.Dispose();
        current.reset();
    }
}

bool FixedTimeStep::IsInstalled() noexcept {
    return Current() != nullptr;
}

float FixedTimeStep::FixedDeltaTime() noexcept {
    return Current() ? Current()->step : DefaultFixedDeltaTime;
}

void FixedTimeStep::SetFixedDeltaTime(float seconds) noexcept {
    if (Current() && seconds > 0) {
        Current()->step = seconds;
    }
}

std::int64_t FixedTimeStep::StepCount() noexcept {
    return Current() ? Current()->count : 0;
}

EventSubscription FixedTimeStep::AddFixedSystem(std::function<void()> callback) {
    if (!Current()) {
        throw InvalidOperationException("The fixed time step is not installed.");
    }
    return Current()->steps.Subscribe(std::move(callback));
}

} // namespace Corvella::Engine
