/*
 * Runs the one animated overlay that serves the calendar's day cells, gift boxes and tutorial in
 * turn. Play names a state and restarts the clock; Update counts it up and, after _clipSeconds,
 * passes the state's end event to SharedAnimatorEvents, which redraws the cell or row concerned
 * through the popup view and clears WaitForAnimationEnd so that a waiting row can go next. The
 * tutorial state has no end event: it lasts until another state replaces it or UpdateTutorialState
 * hides it, with a fade that Update also steps.
 */
#include "dailypuzzle/screens/DailyWordCalendarSharedAnimator.h"

#include "dailypuzzle/screens/DailyWordCalendarPopupView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

#include <algorithm>

namespace Corvella::Tillora::Presentation {

// The view and the running state are not copied: a clone needs its own SetCalendarView before its
// end events can act.
DailyWordCalendarSharedAnimator::DailyWordCalendarSharedAnimator(const DailyWordCalendarSharedAnimator& other)
    : Behaviour(other), LockToolTip(other.LockToolTip), LockToolTipCenter(other.LockToolTipCenter),
      TutorialGroup(other.TutorialGroup), _clipSeconds(other._clipSeconds) {}

void DailyWordCalendarSharedAnimator::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    LockToolTip.Reset(map.Remap(LockToolTip.Get()));
    LockToolTipCenter.Reset(map.Remap(LockToolTipCenter.Get()));
    TutorialGroup.Reset(map.Remap(TutorialGroup.Get()));
}

DailyWordCalendarPopupView* DailyWordCalendarSharedAnimator::CalendarView() const {
    return static_cast<DailyWordCalendarPopupView*>(view_.Get());
}

void DailyWordCalendarSharedAnimator::SetCalendarView(DailyWordCalendarPopupView* view) {
    view_.Reset(view);
}

void DailyWordCalendarSharedAnimator::Play(const std::string& state) {
    state_ = state;
    clipTime_ = 0;
}

void DailyWordCalendarSharedAnimator::StopAnimation() {
    Play(NoneState);
    GetGameObject()->SetActive(false);
}

// A null parent leaves the overlay under its present parent and just resets its local position.
void DailyWordCalendarSharedAnimator::MoveUnder(Engine::Transform* parent) {
    Engine::Transform* own = GetGameObject()->GetTransform();
    if (parent != nullptr && parent != own) {
        own->SetParent(parent, false);
    }
    own->SetLocalPosition({0, 0, 0});
}

void DailyWordCalendarSharedAnimator::Update() {
    const float delta = Engine::Time::DeltaTime();
    // A negative target means that no fade is running. A full fade takes TutorialFadeSeconds, and
    // min and max make the last step land exactly on the target, so the equality test below holds:
    // from 0.95 with a step of 0.1 towards 1, next is 1, not 1.05.
    if (fadeTarget_ >= 0 && TutorialGroup) {
        const float alpha = TutorialGroup->Alpha();
        const float step = delta / TutorialFadeSeconds;
        const float next =
            alpha < fadeTarget_ ? std::min(fadeTarget_, alpha + step) : std::max(fadeTarget_, alpha - step);
        TutorialGroup->SetAlpha(next);
        if (next == fadeTarget_) {
            fadeTarget_ = -1;
            if (deactivateAfterFade_) {
                deactivateAfterFade_ = false;
                GetGameObject()->SetActive(false);
                return;
            }
        }
    }
    std::int32_t endEvent = -1;
    if (state_ == StarWinState) {
        endEvent = 1;
    } else if (state_ == LockedState) {
        endEvent = 2;
    } else if (state_ == UnpackBoxState) {
        endEvent = 0;
    }
    if (endEvent < 0) {
        return;
    }
    clipTime_ += delta;
    if (clipTime_ >= _clipSeconds) {
        SharedAnimatorEvents(endEvent);
    }
}

void DailyWordCalendarSharedAnimator::SharedAnimatorEvents(std::int32_t eventId) {
    DailyWordCalendarPopupView* view = CalendarView();
    if (view == nullptr) {
        return;
    }
    // A negative index becomes 0 before the cast, which would otherwise turn it into a huge
    // size_t.
    DailyWordCalendarRowContainer* row = view->Row(static_cast<std::size_t>(std::max(CurrentAnimatedButton.first, 0)));
    DailyWordCalendarDayContainer* cell =
        row ? row->Day(static_cast<std::size_t>(std::max(CurrentAnimatedButton.second, 0))) : nullptr;
    switch (eventId) {
    case 0: {
        // Kept in a local because the view's handlers run inside the next call and may change
        // GiftReceivedRow.
        const std::int32_t winned = GiftReceivedRow;
        view->ShowGiftBoxPopup(winned);
        StopAnimation();
        if (DailyWordCalendarRowContainer* gift = view->Row(static_cast<std::size_t>(std::max(winned, 0)))) {
            gift->AssignRowFullness(DailyWordCalendarRowContainer::Claimed);
        }
        // Released last, so that no waiting row takes the animator before this one has been
        // redrawn as claimed.
        WaitForAnimationEnd = false;
        break;
    }
    case 1:
        StopAnimation();
        if (cell != nullptr) {
            cell->SetStarUpdateState(false);
            cell->UpdateCalendarDay(true);
        }
        WaitForAnimationEnd = false;
        break;
    case 2:
        StopAnimation();
        if (cell != nullptr) {
            cell->UpdateCalendarDay(true);
        }
        WaitForAnimationEnd = false;
        break;
    default:
        break;
    }
}

void DailyWordCalendarSharedAnimator::UpdateTutorialState(bool show, std::int32_t row, std::int32_t day) {
    DailyWordCalendarPopupView* view = CalendarView();
    if (show) {
        Engine::Transform* viewRoot = nullptr;
        if (view != nullptr && view->GetGameObject()->GetTransform()->ChildCount() > 0) {
            viewRoot = view->GetGameObject()->GetTransform()->GetChild(0);
        }
        MoveUnder(viewRoot);
        DailyWordCalendarRowContainer* rowContainer =
            view ? view->Row(static_cast<std::size_t>(std::max(row, 0))) : nullptr;
        if (DailyWordCalendarDayContainer* cell =
                rowContainer ? rowContainer->Day(static_cast<std::size_t>(std::max(day, 0))) : nullptr) {
            // Has to follow MoveUnder, which zeroes the local position. World positions are used
            // because the cell and the overlay hang under different parents.
            GetGameObject()->GetTransform()->SetPosition(cell->GetGameObject()->GetTransform()->Position());
        }
        tutorialCell_ = {row, day};
        tutorialShown_ = true;
        GetGameObject()->SetActive(true);
        Play(TutorialState);
        fadeTarget_ = 1;
        // Showing the tutorial during a fade-out cancels the deactivation still pending from it.
        deactivateAfterFade_ = false;
        return;
    }
    tutorialShown_ = false;
    if (state_ == TutorialState) {
        Play(NoneState);
    }
    if (!TutorialGroup || TutorialGroup->Alpha() <= 0) {
        GetGameObject()->SetActive(false);
        return;
    }
    // The group is still visible here, so the object stays active while Update fades it and is
    // deactivated there once alpha reaches 0.
    fadeTarget_ = 0;
    deactivateAfterFade_ = true;
}

} // namespace Corvella::Tillora::Presentation
