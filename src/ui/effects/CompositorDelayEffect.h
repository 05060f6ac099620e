#pragma once

// Starts a list of compositors one row after another: member i after i x RowDelay() / speed seconds, with
// the members' durations divided by the speed (and kept so). Inactive members take no row; they are played
// with Play(0, 0), which only schedules their completion.

#include "ui/effects/CompositorEffect.h"

#include <vector>

namespace Corvella::Effects {

class CompositorDelayEffect : public BaseEffect {
public:
    CompositorDelayEffect() = default;
    CompositorDelayEffect(const CompositorDelayEffect& other);

    std::vector<Engine::ObjectPtr<CompositorEffect>> Effects;
    float rowDelay = 0.1f;

    const std::vector<Engine::ObjectPtr<CompositorEffect>>& EffectsList() const noexcept { return Effects; }
    void SetEffectsList(std::vector<Engine::ObjectPtr<CompositorEffect>> effects) { Effects = std::move(effects); }
    float RowDelay() const noexcept { return rowDelay; }
    void SetRowDelay(float value) noexcept { rowDelay = value; }

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    void Rewind() override;
    void Interrupting() override;

    // Starts `Do(count, speed)` after Delay(); schedules no completion and interrupts nothing.
    void Play(int count, float speed);
    void Do();
    // The staggered start of up to `count` rows at `speed`.
    void Do(int count, float speed);
    void PlayAllEffects();
    // Fills the list with every compositor on this object and the active objects below it (this one
    // excluded), in hierarchy order.
    void GetEffectsInHierarchy();
    void PlaySpeedDebug() { Play(5, 2.0f); }

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Tween tweenDelay_;
};

} // namespace Corvella::Effects
