#pragma once

// The celebration fireworks and confetti of the game's HUD. When enabled it builds its pools once (as many
// trails and explosions as `instancesCount`, the explosions drawn at random from their templates), shows the
// confetti, starts launching after `startDelay` (on the next frame for 0) and schedules the stops it is set
// up for. Each launch flies a trail from `startPoint` to a random point of `targetRectZone` at `trailSpeed`,
// explodes there at a random size and switches the explosion off a second later; launches follow one another
// at random pauses between `fireworkDelay` and `fireworkDelayMax`. Launches create no objects: pooled ones are
// used in turn. All times are game time.
//
// Deactivating the object ends the launches; enabling it again starts them again (after its start delay).

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"
#include "ui/effects/RunTime.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace Corvella::Effects {

class FireworksSystemFX : public Engine::UI::UIBehaviour {
public:
    // Seconds an explosion stays on.
    static constexpr float ExplosionSeconds = 1.0f;

    FireworksSystemFX() = default;
    FireworksSystemFX(const FireworksSystemFX&) = default;

    Engine::ObjectPtr<Engine::Transform> poolContainer;
    Engine::ObjectPtr<Engine::UI::RectTransform> targetRectZone;
    Engine::ObjectPtr<Engine::Transform> startPoint;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> confettiFX;
    std::int32_t instancesCount = 10;
    Engine::ObjectPtr<Engine::GameObject> trailPrefab;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> explosionPrefabs;
    float startDelay = 0;
    float stopDelay = 0;
    float confettiDelay = 0;
    float confettiFadeDelay = 0;
    float confettiFadeTime = 0;
    float trailSpeed = 5;
    float fireworkDelay = 1;
    float fireworkDelayMax = 1;
    float explosionSizeMin = 1;
    float explosionSizeMax = 1;

    // Starts launching (unless launches run already, or the object is inactive) and shows the confetti.
    void Play();
    // Ends the launches (flying trails still explode).
    void Stop();
    void StopConfetti();
    // Fades the confetti out over `confettiFadeTime`.
    void FadeConfetti();
    void StopAll();

    // One launch (the launch routine's step): what a launch does, for the routine and for measurements.
    void Launch();

    bool IsLaunching() const noexcept { return fireworkCoroutine_.IsRunning(); }
    const std::deque<Engine::ObjectPtr<Engine::GameObject>>& TrailPool() const noexcept { return trailPool_; }
    const std::deque<Engine::ObjectPtr<Engine::GameObject>>& ExplosionPool() const noexcept { return explosionPool_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    // One trail's flight and the explosion at its end, and one explosion's switch-off. Their timers reach them
    // by address (so that a launch allocates nothing): they are killed before the records go. Records are
    // used in turn; a record still in use when its turn comes again ends first (the trail lands, the
    // explosion goes off).
    struct Flight {
        FireworksSystemFX* owner = nullptr;
        Engine::ObjectPtr<Engine::GameObject> trail;
        Engine::ObjectPtr<Engine::GameObject> explosion;
        Engine::Vector3 from;
        Engine::Vector3 to;
        float progress = 0;
        Engine::Tween move;
    };
    struct ExplosionOff {
        Engine::ObjectPtr<Engine::GameObject> explosion;
        Engine::Tween timer;
    };

    void BuildPools();
    Engine::GameObject* Take(std::deque<Engine::ObjectPtr<Engine::GameObject>>& pool);
    void Explode(Flight& flight);
    Engine::Routine LaunchRoutine();
    void KillFlights(bool explosionsOnly);

    // A copy of the component builds pools of its own.
    RunTime<std::deque<Engine::ObjectPtr<Engine::GameObject>>> trailPool_;
    RunTime<std::deque<Engine::ObjectPtr<Engine::GameObject>>> explosionPool_;
    RunTime<Engine::Coroutine> fireworkCoroutine_;
    RunTime<std::vector<Flight>> flights_;
    std::size_t nextFlight_ = 0;
    RunTime<std::vector<ExplosionOff>> explosionsOff_;
    std::size_t nextExplosionOff_ = 0;
    RunTime<Engine::Tween> confettiFade_;
};

} // namespace Corvella::Effects
