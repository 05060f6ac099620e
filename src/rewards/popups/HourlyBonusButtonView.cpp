/*
 * Shows one of three windows (timer, collect, collected) and cross-fades between them. Requests go
 * through SwitchTo, which starts the fades, and Update advances them frame by frame. While the
 * collected window runs, isCollecting_ makes ShowTimer and ShowCollectButton do nothing, so the
 * controller's regular refresh can't cut it short; Update then returns to the timer.
 */
#include "rewards/popups/HourlyBonusButtonView.h"

#include "player/skus/SkuId.h"
#include "puzzle/plugins/LiveOpsMessages.h"

#include "framework/app/MessengerExtensions.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace Corvella::Tillora::Presentation {

void HourlyBonusWindowState::Switch(bool on) {
    Engine::UI::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    // Each switch restarts the fade from its far end, alpha 0 going in and 1 going out, even if
    // another fade was half done.
    fading_ = true;
    on_ = on;
    elapsed_ = 0;
    if (on) {
        if (Engine::GameObject* window = _windowObject.Get()) {
            window->SetActive(true);
        }
        group->SetAlpha(0);
    } else {
        group->SetAlpha(1);
    }
    // Applies the first step at once: with a transition of zero the switch is complete before this
    // returns.
    Advance(0);
}

void HourlyBonusWindowState::Advance(float delta) {
    Engine::UI::CanvasGroup* group = _canvasGroup.Get();
    if (!fading_ || group == nullptr) {
        return;
    }
    elapsed_ += delta;
    // The share of the fade done. With a transition of 0.4 s and 0.1 s elapsed, t is 0.25: alpha
    // 0.25 fading in, 0.75 fading out.
    const float t = _durationTransition > 0 ? std::clamp(elapsed_ / _durationTransition, 0.0f, 1.0f) : 1.0f;
    group->SetAlpha(on_ ? t : 1 - t);
    if (t >= 1.0f) {
        fading_ = false;
        // The window is deactivated only at the end of its fade out, so that it stays visible
        // while fading.
        if (!on_) {
            if (Engine::GameObject* window = _windowObject.Get()) {
                window->SetActive(false);
            }
        }
    }
}

void HourlyBonusButtonView::Start() {
    if (Engine::UI::Button* button = collectButton.Get()) {
        const Engine::ObjectPtr<HourlyBonusButtonView> self(this);
        click_ = button->OnClick().Subscribe([self] {
            if (HourlyBonusButtonView* view = self.Get()) {
                view->pressed_.Raise();
            }
        });
    } else if (Warn) {
        Warn(MissingButtonWarning);
    }
}

void HourlyBonusButtonView::Update() {
    const float delta = Engine::Time::DeltaTime();
    timerState.Advance(delta);
    collectState.Advance(delta);
    collectedState.Advance(delta);
    // Zero or more means the collected window is running; -1 means it is not.
    if (collectedLeft_ >= 0) {
        collectedLeft_ -= delta;
        if (collectedLeft_ < 0) {
            // Must be cleared before ShowTimer, which returns at once while it is set.
            isCollecting_ = false;
            ShowTimer();
        }
    }
}

void HourlyBonusButtonView::OnDestroy() {
    click_.Dispose();
    collectedLeft_ = -1;
}

void HourlyBonusButtonView::SetVisibility(bool visible) {
    if (Engine::GameObject* root = _viewRoot.Get()) {
        root->SetActive(visible);
    }
}

void HourlyBonusButtonView::SwitchTo(HourlyBonusWindowState* state) {
    for (HourlyBonusWindowState* window : {&timerState, &collectState, &collectedState}) {
        // Also fades out a window that is active without being the current one, such as one left
        // active before the first switch.
        if (window != state &&
            (window == currentState_ || (window->_windowObject && window->_windowObject->ActiveSelf()))) {
            window->Switch(false);
        }
    }
    if (state != nullptr) {
        state->Switch(true);
    }
    currentState_ = state;
}

void HourlyBonusButtonView::ShowCollectButton() {
    // Refreshes repeat this call, so the state already shown is left alone: otherwise the fade
    // would restart and NeedUserReaction would be raised each time.
    if (isCollecting_ || currentState_ == &collectState) {
        return;
    }
    if (NeedUserReaction) {
        NeedUserReaction();
    }
    if (Engine::UI::Button* button = collectButton.Get()) {
        button->SetInteractable(true);
    }
    SwitchTo(&collectState);
}

void HourlyBonusButtonView::ShowTimer() {
    if (isCollecting_ || currentState_ == &timerState) {
        return;
    }
    if (Engine::UI::Button* button = collectButton.Get()) {
        button->SetInteractable(false);
    }
    SwitchTo(&timerState);
}

void HourlyBonusButtonView::SetProgress(std::chrono::seconds timeLeft, std::chrono::seconds maxTime) {
    if (Engine::UI::Slider* bar = progressBar.Get()) {
        bar->SetRange(0, static_cast<float>(maxTime.count()));
        // The bar fills with the time passed: with 900 s left of 3600 s it stands at 2700, three
        // quarters. Set without notifying, so listeners don't take it for a user's change.
        bar->SetValueWithoutNotify(static_cast<float>((maxTime - timeLeft).count()));
    }
    if (Engine::UI::TextLabel* label = timerText.Get(); label != nullptr && TimerText) {
        // A countdown: a text screen reads it as it is, and its ticks alone are no new screen.
        label->SetRunningClock(true);
        label->SetText(TimerText(timeLeft));
    }
}

void HourlyBonusButtonView::SetDoubleBonus(int count) {
    if (count == _doubleBonusCounter) {
        return;
    }
    _doubleBonusCounter = count;
    if (Engine::GameObject* badge = doubledBonus.Get()) {
        badge->SetActive(count > 0);
        // At zero the badge is hidden and its old text stays; the next count above zero differs
        // from the stored one and writes it anew.
        if (Engine::UI::TextLabel* label = counter.Get(); label != nullptr && count > 0) {
            label->SetText(std::to_string(count));
        }
    }
}

void HourlyBonusButtonView::SetDisabled() {
    SetVisibility(false);
    if (currentState_ != nullptr) {
        currentState_->Switch(false);
        // With no current state, the next ShowTimer or ShowCollectButton does a full switch
        // instead of returning early.
        currentState_ = nullptr;
        return;
    }
    // No window was current, so whatever is still active is turned off directly, without a fade.
    for (HourlyBonusWindowState* window : {&timerState, &collectState, &collectedState}) {
        if (Engine::GameObject* object = window->_windowObject.Get()) {
            object->SetActive(false);
        }
    }
}

void HourlyBonusButtonView::PlayCollectAnimation(const SkuBundle&) {
    if (Engine::UI::Button* button = collectButton.Get()) {
        button->SetInteractable(false);
    }
    SwitchTo(&collectedState);
    // Set with the countdown below: from here the collected window holds until Update has used up
    // the duration.
    isCollecting_ = true;
    collectedLeft_ = std::max(0.0f, _durationCollected);
    // Captures the messenger, not the view, so the coin counter message can still be sent if the
    // view has gone before the effect ends.
    const auto countUp = [messenger = Messenger] {
        if (messenger) {
            TriggerSkuCounterUpdateMessage message(SkuId::Coins, "HourlyBonus");
            MessengerExtensions::Send(*messenger, message);
        }
    };
    Effects::BaseEffect* coins = _coinAnimation.Get();
    // Without a coin effect there is no completion to wait for, so the counter is updated at once.
    if (coins == nullptr) {
        countUp();
        return;
    }
    // The effect drops its completion handler once it has run.
    coins->SetOnCompleteAction(countUp);
    coins->Play();
}

} // namespace Corvella::Tillora::Presentation
