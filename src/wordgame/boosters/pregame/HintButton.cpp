/*
 * Draws a pre-game booster button in one of two looks: a countdown while a timer deadline lies
 * ahead, otherwise the owned amount. SetAmount chooses the look and starts or stops the Countdown
 * routine, which rereads the deadline on each pass. When time runs out, Countdown takes back the
 * pick through the controller and calls SetAmount again with no timer, which brings the amount
 * back. Unset view references are skipped.
 */
#include "wordgame/boosters/pregame/HintButton.h"

#include "wordgame/boosters/pregame/PreGameBoosterController.h"

#include "player/record/PlayerTime.h"
#include "player/tools/AppTools.h"

#include <algorithm>

namespace Corvella::Lexiweave {

void HintButton::SetServices(std::shared_ptr<const IClock> clock, std::weak_ptr<PreGameBoosterController> controller,
                             std::shared_ptr<const Localization::ILocalizationProvider> localization) {
    clock_ = std::move(clock);
    controller_ = std::move(controller);
    localization_ = std::move(localization);
}

// Besides redirecting the view references, this drops the copied coroutine handle, so the clone
// starts a countdown of its own instead of taking the source's for it.
void HintButton::OnCloned(const Engine::CloneMap& map) {
    _frameImage.Reset(map.Remap(_frameImage.Get()));
    mainButton.Reset(map.Remap(mainButton.Get()));
    plusButton.Reset(map.Remap(plusButton.Get()));
    _infinityTimeSign.Reset(map.Remap(_infinityTimeSign.Get()));
    _plusSign.Reset(map.Remap(_plusSign.Get()));
    amountImage.Reset(map.Remap(amountImage.Get()));
    blockImage.Reset(map.Remap(blockImage.Get()));
    amountText.Reset(map.Remap(amountText.Get()));
    _timeFrame.Reset(map.Remap(_timeFrame.Get()));
    _timeText.Reset(map.Remap(_timeText.Get()));
    v_checkmark.Reset(map.Remap(v_checkmark.Get()));
    _onPurchasedEffect.Reset(map.Remap(_onPurchasedEffect.Get()));
    _timerCoroutine = Engine::Coroutine();
}

// Without a clock the time reads 0, which is before any positive deadline.
std::int64_t HintButton::NowTicks() const {
    return clock_ ? Tillora::PlayerTime::ToTicks(clock_->UtcNow()) : 0;
}

void HintButton::Show(const Engine::ObjectPtr<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

void HintButton::SetFrame(const std::string& sprite) {
    if (Engine::UI::Image* image = _frameImage.Get()) {
        image->SetSprite(sprite);
    }
}

void HintButton::SetBadge(const std::string& sprite) {
    if (Engine::UI::Image* image = amountImage.Get()) {
        image->SetSprite(sprite);
    }
}

// The amount look of SetAmount makes both buttons interactable again, so a lock has to be applied
// after that call to hold. The plus button is disabled here whether locked or not.
void HintButton::SetLocked(bool locked) {
    Show(blockImage, locked);
    if (Engine::UI::Button* button = mainButton.Get()) {
        button->SetInteractable(!locked);
    }
    if (Engine::UI::Button* button = plusButton.Get()) {
        button->SetInteractable(false);
    }
    if (Engine::UI::Image* image = amountImage.Get()) {
        image->SetEnabled(!locked);
    }
    Show(v_checkmark, false);
}

void HintButton::SetAmount(std::int64_t amount, std::int64_t timer, bool highlighted) {
    // Uses the amount before the cap, so a change above MaxShownAmount still sets Updated.
    const std::int64_t hash = amount ^ timer;
    if (hash != _stateHash) {
        _stateHash = hash;
        Updated = true;
    }
    _amount = std::min(amount, MaxShownAmount);
    if (NowTicks() < timer) {
        _timer = timer;
        // A running countdown picks up the new _timer on its next pass and needs no restart. An
        // inactive button starts none; a later SetAmount call made while it is active does.
        if (!_timerCoroutine.IsRunning() && GetGameObject()->ActiveInHierarchy()) {
            _timerCoroutine = StartCoroutine([this] { return Countdown(); });
        }
        Show(_infinityTimeSign, !highlighted);
        Show(v_checkmark, highlighted);
        Show(_timeFrame, true);
        Show(_plusSign, false);
        if (Engine::UI::TextLabel* text = amountText.Get()) {
            text->SetText("");
            text->GetGameObject()->SetActive(false);
        }
        SetBadge(highlighted ? _greenSprite : _blueSprite);
        SetFrame(highlighted ? _greenFrame : _blueFrame);
        return;
    }
    // Stops the countdown when the deadline has passed or the timer was withdrawn, so it cannot
    // later un-pick the booster.
    if (_timerCoroutine.IsRunning()) {
        StopCoroutine(_timerCoroutine);
    }
    _timerCoroutine = Engine::Coroutine();
    if (Engine::UI::Button* button = mainButton.Get()) {
        button->SetInteractable(true);
    }
    if (Engine::UI::Button* button = plusButton.Get()) {
        button->SetInteractable(true);
    }
    SetFrame(_blueFrame);
    Show(_infinityTimeSign, false);
    Show(_timeFrame, false);
    // Three cases: amount 0 shows the plus sign, with no number or checkmark even when
    // highlighted; amount 3 shows the number 3; amount 3 highlighted shows the checkmark instead
    // of the number.
    Show(_plusSign, _amount < 1);
    if (Engine::UI::TextLabel* text = amountText.Get()) {
        text->SetText(std::to_string(_amount));
        text->GetGameObject()->SetActive(!highlighted && _amount > 0);
    }
    Show(v_checkmark, highlighted && _amount > 0);
    // An empty booster keeps the blue frame set above but takes the green badge behind the plus
    // sign.
    if (_amount < 1) {
        SetBadge(_greenSprite);
        if (Engine::UI::TextLabel* text = amountText.Get()) {
            text->SetText("");
        }
    } else {
        SetFrame(highlighted ? _greenFrame : _blueFrame);
        SetBadge(highlighted ? _greenSprite : _blueSprite);
    }
}

Engine::Routine HintButton::Countdown() {
    // The remaining time is computed from the clock on every pass instead of counted down, so late
    // wake-ups add no drift and a changed _timer takes effect.
    for (std::int64_t remaining = _timer - NowTicks(); remaining > 0; remaining = _timer - NowTicks()) {
        if (Engine::UI::TextLabel* text = _timeText.Get()) {
            const auto left = Tillora::SkuDuration(remaining * 100);
            text->SetText(Tillora::AppTools::GetLocalizedTimerString(left, localization_.get()));
        }
        co_await Engine::WaitForSeconds{1.0f};
    }
    // Forgotten before the un-pick: SetAmount below must not see this routine as running.
    _timerCoroutine = Engine::Coroutine();
    if (const auto controller = controller_.lock()) {
        // Picked takes whatever the controller leaves in picked. When the controller is gone, the
        // pick is simply cleared.
        bool picked = false;
        controller->PreGameBoostersPick(Sku, false, picked);
        Picked = picked;
    } else {
        Picked = false;
    }
    // A timer of 0 is never ahead of the clock, so this selects the amount look without highlight.
    SetAmount(_amount, 0, false);
    // With nothing left to use, the first tooltip found under the parent is hidden. The cast is
    // needed because the search is by component and the tooltip is known only by its interface.
    if (_amount == 0) {
        if (Engine::GameObject* parent = GetGameObject()->Parent()) {
            for (Engine::Component* component : parent->GetComponentsInChildren<Engine::Component>(true)) {
                if (auto* tooltip = dynamic_cast<IPreGameHintsTooltip*>(component)) {
                    tooltip->HideTooltip();
                    break;
                }
            }
        }
    }
}

void HintButton::PurchaseAnimationPlay() {
    if (Effects::BaseEffect* effect = _onPurchasedEffect.Get()) {
        effect->Play();
    }
}

void HintButton::OnDestroy() {
    _timerCoroutine = Engine::Coroutine();
}

} // namespace Corvella::Lexiweave
