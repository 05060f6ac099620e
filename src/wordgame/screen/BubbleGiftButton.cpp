/*
 * Shows a button for a caught butterfly's gift, with a countdown or a collect label, a flight
 * toward it and a tutorial tip. The controller decides whether the button is up: EnableView shows
 * it, and the tick each second hides it once the services no longer call for it. The view holds
 * the clocks, all run from Advance: the flight, the tip's way out and the second that calls Tick.
 * The tip comes at the end of a chain: EnableView offers it, the flight's landing queues
 * BubbleGiftTutorialAction, and the action lasts while the tip is up.
 */
#include "wordgame/screen/BubbleGiftButton.h"

#include "platform/engine/Time.h"
#include "ui/widgets/UISafeTool.h"

#include <fmt/format.h>

namespace Corvella::Tillora {

// Negative time counts as zero. The hour is left out while it is 0: 125 s reads 02:05 and 3725 s
// reads 1:02:05.
std::string BubbleGiftButtonView::TimerText(std::chrono::seconds left) {
    const auto total = std::max<std::int64_t>(0, left.count());
    const std::int64_t hours = total / 3600;
    const std::int64_t minutes = (total / 60) % 60;
    const std::int64_t seconds = total % 60;
    return hours > 0 ? fmt::format("{}:{:02}:{:02}", hours, minutes, seconds)
                     : fmt::format("{:02}:{:02}", minutes, seconds);
}

void BubbleGiftButtonView::OnCloned(const Engine::CloneMap& map) {
    _root.Reset(map.Remap(_root.Get()));
    _button.Reset(map.Remap(_button.Get()));
    _timerText.Reset(map.Remap(_timerText.Get()));
    _collectView.Reset(map.Remap(_collectView.Get()));
    _flyObject.Reset(map.Remap(_flyObject.Get()));
    _tutorial.Reset(map.Remap(_tutorial.Get()));
    _tutorialButton.Reset(map.Remap(_tutorialButton.Get()));
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
    _tutorialAnimator.Reset(map.Remap(_tutorialAnimator.Get()));
    _mainCanvas.Reset(map.Remap(_mainCanvas.Get()));
}

void BubbleGiftButtonView::PlayClickAnimation() {
    if (Engine::AnimatorComponent* animator = _mainAnimator.Get()) {
        animator->GetAnimator().Play(ClickState);
    }
}

void BubbleGiftButtonView::SetActive(bool active) {
    if (_root) {
        _root->SetActive(active);
    }
}

void BubbleGiftButtonView::SetTimerView(const std::string& text) {
    if (_timerText) {
        _timerText->GetGameObject()->SetActive(true);
        _timerText->SetText(text);
    }
    if (_collectView) {
        _collectView->SetActive(false);
    }
}

void BubbleGiftButtonView::SetCollectView() {
    if (_timerText) {
        _timerText->GetGameObject()->SetActive(false);
    }
    if (_collectView) {
        _collectView->SetActive(true);
    }
}

// The count runs even without an object to show, so the received handler is still called when it
// ends.
void BubbleGiftButtonView::PlayFlyObject() {
    flyLeft_ = FlySeconds;
    if (_flyObject) {
        _flyObject->SetActive(true);
    }
}

void BubbleGiftButtonView::AdvanceFly(float seconds) {
    if (flyLeft_ <= 0) {
        return;
    }
    flyLeft_ -= seconds;
    if (flyLeft_ <= 0) {
        ReceiveObject();
    }
}

void BubbleGiftButtonView::ReceiveObject() {
    flyLeft_ = 0;
    if (Engine::AnimatorComponent* animator = _mainAnimator.Get()) {
        animator->GetAnimator().Play(ReceiveState);
    }
    if (_flyObject) {
        _flyObject->SetActive(false);
    }
    // Taken out of the member before the call, so it runs once per landing and may itself set a
    // new handler.
    if (auto handler = std::move(onReceived_)) {
        onReceived_ = nullptr;
        handler();
    }
}

void BubbleGiftButtonView::Advance(float seconds) {
    AdvanceFly(seconds);
    // The tip stays up while its out state plays; its object, listener and raised canvas layer are
    // undone only when this count ends.
    if (tutorialOutLeft_ > 0) {
        tutorialOutLeft_ -= seconds;
        if (tutorialOutLeft_ <= 0) {
            tutorialOutLeft_ = 0;
            tutorialShown_ = false;
            if (_tutorial) {
                _tutorial->SetActive(false);
            }
            Widgets::UISafeTool::RemoveAllListenersFromButton(_tutorialButton.Get());
            if (Engine::UI::Canvas* canvas = _mainCanvas.Get()) {
                canvas->SetSortingLayerName(GameLayer);
            }
        }
    }
    if (onSecond_ && _root && _root->ActiveSelf()) {
        secondLeft_ -= seconds;
        if (secondLeft_ <= 0) {
            // Keeps the overshoot: from -0.02 the next tick comes in 0.98 s. After a frame longer
            // than a second the result may still be 0 or less; the count then restarts at 1, so
            // missed seconds give one tick, not several.
            secondLeft_ += 1;
            if (secondLeft_ <= 0) {
                secondLeft_ = 1;
            }
            const auto handler = onSecond_;
            handler();
        }
    }
}

void BubbleGiftButtonView::ShowTutorial() {
    // Without its button the tip could not be closed by a press, so it is not shown at all.
    if (!_tutorial || !_tutorialButton) {
        return;
    }
    tutorialShown_ = true;
    // Cancels a way out in progress, which would otherwise hide the tip shown now.
    tutorialOutLeft_ = 0;
    _tutorial->SetActive(true);
    if (Engine::UI::Canvas* canvas = _mainCanvas.Get()) {
        canvas->SetSortingLayerName(TutorialLayer);
    }
    Widgets::UISafeTool::RemoveAllListenersFromButton(_tutorialButton.Get());
    Engine::ObjectPtr<BubbleGiftButtonView> self(this);
    Widgets::UISafeTool::AddListenerToButton(_tutorialButton.Get(), [self] {
        if (BubbleGiftButtonView* view = self.Get()) {
            view->CloseTutorial();
        }
    });
}

void BubbleGiftButtonView::CloseTutorial() {
    needToShowTutorial_ = false;
    // A second press during the way out does not start it again.
    if (tutorialShown_ && tutorialOutLeft_ <= 0) {
        tutorialOutLeft_ = TutorialOutSeconds;
        if (Engine::AnimatorComponent* animator = _tutorialAnimator.Get()) {
            animator->GetAnimator().Play(TutorialOutState);
        }
    }
}

void BubbleGiftButtonView::Update() {
    // The tip's way out is not slowed by the game's time scale.
    Advance(Engine::Time::UnscaledDeltaTime());
}

Task<> BubbleGiftTutorialAction::InvokeAsync(CancellationToken cancellationToken) {
    if (BubbleGiftButtonView* view = view_.Get()) {
        view->ShowTutorial();
    }
    // The view is looked up again after each wait, since it may be destroyed meanwhile; that ends
    // the action just as a closed tip does.
    while (!cancellationToken.IsCancellationRequested()) {
        BubbleGiftButtonView* view = view_.Get();
        if (view == nullptr || !view->IsTutorialShown()) {
            break;
        }
        Task<> wait = Task<>::Delay(Step, cancellationToken);
        co_await wait;
    }
}

void BubbleGiftButtonController::SetView(BubbleGiftButtonView* view) {
    view_.Reset(view);
    shown_ = false;
    if (view == nullptr) {
        return;
    }
    view->SetActive(false);
    if (IsEnabled() && services_.IsRewardCollected && !services_.IsRewardCollected() &&
        services_.IsButterflyCollected && services_.IsButterflyCollected()) {
        EnableView(true);
    }
}

void BubbleGiftButtonController::EnableView(bool withTutorial) {
    BubbleGiftButtonView* view = view_.Get();
    if (view == nullptr) {
        return;
    }
    view->SetActive(true);
    // Must be set before the Tick below, which does nothing while shown_ is false.
    shown_ = true;
    // The view's callbacks hold the controller weakly, so the view does not keep it alive. The
    // controller has to be owned by a shared_ptr, or the lock fails and the callbacks do nothing.
    std::weak_ptr<BubbleGiftButtonController> ticking = weak_from_this();
    view->SetOnSecond([ticking] {
        if (const auto self = ticking.lock()) {
            self->Tick();
        }
    });
    Widgets::UISafeTool::RemoveAllListenersFromButton(view->_button.Get());
    std::weak_ptr<BubbleGiftButtonController> weak = weak_from_this();
    Widgets::UISafeTool::AddListenerToButton(view->_button.Get(), [weak] {
        if (const auto self = weak.lock()) {
            self->OnPressed();
        }
    });
    Tick();
    if (withTutorial && services_.Placements && services_.DidSeeTutorial && !services_.DidSeeTutorial(TutorialName)) {
        OfferTutorial(*view);
    }
}

// Sends both events and sets the mark as the tip is offered; showing it is left to the landing
// handler in PlayFlyAnimation.
void BubbleGiftButtonController::OfferTutorial(BubbleGiftButtonView& view) {
    if (services_.SendTutorialEvent) {
        services_.SendTutorialEvent("tutorial_started");
        services_.SendTutorialEvent("tutorial_ended");
    }
    view.ActivateTutorFlow();
    if (services_.MarkTutorialSeen) {
        services_.MarkTutorialSeen(TutorialName);
    }
}

void BubbleGiftButtonController::PlayFlyAnimation(IBubbleGiftItemView&) {
    BubbleGiftButtonView* view = view_.Get();
    if (view == nullptr) {
        return;
    }
    // The tip waits for the butterfly to land.
    std::weak_ptr<PlacementCollection> placements = services_.Placements;
    Engine::ObjectPtr<BubbleGiftButtonView> landed(view);
    // Set before the flight starts. Whether the tip is needed is asked at landing, and a view or
    // queue gone by then means no tip.
    view->SetOnReceived([placements, landed] {
        BubbleGiftButtonView* target = landed.Get();
        const auto queue = placements.lock();
        if (target != nullptr && queue && target->NeedToShowTutorial()) {
            queue->Invoke(std::make_shared<BubbleGiftTutorialAction>(target), 0);
        }
    });
    view->PlayFlyObject();
}

// Only ever hides the button; bringing it back takes EnableView. Without the butterfly callback
// caught is false, and the button goes.
void BubbleGiftButtonController::UpdateState() {
    if (!view_) {
        return;
    }
    const bool collected = services_.IsRewardCollected && services_.IsRewardCollected();
    const bool caught = services_.IsButterflyCollected && services_.IsButterflyCollected();
    if (!IsEnabled() || collected || !caught) {
        DisableView();
    }
}

void BubbleGiftButtonController::Tick() {
    BubbleGiftButtonView* view = view_.Get();
    if (view == nullptr || !shown_) {
        return;
    }
    // The gift opened (or the feature off) since the last second: the button goes.
    UpdateState();
    if (!shown_) {
        return;
    }
    // Without a TimeLeft callback the gift counts as ready to collect.
    const std::chrono::seconds left = services_.TimeLeft ? services_.TimeLeft() : std::chrono::seconds::zero();
    if (left > std::chrono::seconds::zero()) {
        view->SetTimerView(BubbleGiftButtonView::TimerText(left));
    } else {
        view->SetCollectView();
    }
}

void BubbleGiftButtonController::OnPressed() {
    // The press plays on the button when there is a gift to open.
    if (services_.OpenPopup && services_.OpenPopup()) {
        if (BubbleGiftButtonView* view = view_.Get()) {
            view->PlayClickAnimation();
        }
    }
}

void BubbleGiftButtonController::DisableView() {
    // Cleared even when the view is gone. The per-second callback stays on the view but has no
    // effect: Advance skips it while the root is inactive, and Tick returns when shown_ is false.
    shown_ = false;
    if (BubbleGiftButtonView* view = view_.Get()) {
        Widgets::UISafeTool::RemoveAllListenersFromButton(view->_button.Get());
        view->SetActive(false);
    }
}

} // namespace Corvella::Tillora
