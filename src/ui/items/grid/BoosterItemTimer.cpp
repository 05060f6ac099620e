/*
 * Shows remaining time in two independent ways. The first takes a duration, given directly or read
 * from the inventory by Update, and hides the whole object when it is out of range. The second
 * counts down to an end time in ticks with a coroutine that rewrites the text about once a second
 * and switches frame and background through ShowTimer. SetCountdownServices should come before a
 * countdown, which reads the current time from that clock.
 */
#include "ui/items/grid/BoosterItemTimer.h"

#include "player/record/PlayerTime.h"
#include "player/tools/AppTools.h"

#include <chrono>
#include <utility>

namespace Corvella::Tillora {

void BoosterItemTimer::OnCloned(const Engine::CloneMap& map) {
    _text.Reset(map.Remap(_text.Get()));
    _frame.Reset(map.Remap(_frame.Get()));
    timerBack.Reset(map.Remap(timerBack.Get()));
    // The copied handle belongs to the source's countdown. Cleared, it lets SetTimer start one for
    // the copy.
    _timerCoroutine = Engine::Coroutine();
}

void BoosterItemTimer::SetupTimer(SkuId sku, std::shared_ptr<const IPlayerInventory> inventory) {
    sku_ = sku;
    inventory_ = std::move(inventory);
    // Draws the time at once instead of waiting for the next update.
    Update();
}

void BoosterItemTimer::ShowTime(SkuDuration time) {
    // A directly given time ends the inventory tracking; otherwise the next Update would overwrite
    // it.
    sku_.reset();
    using namespace std::chrono_literals;
    // Both ends are included: 1 second and exactly 365 days are shown, while 0 and 400 days hide
    // the object.
    const bool shown = time >= 1s && time <= std::chrono::hours(24 * 365);
    GetGameObject()->SetActive(shown);
    if (shown && _text) {
        _text->SetText(AppTools::GetTimerString(time));
    }
}

void BoosterItemTimer::ShowTimer(bool state) {
    // The sprite is set only on a change of state. The frame is compared with its own active flag
    // instead, so it is corrected even when the state is the same.
    if (state != _state) {
        _state = state;
        if (Engine::UI::Image* back = timerBack.Get()) {
            back->SetSprite(state ? green : blue);
        }
    }
    if (_frame && _frame->ActiveSelf() != state) {
        _frame->SetActive(state);
    }
}

bool BoosterItemTimer::IsShown() const {
    return GetGameObject()->ActiveSelf();
}

void BoosterItemTimer::Update() {
    if (!sku_) {
        return;
    }
    const SkuId sku = *sku_;
    const SkuDuration left = inventory_ ? inventory_->GetTimer(sku) : SkuDuration::zero();
    ShowTime(left);
    // ShowTime has just cleared sku_, so it is put back to keep the tracking alive.
    sku_ = sku;
}

void BoosterItemTimer::SetCountdownServices(std::shared_ptr<const IClock> clock,
                                            std::shared_ptr<const Localization::ILocalizationProvider> localization) {
    clock_ = std::move(clock);
    localization_ = std::move(localization);
}

std::int64_t BoosterItemTimer::NowTicks() const {
    // Without a clock the current time counts as 0.
    return clock_ ? PlayerTime::ToTicks(clock_->UtcNow()) : 0;
}

void BoosterItemTimer::SetTimer(std::int64_t endTicks) {
    _timer = endTicks;
    _enabled = true;
    // A running countdown is not restarted: it reads _timer anew in each round and so picks up the
    // new end by itself. While the object is inactive in the hierarchy only the values are stored,
    // and a later call has to start the coroutine.
    if (!_timerCoroutine.IsRunning() && GetGameObject()->ActiveInHierarchy()) {
        _timerCoroutine = StartCoroutine([this] { return Countdown(); });
    }
}

void BoosterItemTimer::StopTimer() {
    // The coroutine notices this when it next wakes. A SetTimer before then simply lets it carry
    // on.
    _enabled = false;
}

void BoosterItemTimer::SetupCountdown(SkuId timerSku, const IPlayerInventory& inventory) {
    const SkuDuration left = inventory.GetTimer(timerSku);
    if (left <= SkuDuration::zero() || left > std::chrono::hours(24 * 365)) {
        ShowTimer(false);
        return;
    }
    ShowTimer(true);
    // The end time is in ticks of a ten-millionth of a second: 90 seconds left adds 900,000,000 to
    // the current ticks.
    SetTimer(NowTicks() +
             std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(left).count());
}

// Writes a fixed text and starts no countdown; the second argument is not used.
void BoosterItemTimer::SetupTimer(std::int64_t seconds, std::int32_t) {
    ShowTimer(true);
    if (_text) {
        _text->SetText(AppTools::GetLocalizedTimerString(std::chrono::seconds(seconds), localization_.get()));
    }
}

Engine::Routine BoosterItemTimer::Countdown() {
    while (_enabled) {
        // Worked out from the clock in every round rather than by subtracting a second, so late
        // wake-ups do not add up to an error.
        const std::int64_t remaining = _timer - NowTicks();
        if (remaining <= 0) {
            ShowTimer(false);
            break;
        }
        if (_text) {
            // Integer division drops the fraction: with 2.9 seconds left the text shows 2.
            const auto whole = std::chrono::seconds(remaining / PlayerTime::TicksPerSecond);
            _text->SetText(AppTools::GetLocalizedTimerString(whole, localization_.get()));
        }
        co_await Engine::WaitForSeconds{1.0f};
    }
    // Forgotten, so that the next SetTimer starts a new one.
    _timerCoroutine = Engine::Coroutine();
}

} // namespace Corvella::Tillora
