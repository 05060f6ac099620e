#pragma once

// Restarts a set of farm skeleton animations together and, once the farm object has reached its state,
// runs the one-shot ones to their end and all but stops their redraw, to save frame time. It listens to the
// task containers' notices (each handled once per play) and reads the degraded-mode flag.

#include "framework/core/Event.h"
#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "ui/effects/BaseEffect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Effects {

class RunAllSyncAnimationsEffect : public BaseEffect {
public:
    static constexpr std::int32_t INTERVAL_FOR_LATE_UPDATE = 1000;
    static constexpr std::int32_t UPDATE_FRAMES_COUNT = 10;

    RunAllSyncAnimationsEffect() = default;
    RunAllSyncAnimationsEffect(const RunAllSyncAnimationsEffect& other)
        : BaseEffect(other), setUpListAutomatically(other.setUpListAutomatically), allSyncs(other.allSyncs),
          allSyncsAnims(other.allSyncsAnims) {}

    bool setUpListAutomatically = true;
    std::vector<Engine::ObjectPtr<Engine::SkeletonAnimationComponent>> allSyncs;
    // Entry i is the animation for skeleton i.
    std::vector<std::string> allSyncsAnims;

    using BaseEffect::Play;
    void Play() override;

    void Clear();
    // Every skeleton redraws each frame, or every second frame in degraded mode.
    void ResetIntervalCallForLateUpdate();
    void OnStateSet();
    void OnTaskCompleted();

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetAllIntervals(std::int32_t frames);

    EventSubscription stateSet_;
    EventSubscription taskCompleted_;
};

} // namespace Corvella::Effects
