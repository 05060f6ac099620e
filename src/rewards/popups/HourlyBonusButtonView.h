#pragma once

// The lobby's hourly bonus button: three windows (timer with its bar and countdown, collect, collected), the
// badge of DoubleHourlyBonus held and the collect button. A window switched on activates its object and fades its
// canvas group from 0 to 1 over its transition; switched off it fades to 0 and deactivates (a running fade stops
// first; without a canvas group the state does nothing). Pressed is raised on every press of the collect button.
// Main thread only.

#include "player/skus/SkuBundle.h"

#include "framework/app/IMessenger.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/BaseEffect.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

// One of the button's windows and its fade.
struct HourlyBonusWindowState {
    float _durationTransition = 0.2f;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> _canvasGroup;
    Engine::ObjectPtr<Engine::GameObject> _windowObject;

    void Switch(bool on);
    // Moves a running fade on by `delta` seconds.
    void Advance(float delta);
    bool IsFading() const noexcept { return fading_; }

private:
    bool fading_ = false;
    bool on_ = false;
    float elapsed_ = 0;
};

class HourlyBonusButtonView : public Engine::Behaviour {
public:
    static constexpr const char* MissingButtonWarning =
        "<color=yellow>UIHourlyBonusButton.Start: collectButton is null!</color>";

    // Scene references (any may be missing).
    Engine::ObjectPtr<Engine::UI::Slider> progressBar;
    Engine::ObjectPtr<Engine::UI::Button> collectButton;
    Engine::ObjectPtr<Engine::GameObject> doubledBonus;
    Engine::ObjectPtr<Engine::UI::TextLabel> counter;
    Engine::ObjectPtr<Engine::UI::TextLabel> timerText;
    HourlyBonusWindowState timerState;
    HourlyBonusWindowState collectState;
    HourlyBonusWindowState collectedState;
    float _durationCollected = 2.0f;
    // The collected coins' effect (a coin flying to the HUD's counter; may be missing).
    Engine::ObjectPtr<Effects::BaseEffect> _coinAnimation;
    Engine::ObjectPtr<Engine::GameObject> _viewRoot;

    // Set before the view starts: the countdown text of a time left, where the collected coins are announced (may
    // be null), the lobby's "needs the user's reaction" signal (may be empty), the warning sink.
    std::function<std::string(std::chrono::seconds)> TimerText;
    std::shared_ptr<IMessenger> Messenger;
    std::function<void()> NeedUserReaction;
    std::function<void(const std::string&)> Warn;

    Event<>& Pressed() { return pressed_; }

    void SetVisibility(bool visible);
    void ShowCollectButton();
    void ShowTimer();
    void SetProgress(std::chrono::seconds timeLeft, std::chrono::seconds maxTime);
    void SetDoubleBonus(int count);
    void SetDisabled();
    // The collected window for _durationCollected seconds, then the timer; the HUD's coins count up once the coin
    // effect has played (at once without one).
    void PlayCollectAnimation(const SkuBundle& reward);

    bool IsCollecting() const noexcept { return isCollecting_; }
    const HourlyBonusWindowState* CurrentState() const noexcept { return currentState_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SwitchTo(HourlyBonusWindowState* state);

    int _doubleBonusCounter = -1;
    bool isCollecting_ = false;
    HourlyBonusWindowState* currentState_ = nullptr;
    // Seconds left of the collected window; below 0: none pending.
    float collectedLeft_ = -1;
    Event<> pressed_;
    EventSubscription click_;
};

} // namespace Corvella::Tillora::Presentation
