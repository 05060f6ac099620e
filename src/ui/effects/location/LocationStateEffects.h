#pragma once

// Location content acting on the farm rather than on its own objects:
// - RunIdleEffect / RunTransitionAnimationEffect re-apply a farm object's saved state to the task containers
//   of a named location, without animation or with the transition animation;
// - SetStateEffect puts a farm object of a named location into a fixed state (the saved state is not changed);
// - SetGlobalValueEffect writes a player variable that other location effects read;
// - SoundPlayEffectLocation plays a sound with its own loop flag, volume and same-clip limit, and can stop
//   other sounds.
// The first four act Delay() seconds after Play, at once or when a Duration() timer ends (SetGlobalValueEffect
// writes at once and again at the end); Rewind acts at once; they never start by themselves. A location that
// is not loaded, or an object without a saved state, makes them do nothing. Every timer reaches its effect
// only while it lives; a second play runs beside the first.

#include "ui/audio/AudioIndex.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/RunTime.h"
#include "ui/effects/location/ILocationStateTarget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Effects {

// The delay and duration timing the four share.
class LocationActionEffect : public BaseEffect {
public:
    using BaseEffect::Interrupting;
    using BaseEffect::Play;
    void Play() override;
    void Rewind() override { Act(); }
    void Interrupting() override;
    void Do();

    const Engine::Tween& TweenDelay() const noexcept { return tweenDelay_; }
    const Engine::Tween& TweenDo() const noexcept { return tweenDo_; }

protected:
    LocationActionEffect() = default;
    LocationActionEffect(const LocationActionEffect&) = default;

    virtual void Act() = 0;
    // Whether Do acts before the Duration() timer too.
    virtual bool ActsAtStart() const { return false; }
    void KillHandles();

    void Start() override {}
    void OnDestroy() override { KillHandles(); }

private:
    RunTime<Engine::Tween> tweenDelay_;
    RunTime<Engine::Tween> tweenDo_;
};

// What the three task-container effects share: the location and the object.
class LocationTaskEffect : public LocationActionEffect {
public:
    std::string location;
    std::string taskName;

    bool IsValid(const std::string& sender) override;

protected:
    LocationTaskEffect() = default;
    LocationTaskEffect(const LocationTaskEffect&) = default;

    void Act() override;
    // Acts on the location found, with the object's saved state.
    virtual void Apply(ILocationStateTarget& target, const TilloraShared::Objects::StateData& state) = 0;
};

class RunIdleEffect : public LocationTaskEffect {
public:
    RunIdleEffect() = default;
    RunIdleEffect(const RunIdleEffect&) = default;

protected:
    void Apply(ILocationStateTarget& target, const TilloraShared::Objects::StateData& state) override;
};

class RunTransitionAnimationEffect : public LocationTaskEffect {
public:
    RunTransitionAnimationEffect() = default;
    RunTransitionAnimationEffect(const RunTransitionAnimationEffect&) = default;

protected:
    void Apply(ILocationStateTarget& target, const TilloraShared::Objects::StateData& state) override;
};

class SetStateEffect : public LocationTaskEffect {
public:
    SetStateEffect() = default;
    SetStateEffect(const SetStateEffect&) = default;

    std::int32_t stateNum = 0;

protected:
    void Apply(ILocationStateTarget& target, const TilloraShared::Objects::StateData& state) override;
};

class SetGlobalValueEffect : public LocationActionEffect {
public:
    SetGlobalValueEffect() = default;
    SetGlobalValueEffect(const SetGlobalValueEffect&) = default;

    std::string key;
    std::string value;

    using LocationActionEffect::Interrupting;
    // Stores the value at once, besides stopping the timers.
    void Interrupting() override;
    bool IsValid(const std::string& sender) override;

protected:
    void Act() override;
    bool ActsAtStart() const override { return true; }
};

class SoundPlayEffectLocation : public BaseEffect {
public:
    SoundPlayEffectLocation() = default;
    SoundPlayEffectLocation(const SoundPlayEffectLocation&) = default;

    float volume = 1;
    Audio::AudioIndex clipNameToPlay{};
    std::int32_t maxSoundOverride = 1;
    bool stopSounds = false;
    std::vector<Audio::AudioIndex> clipsToStop;

    using BaseEffect::Play;
    void Play() override;

protected:
    void OnDestroy() override;

private:
    void PlaySound();

    RunTime<Engine::Tween> tweenDelay_;
};

} // namespace Corvella::Effects
