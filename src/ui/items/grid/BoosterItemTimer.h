#pragma once

// The timer view of a timer SKU on an item: a frame with the remaining time ("1h 30m"). SetupTimer follows
// the SKU's remaining inventory time, counting down each frame; ShowTime shows a fixed time. The view hides
// for less than a second and for an infinite time (more than 365 days). Main thread only.

#include "backend/localization/ILocalizationProvider.h"
#include "framework/core/Clock.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "player/record/IPlayerInventory.h"
#include "player/skus/SkuItem.h"

#include <memory>
#include <optional>

namespace Corvella::Tillora {

class BoosterItemTimer : public Engine::Behaviour {
public:
    BoosterItemTimer() = default;
    BoosterItemTimer(const BoosterItemTimer&) = default;

    Engine::ObjectPtr<Engine::UI::TextLabel> _text;
    Engine::ObjectPtr<Engine::GameObject> _frame;

    // Follows the SKU's remaining inventory time.
    void SetupTimer(SkuId sku, std::shared_ptr<const IPlayerInventory> inventory);
    // Shows a fixed time (no countdown).
    void ShowTime(SkuDuration time);
    // Shows or hides the frame.
    void ShowTimer(bool state);
    bool IsShown() const;

    // The countdown badge of a timed booster: an end time in UTC ticks counted down once a second by a routine
    // (the clock is injected), with the timer look (green back, frame shown) while it runs and the plain look
    // (blue back, frame hidden) once it has run out.
    Engine::ObjectPtr<Engine::UI::Image> timerBack;
    std::string blue;
    std::string green;
    SkuId sku = SkuId::None;
    // Required for SetTimer and SetupCountdown; the texts may be null (the default letters).
    void SetCountdownServices(std::shared_ptr<const IClock> clock,
                              std::shared_ptr<const Localization::ILocalizationProvider> localization = nullptr);
    // The end of the timer in UTC ticks; starts the countdown when none runs.
    void SetTimer(std::int64_t endTicks);
    // The countdown ends at its next tick.
    void StopTimer();
    // The remaining inventory time of `timerSku`: none, or more than 365 days, turns the timer look off; else
    // on, counting down to now + that time.
    void SetupCountdown(SkuId timerSku, const IPlayerInventory& inventory);
    // The timer look on with the time of `seconds` written once (no countdown); `style` changes nothing.
    void SetupTimer(std::int64_t seconds, std::int32_t style);
    bool TimerLookOn() const noexcept { return _state; }
    bool IsCountingDown() const { return _timerCoroutine.IsRunning(); }

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void Update() override;

private:
    Engine::Routine Countdown();
    std::int64_t NowTicks() const;

    std::int64_t _timer = 0;
    Engine::Coroutine _timerCoroutine;
    bool _enabled = true;
    bool _state = true;
    std::shared_ptr<const IClock> clock_;
    std::shared_ptr<const Localization::ILocalizationProvider> localization_;
    std::optional<SkuId> sku_;
    std::shared_ptr<const IPlayerInventory> inventory_;
};

} // namespace Corvella::Tillora
