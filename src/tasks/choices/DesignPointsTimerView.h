#pragma once

// The time left of the design points offer period: "5:03:09" under one day, "2d 7h" from one day on, hidden
// at 0 and for a period without end (the largest time span). Once shown it ticks down by one second each
// second of game time until the component goes. Also used by the design points task view of the shared
// popups. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/BaseEffect.h"

#include <chrono>
#include <string>

namespace Corvella::Tillora {

class DesignPointsTimerView : public Engine::Behaviour {
public:
    DesignPointsTimerView() = default;
    DesignPointsTimerView(const DesignPointsTimerView& other);

    Engine::ObjectPtr<Engine::GameObject> _timerContainer;
    Engine::ObjectPtr<Engine::UI::TextLabel> _timerTMP;
    Engine::ObjectPtr<Effects::BaseEffect> _effect;

    // Keeps the time left, plays the effect and starts ticking unless it ticks already.
    void Show(std::chrono::seconds left);
    std::string TimerText() const;
    void SetTimerText(const std::string& text);
    void SetViewActive(bool active);
    void UpdateView();
    // Stops the ticking (a kept popup restarts it with its next Show).
    void StopTicking();
    std::chrono::seconds TimeLeft() const noexcept { return timer_; }
    bool IsTicking() const;

    // The text of a time left: "{h}:{mm}:{ss}" under one day, "{d}d {h}h" from one day on.
    static std::string FormatTimeLeft(std::chrono::seconds left);

protected:
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Routine Tick();

    std::chrono::seconds timer_{0};
    Engine::Coroutine timerRoutine_;
};

} // namespace Corvella::Tillora
