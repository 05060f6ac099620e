/*
 * Carries a popup through its life on screen: showing, animating, hiding, reporting its end, and
 * sending its analytics. On the way in, BeginShow stores the callbacks and StartShowing activates
 * the object and picks the animation. On the way out, BeginHide reports the close at once,
 * StartHideAnimation runs the reverse motion, and FinishHide deactivates the object and runs the
 * completion callbacks. The two ways share isShowing_ and hideGeneration_: the late end of an
 * animation checks both and does nothing when the popup has been shown or hidden again since.
 */
#include "ui/popups/framework/APopup.h"

#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "ui/effects/BaseEffect.h"
#include "ui/effects/UIAnimation.h"

#include <utility>

namespace Corvella::Popups {

using Effects::UIAnimation;
using Engine::ObjectPtr;
using Engine::Vector2;

// Copies the settings and the id but leaves out the running state, such as callbacks, tweens and
// the hide count, so a clone does not take over a show in progress. A new setting has to be added
// to this list, or clones lose it.
APopup::APopup(const APopup& other)
    : UIComponent(other), canAndroidBackClosePopup(other.canAndroidBackClosePopup), animDuration(other.animDuration),
      reverseAnimDuration(other.reverseAnimDuration), animType(other.animType), animCurve(other.animCurve),
      animContainer(other.animContainer), background(other.background), backgroundAlpha(other.backgroundAlpha),
      isDissmissable(other.isDissmissable), closeButton(other.closeButton), showEffect(other.showEffect),
      hideEffect(other.hideEffect), moveFromTopAnimYOffset(other.moveFromTopAnimYOffset),
      moveFromTopAnimXOffset(other.moveFromTopAnimXOffset), animEaseIn(other.animEaseIn),
      animEaseOut(other.animEaseOut), AutoHide(other.AutoHide), delayAutoHide(other.delayAutoHide),
      delayOnShow(other.delayOnShow), showOnce(other.showOnce), interval(other.interval),
      opensPopupsOverItself(other.opensPopupsOverItself), id_(other.id_) {}

// After the copy these references still lead to the original's children. Remapping points them at
// the clone's own; without it the clone would move the original's container and listen to the
// original's button.
void APopup::OnCloned(const Engine::CloneMap& map) {
    animContainer.Reset(map.Remap(animContainer.Get()));
    background.Reset(map.Remap(background.Get()));
    closeButton.Reset(map.Remap(closeButton.Get()));
    showEffect.Reset(map.Remap(showEffect.Get()));
    hideEffect.Reset(map.Remap(hideEffect.Get()));
}

// Reports a cancelled end without any hide taking place. It keeps the order of a real hide, closed
// first and completed second, with no out-data.
void APopup::RunCancelledCallbacks(const PopupClosed& popupClosed, const PopupCloseCompleted& popupClosedCompleted,
                                   APopup* popup, const PopupDataPtr& inData) {
    if (popupClosed) {
        popupClosed(true, nullptr);
    }
    if (popupClosedCompleted) {
        popupClosedCompleted(popup, true, inData, nullptr);
    }
}

void APopup::Show() {
    if (delayOnShow <= 0 || !GetGameObject()->ActiveInHierarchy()) {
        // An inactive popup cannot run its own routine; the delay then runs on the application's.
        ObjectPtr<APopup> self(this);
        PopupEnvironment::CallAfter(delayOnShow, [self] {
            if (APopup* popup = self.Get()) {
                popup->Show(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
            }
        });
        return;
    }
    // The popup may be destroyed during the delay, so the routine holds a handle and asks it again
    // after the wait.
    ObjectPtr<APopup> self(this);
    const float delay = delayOnShow;
    StartCoroutine([self, delay]() -> Engine::Routine {
        Engine::WaitForSeconds wait{delay};
        co_await wait;
        if (APopup* popup = self.Get()) {
            popup->Show(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        }
    });
}

// Runs the completion callback at most once for each show; BeginShow resets the flag.
void APopup::InvokeCompletionCallback(PopupDataPtr inData, PopupDataPtr outData) {
    if (popupClosedCalled_) {
        return;
    }
    popupClosedCalled_ = true;
    // The field is emptied before the call, so a callback that shows this popup again can store a
    // new callback without losing it afterwards.
    if (PopupCloseCompleted completed = std::exchange(popupClosedCompleted_, nullptr)) {
        completed(this, wasCancelled_, std::move(inData), std::move(outData));
    }
}

void APopup::OnHideButton() {
    Hide(true);
}

// The short forms all end in the Hide that takes out-data, here with none.
void APopup::Hide(bool cancelled) {
    Hide(cancelled, PopupDataPtr(), PopupCloseCompleted());
}

void APopup::Hide(bool cancelled, PopupCloseCompleted customCloseCompleted) {
    Hide(cancelled, PopupDataPtr(), std::move(customCloseCompleted));
}

void APopup::OnHiding() {
    if (PopupManager* manager = PopupEnvironment::Manager()) {
        manager->OnPopupHiding(*this);
    }
}

// The last step of a hide, and also of the delayed fade in DoFadeInAnima. If the popup or its
// object is already gone, nothing is touched and the manager gets no Release from here.
void APopup::DeActivate() {
    Engine::GameObject* go = GetGameObject();
    if (go == nullptr || !IsAlive() || !go->IsAlive()) {
        return;
    }
    go->SetActive(false);
    isInProcessOfHiding_ = false;
    if (PopupManager* manager = PopupEnvironment::Manager()) {
        manager->Release(id_);
    }
}

// --- show -------------------------------------------------------------------------------------------------

bool APopup::BeginShow(PopupClosed popupClosed, PopupCloseCompleted popupClosedCompleted) {
    // The backdrop fade starts from the current opacity, so it is cleared here to come in from
    // nothing.
    if (Engine::UI::Image* backdrop = background.Get()) {
        backdrop->SetAlpha(0);
    }
    popupClosedCalled_ = false;
    callback_ = std::move(popupClosed);
    // An empty completion callback leaves an earlier one in place, whereas callback_ is replaced
    // even by an empty one.
    if (popupClosedCompleted) {
        popupClosedCompleted_ = std::move(popupClosedCompleted);
    }
    // False means that the popup is already showing; the callbacks passed in have been taken over
    // all the same.
    return !isShowing_;
}

void APopup::StartShowing() {
    // Set before any animation starts, so that the end of a hide still under way sees it and
    // leaves the popup open.
    isShowing_ = true;
    GetGameObject()->SetActive(true);
    if (Effects::BaseEffect* effect = showEffect.Get()) {
        effect->Play();
    }
    switch (animType) {
    case AnimType::Fade:
        DoFadeAnim();
        break;
    case AnimType::Zoom:
        DoZoomAnim();
        break;
    case AnimType::MoveFromTop:
        DoMoveFromTopAnim();
        break;
    case AnimType::MoveFromSide:
        DoMoveFromSideAnim();
        break;
    case AnimType::MoveFromBottom:
        DoMoveFromBottomAnim();
        break;
    case AnimType::Custom:
        CustomShowAnimation();
        break;
    }
}

void APopup::ShowingStep(const std::shared_ptr<ICompletionAware>& completionAware) {
    Engine::Debug::Log("[POPUP] " + PopupIDs::ToString(id_) + " showing.", this);
    // Without a new completion object the one from an earlier show stays.
    if (completionAware) {
        completionCallback_ = completionAware;
    }
    PopupEnvironment::Current().PlaySound(Audio::AudioIndex::popup_opening);
}

namespace {

// A fade of the popup's group opacity that starts from its first value at once; a running fade of the
// popup (a hide taking over a show, or the reverse) is reused and loses its old end callback.
UIAnimation& FadeOf(Engine::GameObject& go, float from, float to, float duration) {
    UIAnimation& fade = UIAnimation::Alpha(go, from, to, duration);
    fade.startOnFirstFrame = true;
    // The reused fade may still carry the delayAutoHide that DoFadeInAnima gave it, which would
    // hold back a normal show or hide.
    fade.startDelay = 0;
    fade.SetOnAnimationFinished(nullptr);
    return fade;
}

} // namespace

void APopup::DoFadeAnim() {
    KillMotion();
    FadeOf(*GetGameObject(), 0, 1, animDuration).Play();
}

// Fades the popup out, from 1 to 0, despite its name, after waiting delayAutoHide. It ends in
// DeActivate directly and not in FinishHide.
void APopup::DoFadeInAnima() {
    UIAnimation& fade = FadeOf(*GetGameObject(), 1, 0, animDuration);
    fade.style = UIAnimation::Style::EaseOut;
    fade.startDelay = delayAutoHide;
    ObjectPtr<APopup> self(this);
    fade.SetOnAnimationFinished([self](Engine::GameObject*) {
        if (APopup* popup = self.Get()) {
            popup->DeActivate();
        }
    });
    fade.Play();
}

void APopup::DoZoomAnim() {
    KillMotion();
    UIAnimation& fade = FadeOf(*GetGameObject(), 0, 1, animDuration);
    fade.style = UIAnimation::Style::EaseOut;
    fade.Play();
    // Without a container only the opacity fade remains. With one, both axes grow by the same
    // curve over the same time, so the content keeps its proportions.
    if (Engine::UI::RectTransform* container = animContainer.Get()) {
        for (UIAnimation* scale : {&UIAnimation::ScaleX(*container, 0, 1, animDuration),
                                   &UIAnimation::ScaleY(*container, 0, 1, animDuration)}) {
            scale->style = UIAnimation::Style::Custom;
            scale->animationCurve = animCurve;
            scale->startOnFirstFrame = true;
            scale->startDelay = 0;
            scale->SetOnAnimationFinished(nullptr);
            scale->Play();
        }
    }
}

void APopup::DoMoveFromTopAnim() {
    // Starts one screen height above, plus the offset: a height of 1920 and an offset of 100 give
    // y = 2020. The container's x is kept, so the motion is purely vertical.
    if (Engine::UI::RectTransform* container = animContainer.Get()) {
        ShowMove({container->AnchoredPosition().x, ScreenSize().y + moveFromTopAnimYOffset});
    } else {
        ShowMove({});
    }
}

void APopup::DoMoveFromBottomAnim() {
    // The mirror image of the move from the top, using the same offset: 1920 and 100 give y =
    // -2020.
    if (Engine::UI::RectTransform* container = animContainer.Get()) {
        ShowMove({container->AnchoredPosition().x, -ScreenSize().y - moveFromTopAnimYOffset});
    } else {
        ShowMove({});
    }
}

void APopup::DoMoveFromSideAnim() {
    // Comes in from the side of positive x with the y kept: a width of 1080 and an offset of 50
    // give x = 1130.
    if (Engine::UI::RectTransform* container = animContainer.Get()) {
        ShowMove({ScreenSize().x + moveFromTopAnimXOffset, container->AnchoredPosition().y});
    } else {
        ShowMove({});
    }
}

void APopup::ShowMove(Vector2 start) {
    Engine::UI::RectTransform* container = animContainer.Get();
    if (container == nullptr) {
        Engine::Debug::LogWarning("<color=yellow>Anim Container is NULL!</color>", this);
        return;
    }
    KillMotion();
    // The resting place is read only once, before the container is first moved away. A later show
    // may find it off screen or halfway through a broken-off move, and reading it then would make
    // that the new target.
    if (!isInitialized_) {
        originalPos_ = container->AnchoredPosition();
        isInitialized_ = true;
    }
    // The tween runs from the current position to the target, so the container has to stand at the
    // start before the tween is made.
    container->SetAnchoredPosition(start);
    moveTween_ = DoRectMovePosition(originalPos_, animDuration, animEaseIn, nullptr);
    BackgroundShowFade();
}

void APopup::CustomShowAnimation() {
    isInitialized_ = true;
    BackgroundShowFade();
    isInProcessOfHiding_ = false;
}

Engine::Tween APopup::DoRectMovePosition(Vector2 target, float duration, Engine::Ease ease,
                                         std::function<void()> onComplete) {
    Engine::UI::RectTransform* container = animContainer.Get();
    if (container == nullptr) {
        return {};
    }
    // Without the tween engine the move is done at once and onComplete runs before this method
    // returns, so callers must have their state ready before calling. The empty tween returned
    // then stands for no motion.
    if (!Engine::EngineTweens::IsInstalled()) {
        container->SetAnchoredPosition(target);
        if (onComplete) {
            onComplete();
        }
        return {};
    }
    // A tween can outlive the container. Through the handle its reads then give zero and its
    // writes do nothing.
    ObjectPtr<Engine::UI::RectTransform> rect(container);
    Engine::Tween tween =
        Engine::EngineTweens::Manager().To<Vector2>([rect]() { return rect ? rect->AnchoredPosition() : Vector2{}; },
                                                    [rect](const Vector2& value) {
                                                        if (Engine::UI::RectTransform* target = rect.Get()) {
                                                            target->SetAnchoredPosition(value);
                                                        }
                                                    },
                                                    target, duration);
    tween.SetEase(ease).SetUpdate(true).SetTarget(container);
    if (onComplete) {
        tween.OnComplete(std::move(onComplete));
    }
    return tween;
}

void APopup::BackgroundShowFade() {
    FadeBackdrop(backgroundAlpha, animDuration);
}

void APopup::BackgroundHideFade(float duration) {
    FadeBackdrop(0, duration);
}

void APopup::FadeBackdrop(float alpha, float duration) {
    Engine::UI::Image* backdrop = background.Get();
    if (backdrop == nullptr) {
        return;
    }
    // Two tweens writing the same opacity would fight, so the old one goes first. The new one
    // takes over from the opacity reached: a show broken off at 0.3 fades from 0.3 to 0.
    backdropTween_.Kill();
    if (!Engine::EngineTweens::IsInstalled() || duration <= 0) {
        backdrop->SetAlpha(alpha);
        return;
    }
    ObjectPtr<Engine::UI::Image> image(backdrop);
    backdropTween_ = Engine::EngineTweens::Manager()
                         .To<float>([image]() { return image ? image->Alpha() : 0.0f; },
                                    [image](const float& value) {
                                        if (Engine::UI::Image* target = image.Get()) {
                                            target->SetAlpha(value);
                                        }
                                    },
                                    alpha, duration)
                         .SetUpdate(true)
                         .SetTarget(backdrop);
}

// Covers the two tweens only. The opacity and scale animations are UIAnimation objects, which are
// taken over by starting them anew.
void APopup::KillMotion() {
    moveTween_.Kill();
    backdropTween_.Kill();
}

Vector2 APopup::ScreenSize() const {
    // The size is wanted in the units of the root canvas, in which the container is placed. Pixels
    // are the fallback when there is no canvas or its size is still empty; with 2160 pixels over a
    // canvas 1080 wide they would make a side move about twice as long.
    if (auto* canvas = GetComponentInParent<Engine::UI::Canvas>(true)) {
        if (auto* root = dynamic_cast<Engine::UI::RectTransform*>(canvas->RootCanvas()->GetTransform())) {
            const Vector2 size = root->Size();
            if (size.x > 0 && size.y > 0) {
                return size;
            }
        }
    }
    return {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
}

// --- hide -------------------------------------------------------------------------------------------------

void APopup::BeginHide(bool cancelled, PopupDataPtr outData, PopupCloseCompleted customCloseCompleted) {
    // Each hide gets a number of its own. If hide 4 is overtaken by a new show and hide 5, the end
    // of hide 4 finds the number 5 and does nothing.
    ++hideGeneration_;
    wasCancelled_ = cancelled;
    customCloseCompleted_ = std::move(customCloseCompleted);
    if (Effects::BaseEffect* effect = hideEffect.Get()) {
        effect->Play();
    }
    // Cleared before the callback runs, so a callback that shows this popup again gets true from
    // BeginShow.
    isShowing_ = false;
    if (callback_) {
        // The callback may replace callback_ by showing the popup again; calling a copy keeps the
        // running function alive meanwhile.
        PopupClosed closed = callback_;
        closed(cancelled, std::move(outData));
    }
}

void APopup::StartHideAnimation(PopupDataPtr inData, PopupDataPtr outData) {
    // Read here and carried along by the animation's end, so BeginHide must have counted this hide
    // already.
    const std::uint64_t generation = hideGeneration_;
    ObjectPtr<APopup> self(this);
    switch (animType) {
    case AnimType::MoveFromTop:
        HideMove({originalPos_.x, ScreenSize().y + moveFromTopAnimYOffset}, true,
                 &APopup::DoMoveFromTopAnimReverseCompleted);
        return;
    case AnimType::MoveFromBottom:
        HideMove({originalPos_.x, -ScreenSize().y - moveFromTopAnimYOffset}, true,
                 &APopup::DoMoveFromTopAnimReverseCompleted);
        return;
    case AnimType::MoveFromSide:
        HideMove({ScreenSize().x + moveFromTopAnimXOffset, originalPos_.y}, false,
                 &APopup::DoMoveFromSideAnimReverseCompleted);
        return;
    case AnimType::Custom:
        BackgroundHideFade(reverseAnimDuration);
        // The end comes from a timer and not from the custom motion itself. FinishHide deactivates
        // the popup after reverseAnimDuration, so any longer motion is cut short.
        PopupEnvironment::CallAfter(reverseAnimDuration, [self, generation, inData, outData] {
            if (APopup* popup = self.Get()) {
                popup->FinishHide(generation, inData, outData);
            }
        });
        return;
    case AnimType::Fade:
    case AnimType::Zoom:
        break;
    }
    KillMotion();
    UIAnimation& fade = FadeOf(*GetGameObject(), 1, 0, reverseAnimDuration);
    // In-data and out-data are held by the callback, since they must last until the fade has
    // ended.
    fade.SetOnAnimationFinished([self, generation, inData, outData](Engine::GameObject*) {
        if (APopup* popup = self.Get()) {
            popup->FinishHide(generation, inData, outData);
        }
    });
    fade.Play();
}

void APopup::DoMoveFromTopAnimReverse() {
    HideMove({originalPos_.x, ScreenSize().y + moveFromTopAnimYOffset}, true,
             &APopup::DoMoveFromTopAnimReverseCompleted);
}

void APopup::DoMoveFromBottomAnimReverse() {
    HideMove({originalPos_.x, -ScreenSize().y - moveFromTopAnimYOffset}, true,
             &APopup::DoMoveFromTopAnimReverseCompleted);
}

void APopup::DoMoveFromSideAnimReverse() {
    HideMove({ScreenSize().x + moveFromTopAnimXOffset, originalPos_.y}, false,
             &APopup::DoMoveFromSideAnimReverseCompleted);
}

void APopup::HideMove(Vector2 target, bool fadeBackdrop, void (APopup::*completed)()) {
    // A reverse duration of zero or less means the same time as the show: 0 with an animDuration
    // of 0.3 gives 0.3.
    const float duration = reverseAnimDuration > 0 ? reverseAnimDuration : animDuration;
    const std::uint64_t generation = hideGeneration_;
    ObjectPtr<APopup> self(this);
    auto complete = [self, generation, completed] {
        APopup* popup = self.Get();
        // The same test as in FinishHide, made here because the completed methods take no number
        // to compare.
        if (popup != nullptr && popup->hideGeneration_ == generation && !popup->isShowing_) {
            (popup->*completed)();
        }
    };
    if (!animContainer) {
        // Nothing to move: the hide still ends, in the next frame.
        Engine::Debug::LogWarning("<color=yellow>Anim Container is NULL!</color>", this);
        if (fadeBackdrop) {
            BackgroundHideFade(0);
        }
        PopupEnvironment::CallAfter(0, complete);
        return;
    }
    // A show move still running would keep pulling the container back to its resting place.
    KillMotion();
    moveTween_ = DoRectMovePosition(target, duration, animEaseOut, complete);
    if (fadeBackdrop) {
        BackgroundHideFade(duration);
    }
}

void APopup::RestoreContainer() {
    if (Engine::UI::RectTransform* container = animContainer.Get(); container != nullptr && isInitialized_) {
        container->SetAnchoredPosition(originalPos_);
    }
}

void APopup::FinishHide(std::uint64_t generation, PopupDataPtr inData, PopupDataPtr outData) {
    if (generation != hideGeneration_ || isShowing_) {
        // Shown again meanwhile: this hide is over.
        return;
    }
    isInProcessOfHiding_ = false;
    // Deactivation comes before the callbacks. A callback may show this popup again at once, and
    // deactivating afterwards would close it.
    DeActivate();
    // Hands over copies of the data pointers, because CompleteHide still needs them on the next
    // line.
    InvokeCompletionCallback(inData, outData);
    CompleteHide(std::move(inData), std::move(outData));
}

void APopup::CompleteHide(PopupDataPtr inData, PopupDataPtr outData) {
    // This callback belongs to one hide only, so the field is emptied before the call. It receives
    // the same cancelled flag and data as the show's callback.
    if (PopupCloseCompleted custom = std::exchange(customCloseCompleted_, nullptr)) {
        custom(this, wasCancelled_, std::move(inData), std::move(outData));
    }
    if (completionCallback_) {
        // The local copy keeps the completion object alive even if SetCompleted leads to a new one
        // being stored.
        std::shared_ptr<ICompletionAware> completion = completionCallback_;
        completion->SetCompleted();
    }
}

// --- per frame, back key, close button ----------------------------------------------------------------------

void APopup::Awake() {
    // The close button counts as a cancel, through OnHideButton. The listener holds a handle
    // because the button might outlive the popup.
    if (Engine::UI::Button* button = closeButton.Get()) {
        ObjectPtr<APopup> self(this);
        button->OnClick().AddListener([self] {
            if (APopup* popup = self.Get()) {
                popup->OnHideButton();
            }
        });
    }
}

void APopup::OnEnable() {
    // A press from before the popup was enabled must not close it.
    backKeyDown_ = false;
    if (Engine::UI::UISystem* ui = Engine::UI::UISystem::Current()) {
        // The press is only noted here and acted on in Update. The handler keeps a plain pointer
        // to this popup, so the subscription has to end in OnDisable or OnDestroy.
        backKey_ = ui->Events().BackPressed().Subscribe([this] { backKeyDown_ = true; });
    }
}

void APopup::OnDisable() {
    backKey_.Dispose();
    backKeyDown_ = false;
}

void APopup::Update() {
    // The press is used up even when the popup may not be dismissed, so it cannot close the popup
    // later.
    if (std::exchange(backKeyDown_, false) && isDissmissable) {
        Hide(true);
    }
    const double now = Engine::Time::ScaledTime();
    if (now >= nextTime_) {
        UpdateEverySecond();
        // Counts on from the time that was due, not from now, so late ticks are made up one per
        // frame. With an interval of 1 and a tick due at 5, a frame at 7.2 runs it and sets 6; the
        // next two frames run again, and the following tick waits for 8.
        nextTime_ += interval;
    }
}

void APopup::OnDestroy() {
    backKey_.Dispose();
    KillMotion();
    if (Engine::UI::Button* button = closeButton.Get()) {
        // Removes every listener of the button, including any added outside this class.
        button->OnClick().RemoveAllListeners();
    }
}

// --- analytics ------------------------------------------------------------------------------------------------

void APopup::TrackEvent(const PopupEventData& eventData, bool isOpenEvent) const {
    const PopupServices& services = PopupEnvironment::Current();
    if (!services.eventManager) {
        return;
    }
    auto builder = Analytics::AnalyticsExtensions::GetEventBuilder(*services.eventManager,
                                                                   isOpenEvent ? "popup_opened" : "popup_closed");
    builder.AddParameter("type", eventData.Name);
    // Empty texts and zero numbers count as not set and are left out from here on, while type,
    // header and message are sent even when empty.
    if (!eventData.Trigger.empty()) {
        builder.AddParameter("trigger", eventData.Trigger);
    }
    if (const InAppTriggersData* triggers = eventData.TriggersData.get()) {
        if (!triggers->login_trigger.empty()) {
            builder.AddParameter("login_trigger", triggers->login_trigger);
        }
        if (triggers->after_x_levels_trigger != 0) {
            builder.AddParameter("after_x_levels_trigger", triggers->after_x_levels_trigger);
        }
        if (triggers->start_ts != 0) {
            builder.AddParameter("start_ts", triggers->start_ts);
        }
        if (triggers->end_ts != 0) {
            builder.AddParameter("end_ts", triggers->end_ts);
        }
        if (!triggers->inapp_type.empty()) {
            builder.AddParameter("inapp_type", triggers->inapp_type);
        }
        if (!triggers->challenge_type.empty()) {
            builder.AddParameter("challenge_type", triggers->challenge_type);
        }
        if (triggers->challenge_param_x != 0) {
            builder.AddParameter("challenge_param_x", triggers->challenge_param_x);
        }
        if (!triggers->challenge_param_y.empty()) {
            builder.AddParameter("challenge_param_y", triggers->challenge_param_y);
        }
        if (!triggers->trigger_frequency.empty()) {
            builder.AddParameter("trigger_frequency", triggers->trigger_frequency);
        }
    }
    builder.AddParameter("header", eventData.Header);
    builder.AddParameter("message", eventData.Message);
    // Sent for in-app messages and for the popup whose text form is "personal_offer", in both
    // cases even when the number is 0.
    if (eventData.IsInapp || eventData.Name == "personal_offer") {
        builder.AddParameter("popup_id", eventData.Id);
    }
    if (services.CurrentGameMode() == GameMode::SeasonRoom) {
        // In this mode the parameter is present in every event; without a controller or a known
        // room type its value is an empty text.
        builder.AddParameter("seasonal_name",
                             services.switchController
                                 ? services.switchController->SeasonalRoomFarmType().value_or(std::string())
                                 : std::string());
    }
    builder.Send();
}

} // namespace Corvella::Popups
