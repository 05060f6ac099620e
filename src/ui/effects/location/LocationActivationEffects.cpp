/*
 * Switches a location's target object on or off after optional waits. Play runs the base part,
 * then goes to Do directly or through the delay timer, and Do switches the target through Enable
 * and Disable, with a further timer when there is a duration. The variant bound to a player
 * variable asks Value for the direction at the moment of switching. The other methods check the
 * settings and extend the compositor's list.
 */
#include "ui/effects/location/LocationActivationEffects.h"

#include "framework/core/AsciiText.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/location/ILocationEffectServices.h"

#include <algorithm>
#include <cctype>

namespace Corvella::Effects {

// ActivateEffectLocation

bool ActivateEffectLocation::IsValid(const std::string& sender) {
    (void)sender;
    if (transform) {
        return true;
    }
    Engine::Debug::LogWarning(std::string(EffectLog::Error) + "is empty", this);
    return false;
}

// ActivateDeactivateEffectLocation

void ActivateDeactivateEffectLocation::Play() {
    BaseEffect::Play();
    // Without a positive delay Do runs inside this call, so the target is already on when Play
    // returns.
    if (delay > 0) {
        // The timer takes a method of the base class, so the pointer is cast down to it. Such a
        // pointer may only be called on an object of this class, which `this` is.
        StartDelay(Delay(), static_cast<void (ActivationEffectBase::*)()>(&ActivateDeactivateEffectLocation::Do));
    } else {
        Do();
    }
}

// With a duration of 2 and a deactivateDelay of 0.5 the target is on at once and off 2.5 seconds
// later. With a duration of 0 it stays on and deactivateDelay plays no part.
void ActivateDeactivateEffectLocation::Do() {
    Enable();
    if (Duration() > 0) {
        StartDuration(Duration(), static_cast<void (ActivationEffectBase::*)()>(
                                      &ActivateDeactivateEffectLocation::DeactivateLater));
    }
}

void ActivateDeactivateEffectLocation::DeactivateLater() {
    // The wait replaces the duration timer's handle.
    Engine::ObjectPtr<ActivateDeactivateEffectLocation> self(this);
    tweenDo_ = Tweens().DelayedCall(
        DeactivateDelay(),
        [self] {
            if (ActivateDeactivateEffectLocation* effect = self.Get()) {
                effect->Disable();
            }
        },
        true);
}

bool ActivateDeactivateEffectLocation::IsValid(const std::string& sender) {
    (void)sender;
    return IsValidTarget(" _transform is NULL");
}

// ActivateDeactivateEffectFromGlobalDataLocation

std::optional<bool> ActivateDeactivateEffectFromGlobalDataLocation::ParseBool(std::string_view text) {
    // std::isspace is undefined for negative values, which a plain char can have for non-ASCII
    // text, hence the cast.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    // " TRUE " matches after trimming; "1" or "yes" matches neither word and gives no value.
    if (AsciiText::EqualsIgnoreCase(text, "true")) {
        return true;
    }
    if (AsciiText::EqualsIgnoreCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

bool ActivateDeactivateEffectFromGlobalDataLocation::Value() const {
    const ILocationEffectServices* farm = CurrentLocationServices();
    // The null check has to come first, as the conditions after it call through `farm`.
    if (farm == nullptr || !farm->IsApplicationPlaying() || !farm->HasPlayerVariables() || vakueKey.empty()) {
        return defaultValue;
    }
    std::string text;
    if (!farm->TryGetPlayerVariable(vakueKey, text)) {
        return defaultValue;
    }
    return ParseBool(text).value_or(defaultValue);
}

void ActivateDeactivateEffectFromGlobalDataLocation::Play() {
    BaseEffect::Play();
    if (delay > 0) {
        StartDelay(Delay(),
                   static_cast<void (ActivationEffectBase::*)()>(&ActivateDeactivateEffectFromGlobalDataLocation::Do));
    } else {
        Do();
    }
}

// Here the duration is a second wait before the switch, not a time spent on: a delay of 1 and a
// duration of 2 switch the target after 3 seconds.
void ActivateDeactivateEffectFromGlobalDataLocation::Do() {
    if (Duration() <= 0) {
        Switch();
        return;
    }
    StartDuration(Duration(), static_cast<void (ActivationEffectBase::*)()>(
                                  &ActivateDeactivateEffectFromGlobalDataLocation::Switch));
}

// The variable is read now, after the waits, so a change made since Play decides the direction.
void ActivateDeactivateEffectFromGlobalDataLocation::Switch() {
    if (Value()) {
        Enable();
    } else {
        Disable();
    }
}

// Takes the opposite of the variable's present value, at once and without the waits of Play; what
// Play last did is not remembered.
void ActivateDeactivateEffectFromGlobalDataLocation::Rewind() {
    if (Value()) {
        Disable();
    } else {
        Enable();
    }
}

bool ActivateDeactivateEffectFromGlobalDataLocation::IsValid(const std::string& sender) {
    (void)sender;
    // Both settings are checked before returning, so one call logs every missing one.
    bool valid = true;
    if (!transform) {
        Engine::Debug::LogError(std::string(EffectLog::Error) + ClassName() + " _transform is NULL", this);
        valid = false;
    }
    if (vakueKey.empty()) {
        Engine::Debug::LogError(std::string(EffectLog::Error) + "_vakueKey is empty", this);
        valid = false;
    }
    return valid;
}

// CompositorEffectLocation

void CompositorEffectLocation::AddEffect(BaseEffect* effect) {
    // GetEffects creates the list when there is none yet, so this works on a compositor that never
    // had members.
    GetEffects().emplace_back(effect);
}

void CompositorEffectLocation::LogRun() {
    Engine::Debug::LogError(ObjectName(), this);
}

} // namespace Corvella::Effects
