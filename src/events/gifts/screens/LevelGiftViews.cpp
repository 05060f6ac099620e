/*
 * Draws the flying gift for its controller and animates the sticky button by hand. The button's
 * animation is a small phase machine: Show starts it, Advance moves it on by the frame's time, and
 * Hide stops it and restores the scale. LevelFlyingGiftView passes the controller's calls on to
 * scene objects held by pointers that know when their object is gone, so a call for a missing
 * object is skipped.
 */
#include "events/gifts/screens/LevelGiftViews.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Ease.h"
#include "platform/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Tillora {

// --- the sticky button

void InGameRVGiftStickyView::Show() {
    GetGameObject()->SetActive(true);
    // The rest scale is read only while no animation runs. During one the button is at some
    // fraction of its size, and a second Show would take that fraction, 0.8 for example, as the
    // new full size.
    if (!animating_ && button) {
        restScale_ = button->GetTransform()->LocalScale();
    }
    animating_ = true;
    phase_ = Phase::Appear;
    elapsed_ = 0.0f;
    // Set at once, so that the button is not seen at full size before the first Update.
    SetButtonScale(0.0f);
}

void InGameRVGiftStickyView::Hide() {
    // Puts the full size back, because the next Show reads the rest scale from the button.
    if (animating_) {
        SetButtonScale(1.0f);
    }
    animating_ = false;
    GetGameObject()->SetActive(false);
}

bool InGameRVGiftStickyView::IsShown() const {
    return GetGameObject()->ActiveSelf();
}

void InGameRVGiftStickyView::Update() {
    Advance(Engine::Time::DeltaTime());
}

void InGameRVGiftStickyView::Advance(float seconds) {
    if (!animating_) {
        return;
    }
    // A negative step counts as zero, so the animation never runs backwards.
    elapsed_ += std::max(seconds, 0.0f);
    // A long step may pass several phases (a few at most: phases of no length would never end it).
    for (int passed = 0; passed < 8; ++passed) {
        const float length = phase_ == Phase::Appear ? appearDuration
                             : phase_ == Phase::Rest ? bounceInterval
                                                     : bounceDuration;
        // A phase without a positive length is finished at once, which also keeps the division
        // away from zero.
        const float t = length > 0.0f ? std::min(elapsed_ / length, 1.0f) : 1.0f;
        const auto eased = static_cast<float>(Engine::EaseFunctions::Evaluate(Engine::Ease::OutBounce, t));
        switch (phase_) {
        case Phase::Appear:
            // Growing in uses the plain t; the easing applies to Down and Up.
            SetButtonScale(t);
            break;
        case Phase::Down:
            // With a bounceScale of 0.8 and eased at 0.5 this gives 1 + (-0.2 × 0.5) = 0.9; at 1
            // it gives 0.8, which is where Up starts.
            SetButtonScale(1.0f + (bounceScale - 1.0f) * eased);
            break;
        case Phase::Up:
            SetButtonScale(bounceScale + (1.0f - bounceScale) * eased);
            break;
        case Phase::Rest:
            SetButtonScale(1.0f);
            break;
        }
        if (t < 1.0f) {
            return;
        }
        // The time left over goes to the next phase, so long frames do not stretch the cycle: a
        // first step of 1.3 s with an appearDuration of 1 s ends Appear and puts Down at 0.3 s.
        elapsed_ -= std::max(length, 0.0f);
        // Appear is entered from Show alone. After it Down, Up and Rest repeat, with the default
        // lengths every 1 + 1 + 10 = 12 s.
        phase_ = phase_ == Phase::Appear ? Phase::Down
                 : phase_ == Phase::Down ? Phase::Up
                 : phase_ == Phase::Up   ? Phase::Rest
                                         : Phase::Down;
    }
}

void InGameRVGiftStickyView::SetButtonScale(float factor) {
    if (button) {
        // Works from the stored rest scale and not from the current one, so repeated calls do not
        // multiply up and an uneven scale keeps its proportions.
        button->GetTransform()->SetLocalScale({restScale_.x * factor, restScale_.y * factor, restScale_.z * factor});
    }
}

// --- texts

std::string FlyingGiftLabels::Kind(FlyGiftType type, const std::string& appName) {
    switch (type) {
    case FlyGiftType::Install:
        return appName.empty() ? std::string("Install") : "Install " + appName;
    case FlyGiftType::Popup:
        return "Double gift";
    case FlyGiftType::Balloon:
        break;
    }
    // Reached by the balloon and by a value outside the enum.
    return "Gift";
}

std::string FlyingGiftLabels::Button(FlyGiftType type) {
    return type == FlyGiftType::Install ? "Open" : "Watch";
}

// --- the controller's view

LevelFlyingGiftView::LevelFlyingGiftView(InGameRVGiftView* view, InGameRVGiftStickyView* sticky,
                                         Engine::UI::TextLabel* buttonText, std::function<std::string()> appName)
    : view_(view), sticky_(sticky), buttonText_(buttonText), appName_(std::move(appName)) {
    if (view != nullptr) {
        view->flyBack = true;
    }
}

void LevelFlyingGiftView::SetRootActive(bool active) {
    if (InGameRVGiftView* view = view_.Get()) {
        view->SetActive(active);
    }
}

void LevelFlyingGiftView::SetTimerActive(bool active) {
    if (InGameRVGiftView* view = view_.Get()) {
        view->SetTimerActive(active);
    }
}

void LevelFlyingGiftView::SetTimerText(const std::string& text) {
    if (InGameRVGiftView* view = view_.Get()) {
        view->SetTimerText(text);
    }
}

void LevelFlyingGiftView::SetGiftType(FlyGiftType type) {
    InGameRVGiftView* view = view_.Get();
    if (view == nullptr) {
        return;
    }
    view->SetGiftType(type);
    if (view->kindText) {
        // The name is asked for anew at each call, so one that becomes known later shows the next
        // time the type is set.
        view->kindText->SetText(FlyingGiftLabels::Kind(type, appName_ ? appName_() : std::string()));
    }
    if (Engine::UI::TextLabel* label = buttonText_.Get()) {
        label->SetText(FlyingGiftLabels::Button(type));
    }
}

void LevelFlyingGiftView::MoveInWave(float duration) {
    if (InGameRVGiftView* view = view_.Get()) {
        view->MoveInWave(duration);
    }
}

bool LevelFlyingGiftView::IsGiftOnScreen() const {
    const InGameRVGiftView* view = view_.Get();
    // An active gift that is not flying does not count, nor does a view without a gift object.
    return view != nullptr && view->gift && view->gift->ActiveSelf() && view->IsMoving();
}

void LevelFlyingGiftView::ResetView(bool hide) {
    InGameRVGiftView* view = view_.Get();
    if (view == nullptr) {
        return;
    }
    view->ResetView(hide);
    // Brings the animator back to idle after an explosion. It is looked at after the view's reset,
    // since a reset may change what is active, and it is left alone while its object is inactive.
    if (Engine::AnimatorComponent* animator = view->mainAnimator.Get();
        animator != nullptr && animator->GetGameObject()->ActiveInHierarchy()) {
        animator->GetAnimator().Play(IdleClip);
    }
}

std::optional<float> LevelFlyingGiftView::PlayExplode() {
    InGameRVGiftView* view = view_.Get();
    Engine::AnimatorComponent* animator = view != nullptr ? view->mainAnimator.Get() : nullptr;
    // An empty result tells the caller that no explosion is playing: the view or its animator is
    // gone, or the clip did not start.
    if (animator == nullptr || !animator->GetAnimator().Play(ExplodeClip)) {
        return std::nullopt;
    }
    // Read after Play has succeeded, so that the length belongs to the clip just started.
    return animator->GetAnimator().CurrentClipLength();
}

void LevelFlyingGiftView::ShowSticky() {
    if (InGameRVGiftStickyView* sticky = sticky_.Get()) {
        sticky->Show();
    }
}

void LevelFlyingGiftView::HideSticky() {
    if (InGameRVGiftStickyView* sticky = sticky_.Get()) {
        sticky->Hide();
    }
}

} // namespace Corvella::Tillora
