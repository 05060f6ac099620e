/*
 * Drives a toggle button with a letter counter from a shared letters source. The controller polls
 * that source and switches the view's whole object on or off, while counter texts are pushed into
 * the view as letters land. The view wraps the button, icon, label and effect, and skips whichever
 * of them is unset. Clicks go straight to the view and flip its state without passing through the
 * controller.
 */
#include "rewards/WeeklyBonusGameSwitcherController.h"

#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

#include <optional>
#include <utility>

namespace Corvella::Tillora {

// The click subscription is left out of the copy: it belongs to the source's button, and the clone
// makes its own in Start.
WeeklyGameSwitcherView::WeeklyGameSwitcherView(const WeeklyGameSwitcherView& other)
    : Behaviour(other), _buttonSwitcher(other._buttonSwitcher), _buttonIconLoader(other._buttonIconLoader),
      _stateEffect(other._stateEffect), _counterText(other._counterText), _state(other._state) {}

void WeeklyGameSwitcherView::Start() {
    // Dropping an earlier subscription first keeps one click from flipping the state twice.
    click_.Dispose();
    if (Engine::UI::Button* button = _buttonSwitcher.Get()) {
        Engine::ObjectPtr<WeeklyGameSwitcherView> self(this);
        click_ = button->OnClick().Subscribe([self] {
            if (WeeklyGameSwitcherView* view = self.Get()) {
                view->Switcher();
            }
        });
    }
    // A clone can arrive with a copied true state, so the state and its effect are both set back
    // to off.
    SetState(false);
}

void WeeklyGameSwitcherView::OnDestroy() {
    click_.Dispose();
    Behaviour::OnDestroy();
}

// The copied references still name the source's objects; the map exchanges them for the clone's.
void WeeklyGameSwitcherView::OnCloned(const Engine::CloneMap& map) {
    _buttonSwitcher.Reset(map.Remap(_buttonSwitcher.Get()));
    _buttonIconLoader.Reset(map.Remap(_buttonIconLoader.Get()));
    _stateEffect.Reset(map.Remap(_stateEffect.Get()));
    _counterText.Reset(map.Remap(_counterText.Get()));
}

void WeeklyGameSwitcherView::SetState(bool state) {
    _state = state;
    if (Effects::BoolEffectVariants* effect = _stateEffect.Get()) {
        effect->Play(state);
    }
}

void WeeklyGameSwitcherView::SetEnabled(bool enabled) {
    GetGameObject()->SetActive(enabled);
}

void WeeklyGameSwitcherView::SetCounterText(const std::string& text) {
    if (Engine::UI::TextLabel* label = _counterText.Get()) {
        label->SetText(text);
    }
}

void WeeklyGameSwitcherView::SetLetterImageBackground(const std::string& url) {
    if (Presentation::ImageLoader* loader = _buttonIconLoader.Get()) {
        loader->SetImageUrl(url);
    }
}

bool WeeklyGameSwitcherView::Switcher() {
    SetState(!_state);
    return _state;
}

WeeklyBonusGameSwitcherController::WeeklyBonusGameSwitcherController(const WeeklyBonusGameSwitcherController& other)
    : Behaviour(other), _view(other._view), _weeklyItemTransform(other._weeklyItemTransform), letters(other.letters) {}

void WeeklyBonusGameSwitcherController::OnCloned(const Engine::CloneMap& map) {
    _view.Reset(map.Remap(_view.Get()));
    _weeklyItemTransform.Reset(map.Remap(_weeklyItemTransform.Get()));
}

void WeeklyBonusGameSwitcherController::Start() {
    UpdateState();
    // Id -1 stands for no letter, and with no delay and nothing flying the text is set within this
    // call.
    UpdateCounter(-1, 0.0f, 0);
}

void WeeklyBonusGameSwitcherController::Update() {
    untilRefresh_ -= Engine::Time::DeltaTime();
    if (untilRefresh_ > 0) {
        return;
    }
    // The full interval is restored and any overshoot dropped: with 0.01 left and a 0.05 frame the
    // timer reaches -0.04, then returns to 1, so a long frame causes one refresh, not several.
    untilRefresh_ = UpdateInterval;
    UpdateState();
}

void WeeklyBonusGameSwitcherController::UpdateState() {
    if (WeeklyGameSwitcherView* view = _view.Get()) {
        view->SetEnabled(letters && letters->IsRunning());
    }
}

void WeeklyBonusGameSwitcherController::UpdateCounter(std::int64_t letterId, float delay, std::int32_t amount) {
    WeeklyGameSwitcherView* view = _view.Get();
    if (view == nullptr) {
        return;
    }
    view->SetState(true);
    // This result is only tested, as a gate on the letter's id. The text itself is asked for again
    // with id -1 when it is shown, so a delayed counter reflects the letters at that moment.
    if (!letters || !letters->Counter(letterId, amount)) {
        return;
    }
    const auto show = [](WeeklyBonusGameSwitcherController& controller, std::int32_t flying) {
        WeeklyGameSwitcherView* shown = controller._view.Get();
        const std::optional<std::string> text =
            controller.letters ? controller.letters->Counter(-1, flying) : std::nullopt;
        if (shown != nullptr && text) {
            shown->SetCounterText(*text);
        }
    };
    if (delay <= 0) {
        show(*this, amount);
        return;
    }
    Engine::ObjectPtr<WeeklyBonusGameSwitcherController> self(this);
    StartCoroutine([self, delay, amount, show]() -> Engine::Routine {
        Engine::WaitForSeconds wait{delay};
        co_await wait;
        // The controller is looked up again after the wait, because it may have been destroyed
        // meanwhile.
        if (WeeklyBonusGameSwitcherController* controller = self.Get()) {
            show(*controller, amount);
        }
    });
}

void WeeklyBonusGameSwitcherController::LoadLetterBackground() {
    WeeklyGameSwitcherView* view = _view.Get();
    if (view == nullptr || !letters || !letters->IsRunning()) {
        return;
    }
    // An empty address leaves the icon's present picture in place.
    if (const std::string url = letters->FirstLetterIconUrl(); !url.empty()) {
        view->SetLetterImageBackground(url);
    }
}

} // namespace Corvella::Tillora
