#pragma once

// The level screen's weekly bonus switcher: a toggle (its state effect plays the new state) with the counter of
// the letters received out of the campaign's letters to collect ("5/9"), on the campaign's letter background.
// Shown only while the weekly bonus runs with a current campaign (refreshed about once a second); at start the
// counter is filled. A letter landing (`UpdateCounter`) shows the counter with the letters still flying
// (`amount`) after the delay; a letter received before changes nothing. The delayed counter runs on the
// controller's routine and ends with it. Main thread only.

#include "rewards/IWeeklyBonusLetters.h"

#include "backend/images/presentation/ImageLoader.h"
#include "ui/effects/BoolEffectVariants.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include "framework/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class WeeklyGameSwitcherView : public Engine::Behaviour {
public:
    WeeklyGameSwitcherView() = default;
    WeeklyGameSwitcherView(const WeeklyGameSwitcherView& other);

    Engine::ObjectPtr<Engine::UI::Button> _buttonSwitcher;
    Engine::ObjectPtr<Presentation::ImageLoader> _buttonIconLoader;
    Engine::ObjectPtr<Effects::BoolEffectVariants> _stateEffect;
    Engine::ObjectPtr<Engine::UI::TextLabel> _counterText;

    bool State() const noexcept { return _state; }
    void SetState(bool state);
    void SetEnabled(bool enabled);
    // The counter's text ("5/9").
    void SetCounterText(const std::string& text);
    void SetLetterImageBackground(const std::string& url);
    // Flips the state (the effect plays it) and returns the new one.
    bool Switcher();

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool _state = false;
    EventSubscription click_;
};

class WeeklyBonusGameSwitcherController : public Engine::Behaviour {
public:
    static constexpr float UpdateInterval = 1.0f;

    WeeklyBonusGameSwitcherController() = default;
    WeeklyBonusGameSwitcherController(const WeeklyBonusGameSwitcherController& other);

    Engine::ObjectPtr<WeeklyGameSwitcherView> _view;
    // Where the collected letters fly to.
    Engine::ObjectPtr<Engine::Transform> _weeklyItemTransform;
    std::shared_ptr<const IWeeklyBonusLetters> letters;

    Engine::Transform* WeeklyItemTransform() const { return _weeklyItemTransform.Get(); }
    // The view shown while the weekly bonus runs with a current campaign.
    void UpdateState();
    // The counter `delay` seconds of game time later, counting `amount` letters still flying, unless the letter
    // (its id; -1 for none) was received before.
    void UpdateCounter(std::int64_t letterId, float delay, std::int32_t amount);
    // The icon shows the picture of the letter with id 1 (when it has one).
    void LoadLetterBackground();

protected:
    void Start() override;
    void OnEnable() override { UpdateState(); }
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    float untilRefresh_ = UpdateInterval;
};

} // namespace Corvella::Tillora
