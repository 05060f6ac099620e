#pragma once

// Starts a list of effects together after its own delay; can loop the start and chain a follow-up effect.
// Members run side by side, each shaped by its own delay and duration. Missing members are reported and
// skipped; the others still play.

#include "platform/engine/Object.h"
#include "ui/effects/BaseEffect.h"

#include <optional>
#include <vector>

namespace Corvella::Effects {

class CompositorEffect : public BaseEffect {
public:
    CompositorEffect() = default;
    CompositorEffect(const CompositorEffect& other);

    // The members; a list absent from the scene data is `std::nullopt`.
    std::optional<std::vector<Engine::ObjectPtr<BaseEffect>>> Effects{std::in_place};
    Engine::ObjectPtr<BaseEffect> onCompleteEffect;

    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    void Play(float value) override;
    void Play(Engine::Vector3 vector, bool forced) override;
    void Play(bool forward) override;
    void Rewind() override;
    bool IsValid(const std::string& sender) override;
    void Interrupting() override;

    // The start step: plays every member.
    void Do();
    // Kills the pending start, the repeating start and the pending follow-up.
    void KillAndClear();
    // Fills `duration` with the sum of the members' durations (the members are not chained by it).
    void GetSummDuration();

    const Engine::Tween& TweenDelay() const noexcept { return tweenDelay_; }
    // The repeating starts of looped plays that are still running.
    std::size_t RunningLoopCount() const;
    const Engine::Tween& TweenOnComplete() const noexcept { return tweenOnComplete_; }

protected:
    // The debug line of each start step (isDebug): the object's name and the game time.
    virtual void LogRun();
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void LogNullMember(bool withObjectName);
    template <typename F> void ForEachPresent(F&& call);

    Engine::Tween tweenDelay_;
    // The repeating starts of looped plays, held so that interrupting and destroying stop them.
    std::vector<Engine::Tween> loopTweens_;
    Engine::Tween tweenOnComplete_;
};

} // namespace Corvella::Effects
