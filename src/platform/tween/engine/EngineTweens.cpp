/*
 * A single Installation owns two managers and the subscriptions that advance them, one by the
 * frame's Update phase and one by fixed steps. Install removes the previous installation, builds
 * the new one locally and publishes it last; until then the two accessors throw.
 */
#include "platform/tween/engine/EngineTweens.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/FixedTimeStep.h"

#include <memory>

namespace Corvella::Engine {
namespace {

struct Installation {
    std::unique_ptr<TweenManager> manager;
    EventSubscription frame;
    // Tweens that advance on the engine's fixed time step.
    std::unique_ptr<TweenManager> fixedManager;
    EventSubscription fixedStep;
};

// Holds null while nothing is installed.
std::unique_ptr<Installation>& Current() {
    static std::unique_ptr<Installation> current;
    return current;
}

} // namespace

TweenManager& EngineTweens::Install(EngineRuntime& runtime, TweenCapacities capacities) {
    Uninstall();
    auto installation = std::make_unique<Installation>();
    installation->manager = std::make_unique<TweenManager>(capacities);
    // The callbacks keep raw pointers. Moving the installation later does not move the managers,
    // which have their own heap allocations, but `runtime` has to outlive the subscription.
    TweenManager* manager = installation->manager.get();
    EngineRuntime* rt = &runtime;
    installation->frame = runtime.AddFrameSystem(
        FramePhase::Update, [manager, rt] { manager->Update(rt->DeltaTime(), rt->UnscaledDeltaTime()); });
    // `capacities` applies to the frame manager only.
    installation->fixedManager = std::make_unique<TweenManager>(TweenCapacities{64, 16});
    FixedTimeStep::Install(runtime);
    TweenManager* fixed = installation->fixedManager.get();
    installation->fixedStep = FixedTimeStep::AddFixedSystem([fixed] {
        const float step = FixedTimeStep::FixedDeltaTime();
        // Scaled and unscaled tweens advance alike here, as both deltas are the fixed step.
        fixed->Update(step, step);
    });
    Current() = std::move(installation);
    return *manager;
}

void EngineTweens::Uninstall() {
    if (auto& current = Current()) {
        // Both subscriptions end before the managers are freed, since their callbacks point into
        // them.
        current->frame.Dispose();
        current->fixedStep.Dispose();
        current.reset();
        FixedTimeStep::Uninstall();
    }
}

bool EngineTweens::IsInstalled() noexcept {
    return Current() != nullptr;
}

TweenManager& EngineTweens::FixedManager() {
    if (!Current()) {
        throw InvalidOperationException("The tween manager is not installed.");
    }
    return *Current()->fixedManager;
}

TweenManager& EngineTweens::Manager() {
    if (!Current()) {
        throw InvalidOperationException("The tween manager is not installed.");
    }
    return *Current()->manager;
}

} // namespace Corvella::Engine
