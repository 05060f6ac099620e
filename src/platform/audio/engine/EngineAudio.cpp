/*
 * Holds the one installed audio system and connects it to the runtime's frames and pause. Install
 * builds everything before publishing it, and Uninstall cuts both connections before letting go of
 * the system. Components may still hold the system afterwards, but this code no longer advances
 * it.
 */
#include "platform/audio/engine/EngineAudio.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Engine {
namespace {

struct Installation {
    std::shared_ptr<AudioSystem> system;
    EventSubscription frame;
    EventSubscription pause;
};

std::unique_ptr<Installation>& Current() {
    static std::unique_ptr<Installation> current;
    return current;
}

} // namespace

AudioSystem& EngineAudio::Install(EngineRuntime& runtime, std::shared_ptr<IAudioDevice> device) {
    Uninstall();
    auto installation = std::make_unique<Installation>();
    installation->system = std::make_shared<AudioSystem>(std::move(device));
    // The callbacks capture raw pointers, so they add no ownership; the subscriptions must end
    // before the system goes.
    AudioSystem* system = installation->system.get();
    EngineRuntime* rt = &runtime;
    installation->frame =
        runtime.AddFrameSystem(FramePhase::Update, [system, rt] { system->Update(rt->UnscaledDeltaTime()); });
    installation->pause = runtime.PauseChanged().Subscribe([system](bool paused) { system->SetPaused(paused); });
    // Takes over a pause that began before the subscription.
    system->SetPaused(runtime.IsPaused());
    Current() = std::move(installation);
    return *system;
}

void EngineAudio::Uninstall() {
    if (auto& current = Current()) {
        current->frame.Dispose();
        current->pause.Dispose();
        current.reset();
    }
}

bool EngineAudio::IsInstalled() noexcept {
    return Current() != nullptr;
}

AudioSystem& EngineAudio::System() {
    if (!Current()) {
        throw InvalidOperationException("The audio system is not installed.");
    }
    return *Current()->system;
}

std::shared_ptr<AudioSystem> EngineAudio::SharedSystem() {
    // Called for its exception when nothing is installed.
    System();
    return Current()->system;
}

} // namespace Corvella::Engine
