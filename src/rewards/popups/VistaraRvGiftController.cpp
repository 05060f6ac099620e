/*
 * Offers one gift at a time. Update polls the source while active_ is false; a due gift sets
 * active_, which stops the polling, and starts one of two coroutines. The flying routine can end
 * its own offer when the gift has crossed, while the popup routine finishes after queueing and
 * leaves the offer open. TakeGift and EndOffer close an offer from outside: both stop the routine,
 * clear active_ and reset the view, after which polling resumes.
 */
#include "rewards/popups/VistaraRvGiftController.h"

#include "framework/app/MessengerExtensions.h"
#include "platform/engine/Time.h"

#include <cmath>

namespace Corvella::Tillora::Presentation {

// The registration belongs to the old messenger, so it is dropped before services_ is replaced;
// afterwards StopListening could only reach the new one.
void VistaraRvGiftController::SetServices(VistaraRvGiftServices services) {
    StopListening();
    services_ = std::move(services);
    if (IsActiveAndEnabled() && IsViewLoaded()) {
        ListenForClosedPopups();
    }
}

void VistaraRvGiftController::Awake() {
    ViewController<InGameRVGiftView>::Awake();
    rvController_.Reset(GetComponent<InGameRvPopupController>());
}

// The view stays hidden until the flying routine shows it.
void VistaraRvGiftController::OnViewLoaded() {
    InGameRVGiftView* view = View();
    view->SetActive(false);
    if (view->button) {
        // The button may outlive the controller: the listener finds it through a pointer that knows it is gone.
        Engine::ObjectPtr<VistaraRvGiftController> self(this);
        view->button->OnClick().AddListener([self] {
            if (VistaraRvGiftController* controller = self.Get()) {
                controller->OnGiftClicked();
            }
        });
    }
    ListenForClosedPopups();
}

void VistaraRvGiftController::OnEnable() {
    // Again on every enable, not only when the view is loaded: a disable stops the listening, and a gift offered as
    // the popup afterwards would otherwise never end.
    if (IsViewLoaded()) {
        ListenForClosedPopups();
    }
}

void VistaraRvGiftController::Update() {
    if (active_ || !IsViewLoaded()) {
        return;
    }
    timer_ += Engine::Time::DeltaTime();
    if (timer_ < PollSeconds) {
        return;
    }
    // Starts again from zero instead of keeping the surplus: 0.98 s plus a frame of 0.05 s makes a
    // poll at 1.03 s, and the next one is a full second later. A source without a gift is
    // therefore asked again after PollSeconds.
    timer_ = 0.0f;
    std::int32_t delay = 0;
    std::int32_t duration = 0;
    bool asPopup = false;
    bool isSticky = false;
    if (!rvController_ || !rvController_->TryGetSetup(delay, duration, asPopup, isSticky)) {
        return;
    }
    // Set before the routine has waited out its delay, so the next Update cannot start a second
    // offer meanwhile.
    active_ = true;
    delay_ = delay;
    duration_ = duration;
    asPopup_ = asPopup;
    View()->SetTimerActive(false);
    if (asPopup_) {
        timerCoroutine_ = StartCoroutine([this]() { return PopupRoutine(); });
    } else {
        View()->SetGiftType(FlyGiftType::Popup);
        timerCoroutine_ = StartCoroutine([this]() { return FlyingRoutine(); });
    }
}

Engine::Routine VistaraRvGiftController::PopupRoutine() {
    Engine::WaitForSeconds wait{static_cast<float>(delay_)};
    co_await wait;
    auto inData = std::make_shared<RvGiftX2PopupInData>(rvController_.Get());
    FunnelPtr funnel = services_.CreateFunnel ? services_.CreateFunnel("Vistara", "RVGift")
                                              : Funnel::Create(std::string("Vistara"), std::string("RVGift"), {});
    if (services_.Enqueue) {
        services_.Enqueue(
            std::make_shared<RvGiftX2PopupAction>(std::move(inData), nullptr, std::move(funnel), services_.Messenger),
            0);
    }
    View()->ResetView();
    // The offer stays until the popup's closed message.
}

Engine::Routine VistaraRvGiftController::FlyingRoutine() {
    Engine::WaitForSeconds wait{static_cast<float>(delay_)};
    co_await wait;
    View()->SetActive(true);
    View()->MoveInWave(static_cast<float>(duration_));
    // Taken after the delay, so the waiting does not use up the crossing time. Without a source
    // the finish is now, and the gift ends as soon as it is off screen.
    const UtcTime finish = rvController_ ? rvController_->GetFinishTime(duration_) : Now();
    if (rvController_) {
        rvController_->ItemShown();
    }
    while (true) {
        const UtcTime now = Now();
        if (finish <= now && !View()->IsGiftOnScreen()) {
            View()->ResetView();
            // The routine drops its own handle before it returns, so a later StopRoutine has
            // nothing left to stop.
            timerCoroutine_.reset();
            if (rvController_) {
                rvController_->ItemSkipped();
            }
            active_ = false;
            co_return;
        }
        // Past the finish time, while the gift is still crossing, the countdown rests at zero.
        const auto left =
            std::max(std::chrono::duration_cast<std::chrono::seconds>(finish - now), std::chrono::seconds::zero());
        // The time left is cut to whole seconds: with 4.7 s to go the default text is "4s".
        View()->SetTimerText(services_.TimerText ? services_.TimerText(left) : std::to_string(left.count()) + "s");
        Engine::WaitForSeconds second{1.0f};
        co_await second;
    }
}

void VistaraRvGiftController::OnGiftClicked() {
    // takeCall_ is held while the clip plays, so a second tap cannot take the same gift twice.
    if (!IsActiveAndEnabled() || !active_ || takeCall_) {
        return;
    }
    Engine::AnimatorComponent* animator = IsViewLoaded() ? View()->mainAnimator.Get() : nullptr;
    if (animator == nullptr || !animator->GetAnimator().Play(ExplodeClip)) {
        TakeGift();
        return;
    }
    // The clip's length in whole frames (a tie to the even frame), then the gift.
    const Engine::AnimationClip* clip = animator->GetAnimator().CurrentClip();
    // A clip of 0.75 s at 30 frames a second has 22.5 frames, which rounds to 22 and gives about
    // 0.733 s. Without a clip or a positive frame rate the wait is zero.
    const float seconds = clip != nullptr && clip->frameRate > 0.0f
                              ? std::nearbyint(clip->length * clip->frameRate) / clip->frameRate
                              : 0.0f;
    takeCall_ = CallAfter(seconds, [this] {
        takeCall_.reset();
        TakeGift();
    });
    // With no call scheduled the tap would have no effect, so the gift is taken right away.
    if (!takeCall_) {
        TakeGift();
    }
}

// The routine is stopped first, so the flying loop can no longer report a tapped gift as skipped.
void VistaraRvGiftController::TakeGift() {
    StopRoutine();
    if (rvController_) {
        rvController_->GiftButtonClickHandler();
    }
    active_ = false;
    if (IsViewLoaded()) {
        View()->ResetView();
    }
}

void VistaraRvGiftController::Receive(RvGiftX2PopupClosedMessage&) {
    EndOffer();
}

void VistaraRvGiftController::OnDisable() {
    StopListening();
    EndOffer();
}

void VistaraRvGiftController::OnDestroy() {
    StopListening();
}

// Also runs when nothing is offered, as on a disable while idle. The source is not told that the
// offer ended; ItemSkipped belongs to the flying routine alone.
void VistaraRvGiftController::EndOffer() {
    StopRoutine();
    // A tap whose clip is still playing is given up too, otherwise TakeGift would run after the
    // offer had ended.
    if (takeCall_) {
        StopCoroutine(*takeCall_);
        takeCall_.reset();
    }
    active_ = false;
    if (IsViewLoaded()) {
        View()->ResetView();
    }
}

void VistaraRvGiftController::StopRoutine() {
    if (timerCoroutine_) {
        StopCoroutine(*timerCoroutine_);
        timerCoroutine_.reset();
    }
}

// Called from SetServices, OnViewLoaded and OnEnable, whichever come first; the check keeps it to
// one registration.
void VistaraRvGiftController::ListenForClosedPopups() {
    if (services_.Messenger &&
        !MessengerExtensions::IsRegistered<RvGiftX2PopupClosedMessage>(*services_.Messenger, *this)) {
        MessengerExtensions::Register<RvGiftX2PopupClosedMessage>(*services_.Messenger, *this);
    }
}

void VistaraRvGiftController::StopListening() {
    if (services_.Messenger) {
        MessengerExtensions::Unregister<RvGiftX2PopupClosedMessage>(*services_.Messenger, *this);
    }
}

UtcTime VistaraRvGiftController::Now() const {
    return services_.Clock ? services_.Clock->UtcNow() : SystemClock::Shared()->UtcNow();
}

} // namespace Corvella::Tillora::Presentation
