#pragma once

// APopup: the base of every popup. A popup is hidden (object inactive), showing, hiding (its hide animation
// running) and then deactivated, which also asks the popup manager to release it. The typed show and hide
// live in GenericPopup; this base holds the settings, the callbacks of the current show, the six show and
// hide animations, the back key, the close button and the once-per-interval tick.
//
// Callback order of one show and hide through the manager: pushed on the manager's stack; OnShowing,
// "popup_opened", the showing callback, Presented, the manager's PopUpShowEvent; at hide: the closed
// callback (still on the stack), OnHiding (off the stack, PopUpClosed), "popup_closed", Dismissed; when the
// hide animation has ended: deactivation, the close-completed callback (once), the release, then the custom
// close-completed callback of that hide and SetCompleted of the completion object. Every kind of hide ends
// that way, also a move hide without a container to move.
//
// Main thread only. Fade and zoom run on UIAnimation (game time); the move tweens and the backdrop fades
// run on the engine's tween layer, independent of the time scale (without the tween layer they jump to
// their end).

#include "ui/popups/framework/UIComponent.h"

#include "framework/core/ICompletionAware.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/PopupEventData.h"
#include "ui/popups/PopupID.h"

#include "framework/core/Event.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Effects {
class BaseEffect;
}

namespace Corvella::Popups {

class APopup;

// Runs when the popup starts hiding.
using PopupClosed = std::function<void(bool cancelled, PopupDataPtr outData)>;
// Runs once when the popup has finished hiding.
using PopupCloseCompleted =
    std::function<void(APopup* popup, bool cancelled, PopupDataPtr inData, PopupDataPtr outData)>;
// Runs when the popup has started showing.
using PopupShowing = std::function<void(APopup* popup, PopupDataPtr inData)>;

enum class AnimType : std::int32_t {
    Fade = 0,
    Zoom = 1,
    MoveFromTop = 2,
    MoveFromSide = 3,
    MoveFromBottom = 4,
    Custom = 5
};

class APopup : public Larkspire::UIComponent {
public:
    // Settings (the popup's layout or scene).
    bool canAndroidBackClosePopup = false;
    float animDuration = 0;
    // The move hides use `animDuration` when this is 0 or below.
    float reverseAnimDuration = -1;
    AnimType animType = AnimType::Fade;
    // The zoom's scale-up; a straight line unless the layout gives one.
    Engine::AnimationCurve animCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::ObjectPtr<Engine::UI::RectTransform> animContainer;
    Engine::ObjectPtr<Engine::UI::Image> background;
    float backgroundAlpha = 0.5f;
    // Hides itself on the back key.
    bool isDissmissable = true;
    Engine::ObjectPtr<Engine::UI::Button> closeButton;
    Engine::ObjectPtr<Effects::BaseEffect> showEffect;
    Engine::ObjectPtr<Effects::BaseEffect> hideEffect;
    float moveFromTopAnimYOffset = 100;
    float moveFromTopAnimXOffset = 100;
    Engine::Ease animEaseIn = Engine::Ease::Linear;
    Engine::Ease animEaseOut = Engine::Ease::Linear;
    bool AutoHide = false;
    float delayAutoHide = 1;
    float delayOnShow = 0;
    // The manager refuses a second show while the popup is on its stack.
    bool showOnce = true;
    std::int32_t interval = 1;
    // Stays open under the popups it opens (a store after a purchase or a video): a popup shown while this one
    // shows is drawn over it, whatever their layouts' orders (PopupStacking.h).
    bool opensPopupsOverItself = false;

    bool CanAndroidBackClosePopup() const noexcept { return canAndroidBackClosePopup; }
    PopupID ID() const noexcept { return id_; }
    bool IsInProcessOfHiding() const noexcept { return isInProcessOfHiding_; }
    void SetIsInProcessOfHiding(bool value) noexcept { isInProcessOfHiding_ = value; }
    bool IsShowing() const noexcept { return isShowing_; }
    const std::shared_ptr<ICompletionAware>& CompletionCallback() const noexcept { return completionCallback_; }

    virtual void Initialize(PopupID id) { id_ = id; }
    void SetPopupID(PopupID id) noexcept { id_ = id; }

    // Shows itself, with no data or callbacks, after `delayOnShow` seconds (not through the manager).
    virtual void Show();
    // The manager's entry. False when the popup refused the in-data (its callbacks have then run as cancelled).
    virtual bool Show(PopupDataPtr inData, PopupClosed popupClosed, PopupCloseCompleted popupClosedCompleted,
                      PopupShowing onPopupShowing, std::shared_ptr<ICompletionAware> completionAware,
                      PopupEventDataPtr eventData) = 0;

    // Runs the close-completed callback of the current show, at most once.
    virtual void InvokeCompletionCallback(PopupDataPtr inData, PopupDataPtr outData);
    // Empty here; popups with timers override it.
    virtual void UpdateEverySecond() {}

    // Hide(true).
    virtual void OnHideButton();
    virtual void Hide(bool cancelled);
    virtual void Hide(bool cancelled, PopupCloseCompleted customCloseCompleted);
    virtual void Hide(bool cancelled, PopupDataPtr outData, PopupCloseCompleted customCloseCompleted) = 0;
    // Tells the manager that this popup starts hiding.
    virtual void OnHiding();
    virtual void DoMoveFromTopAnimReverseCompleted() = 0;
    virtual void DoMoveFromSideAnimReverseCompleted() = 0;

    // Deactivates the object, ends the hiding state and asks the manager to release the popup.
    void DeActivate();

    // The show animations.
    void DoFadeAnim();
    // A fade out after `delayAutoHide`, then DeActivate.
    void DoFadeInAnima();
    void DoZoomAnim();
    void DoMoveFromTopAnim();
    void DoMoveFromSideAnim();
    void DoMoveFromBottomAnim();
    void CustomShowAnimation();
    // The move hides; each ends in its reverse completion.
    void DoMoveFromTopAnimReverse();
    void DoMoveFromSideAnimReverse();
    void DoMoveFromBottomAnimReverse();
    // Tweens the container's anchored position to `target` on unscaled time.
    Engine::Tween DoRectMovePosition(Engine::Vector2 target, float duration, Engine::Ease ease,
                                     std::function<void()> onComplete);
    void BackgroundShowFade();
    void BackgroundHideFade(float duration);

    // The container's rest position (anchored), captured at its first move.
    Engine::Vector2 OriginalPos() const noexcept { return originalPos_; }

    // Runs a refused request's callbacks: closed (cancelled, no out-data), then close-completed
    // (popup, cancelled, in-data, no out-data).
    static void RunCancelledCallbacks(const PopupClosed& popupClosed, const PopupCloseCompleted& popupClosedCompleted,
                                      APopup* popup, const PopupDataPtr& inData);

protected:
    APopup() = default;
    // A copy has the settings and starts hidden, without callbacks.
    APopup(const APopup& other);
    void OnCloned(const Engine::CloneMap& map) override;

    // Adds the close button's listener.
    void Awake() override;
    // The back key, then UpdateEverySecond at its interval of game time.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The show steps shared by every typed show: clear the backdrop, take the callbacks. False when the popup
    // is already showing (the callbacks then replace the old ones and nothing else happens).
    bool BeginShow(PopupClosed popupClosed, PopupCloseCompleted popupClosedCompleted);
    // Marks the popup showing, activates it, plays the show effect and starts the show animation.
    void StartShowing();
    // The base showing step: log, keep the completion object, the opening sound.
    void ShowingStep(const std::shared_ptr<ICompletionAware>& completionAware);
    // Records a hide: its flag and custom callback, the hide effect, the end of showing; then the closed
    // callback.
    void BeginHide(bool cancelled, PopupDataPtr outData, PopupCloseCompleted customCloseCompleted);
    // Starts the hide animation of `animType`; its end calls FinishHide (fade, zoom, custom) or the reverse
    // completions (moves).
    void StartHideAnimation(PopupDataPtr inData, PopupDataPtr outData);
    // What a reverse completion adds after its close-completed callback: the hide's custom close-completed
    // callback and SetCompleted of the completion object.
    void CompleteHide(PopupDataPtr inData, PopupDataPtr outData);
    // Puts the container back at its rest position.
    void RestoreContainer();
    // Sends "popup_opened" or "popup_closed" for the event data.
    void TrackEvent(const PopupEventData& eventData, bool isOpenEvent) const;

    bool IsInitializedRestPosition() const noexcept { return isInitialized_; }
    bool WasCancelled() const noexcept { return wasCancelled_; }
    std::uint64_t HideGeneration() const noexcept { return hideGeneration_; }

private:
    void ShowMove(Engine::Vector2 start);
    void HideMove(Engine::Vector2 target, bool fadeBackdrop, void (APopup::*completed)());
    void FadeBackdrop(float alpha, float duration);
    void KillMotion();
    // The screen in the units of the popup's canvas.
    Engine::Vector2 ScreenSize() const;
    void FinishHide(std::uint64_t generation, PopupDataPtr inData, PopupDataPtr outData);

    PopupID id_ = PopupID::none;
    bool isInitialized_ = false;
    bool isShowing_ = false;
    bool isInProcessOfHiding_ = false;
    bool popupClosedCalled_ = false;
    bool wasCancelled_ = false;
    bool backKeyDown_ = false;
    std::shared_ptr<ICompletionAware> completionCallback_;
    PopupClosed callback_;
    PopupCloseCompleted popupClosedCompleted_;
    PopupCloseCompleted customCloseCompleted_;
    Engine::Vector2 originalPos_{};
    double nextTime_ = 0;
    std::uint64_t hideGeneration_ = 0;
    Engine::Tween moveTween_;
    Engine::Tween backdropTween_;
    EventSubscription backKey_;
};

} // namespace Corvella::Popups
