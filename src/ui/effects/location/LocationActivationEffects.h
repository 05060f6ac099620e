#pragma once

// The activation and compositor variants of farm location content. They are the plain activation effects
// with the rules location content relies on:
// - ActivateEffectLocation and ActivateDeactivateEffectLocation ignore interruption, so a switch under way
//   keeps running when its owner is interrupted; neither starts by itself (autostart has no effect).
// - ActivateDeactivateEffectFromGlobalDataLocation shows its target exactly when a boolean player variable
//   ("true"/"false" in any letter case, blanks around allowed) is true, `defaultValue` when it has none.
// - DeactivateEffectLocation is the plain DeactivateEffect (interruption switches the target off at once).
// - CompositorEffectLocation is the plain compositor, except that a play with a direction plays no member.
// Every timer reaches its effect only while the effect lives; a second play runs beside the first.

#include "ui/effects/ActivationEffectBase.h"
#include "ui/effects/CompositorEffect.h"

#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Effects {

class ActivateEffectLocation : public ActivateEffect {
public:
    ActivateEffectLocation() = default;
    ActivateEffectLocation(const ActivateEffectLocation&) = default;

    using ActivateEffect::Interrupting;
    void Interrupting() override {}
    bool IsValid(const std::string& sender) override;
};

class ActivateDeactivateEffectLocation : public ActivationEffectBase {
public:
    ActivateDeactivateEffectLocation() = default;
    ActivateDeactivateEffectLocation(const ActivateDeactivateEffectLocation&) = default;

    float deactivateDelay = 0;
    float DeactivateDelay() const noexcept { return deactivateDelay; }

    using BaseEffect::Play;
    void Play() override;
    void Rewind() override { Disable(); }
    bool IsValid(const std::string& sender) override;
    void Do();

protected:
    void Start() override {}

private:
    void DeactivateLater();
};

class ActivateDeactivateEffectFromGlobalDataLocation : public ActivationEffectBase {
public:
    ActivateDeactivateEffectFromGlobalDataLocation() = default;
    ActivateDeactivateEffectFromGlobalDataLocation(const ActivateDeactivateEffectFromGlobalDataLocation&) = default;

    bool defaultValue = false;
    std::string vakueKey;

    // The variable's boolean, or `defaultValue` (no player, no key, no variable, not a boolean, or the
    // application not playing).
    bool Value() const;
    // "true" or "false" in any letter case with blanks around; anything else is no value.
    static std::optional<bool> ParseBool(std::string_view text);

    using BaseEffect::Play;
    void Play() override;
    void Rewind() override;
    bool IsValid(const std::string& sender) override;
    void Do();

private:
    void Switch();
};

class DeactivateEffectLocation : public DeactivateEffect {
public:
    DeactivateEffectLocation() = default;
    DeactivateEffectLocation(const DeactivateEffectLocation&) = default;
};

class CompositorEffectLocation : public CompositorEffect {
public:
    CompositorEffectLocation() = default;
    CompositorEffectLocation(const CompositorEffectLocation&) = default;

    using CompositorEffect::Play;
    // Only the base behaviour: the completion is scheduled, no member plays.
    void Play(bool forward) override { BaseEffect::Play(forward); }
    std::vector<Engine::ObjectPtr<BaseEffect>>& GetEffects() {
        if (!Effects) {
            Effects.emplace();
        }
        return *Effects;
    }
    void AddEffect(BaseEffect* effect);

protected:
    void LogRun() override;
};

} // namespace Corvella::Effects
