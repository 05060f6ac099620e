/*
 * Switches the button's child objects to match the face asked for and animates the lock tooltip's
 * width. The face setters share SetFaces, while SetLocked and SetOffline lay their own state over
 * the result, so the order of calls matters. SetTooltipVisibility only starts a tooltip stage;
 * Update carries it on frame by frame, using the stage, its elapsed time and its starting width.
 * Presses are passed on through an event, and the choice of face is left to the caller.
 */
#include "wordgame/lobby/DailyWordButtonView.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

#include <algorithm>

namespace Corvella::Tillora::Presentation {

namespace {

void Show(const Engine::ObjectPtr<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) {
        go->SetActive(shown);
    }
}

} // namespace

void DailyWordButtonView::Awake() {
    _playButtonRect.Reset(GetGameObject()->GetComponent<Engine::UI::RectTransform>());
    const Engine::ObjectPtr<DailyWordButtonView> self(this);
    if (Engine::UI::Button* button = _dailyWordButton.Get()) {
        press_ = button->OnClick().Subscribe([self] {
            if (DailyWordButtonView* view = self.Get()) {
                view->onDailyWordButton_.Raise();
            }
        });
    }
    if (Engine::UI::Button* close = _tooltipCloseButton.Get()) {
        close_ = close->OnClick().Subscribe([self] {
            if (DailyWordButtonView* view = self.Get()) {
                view->SetTooltipVisibility(false);
            }
        });
    }
}

// Sets each face object explicitly, so nothing remains from the face before, and clears the
// offline mark. The lock object is left alone; callers change it through SetLocked.
void DailyWordButtonView::SetFaces(bool timer, bool play, bool calendar, bool calendarIcon, float buttonY) {
    Show(_timerView, timer);
    Show(_playView, play);
    Show(_playViewCalendar, calendar);
    Show(_dailyWordIcon, !calendarIcon);
    Show(_dailyWordCalendarIcon, calendarIcon);
    Show(_offlineView, false);
    if (Engine::UI::RectTransform* rect = _playButtonRect.Get()) {
        // Only x survives: a button at x 12 goes to (12, 5.5, 0) for play and to (12, -8.5, 0) for
        // the calendar.
        const Engine::Vector3 position = rect->LocalPosition();
        rect->SetLocalPosition({position.x, buttonY, 0});
    }
}

void DailyWordButtonView::SetPlayView() {
    SetFaces(false, true, false, false, PlayButtonY);
}

void DailyWordButtonView::SetTimerView() {
    SetFaces(true, false, false, false, PlayButtonY);
}

void DailyWordButtonView::SetDailyWordCalendarView() {
    SetFaces(false, false, true, true, CalendarButtonY);
}

// Unlocking hides the lock but does not restore the faces that locking hid, so a face setter has
// to be called as well. Without a lock object the faces stay as they are.
void DailyWordButtonView::SetLocked(bool locked) {
    if (!_lockObject) {
        return;
    }
    Show(_lockObject, locked);
    if (locked) {
        Show(_timerView, false);
        Show(_playView, false);
    }
}

// Going back online only removes the mark; the hidden faces return with the next face setter.
void DailyWordButtonView::SetOffline(bool offline) {
    if (offline) {
        Show(_timerView, false);
        Show(_playView, false);
        Show(_playViewCalendar, false);
    }
    Show(_offlineView, offline);
}

void DailyWordButtonView::SetTimerText(const std::string& text) {
    if (Engine::UI::TextLabel* label = _timerText.Get()) {
        label->SetText(text);
    }
}

float DailyWordButtonView::TooltipScaleX() const {
    const Engine::UI::RectTransform* rect = _tooltipRect.Get();
    return rect ? rect->LocalScale().x : 0.0f;
}

void DailyWordButtonView::SetTooltipScaleX(float x) {
    if (Engine::UI::RectTransform* rect = _tooltipRect.Get()) {
        const Engine::Vector3 scale = rect->LocalScale();
        rect->SetLocalScale({x, scale.y, scale.z});
    }
}

// tooltipShown_ stays set until folding has finished, so a request to open during the fold is
// ignored, and so is a new text while the tooltip is open.
void DailyWordButtonView::SetTooltipVisibility(bool visible, const std::string& text) {
    Engine::UI::RectTransform* rect = _tooltipRect.Get();
    if (!rect) {
        return;
    }
    if (visible) {
        if (tooltipShown_) {
            return;
        }
        tooltipShown_ = true;
        // The width is set to zero before activation, so the tooltip does not appear at its old
        // width first.
        rect->SetLocalScale({0, 1, 1});
        rect->GetGameObject()->SetActive(true);
        if (Engine::UI::TextLabel* label = _tooltipText.Get()) {
            label->SetText(text);
        }
        if (Engine::UI::Button* close = _tooltipCloseButton.Get()) {
            close->GetGameObject()->SetActive(false);
        }
        stage_ = TooltipStage::Opening;
    } else {
        if (Engine::UI::Button* close = _tooltipCloseButton.Get()) {
            close->GetGameObject()->SetActive(false);
        }
        stage_ = TooltipStage::Closing;
    }
    stageTime_ = 0;
    // Starting from the present width avoids a jump when a stage is interrupted: a tooltip closed
    // at width 0.6 while opening folds from 0.6 to 0.
    stageFrom_ = TooltipScaleX();
}

void DailyWordButtonView::Update() {
    if (stage_ == TooltipStage::Idle) {
        return;
    }
    stageTime_ += Engine::Time::DeltaTime();
    const float length = stage_ == TooltipStage::Opening    ? TooltipOpenSeconds
                         : stage_ == TooltipStage::Settling ? TooltipSettleSeconds
                                                            : TooltipCloseSeconds;
    const float to = stage_ == TooltipStage::Opening    ? TooltipOvershoot
                     : stage_ == TooltipStage::Settling ? 1.0f
                                                        : 0.0f;
    // Linear progress, capped at 1 so that a long frame cannot carry the width past its target.
    // Halfway through opening, 0.15 of 0.3 s gives 0.5 and a width of 0.55; halfway through
    // settling the width is 1.05.
    const float done = std::min(stageTime_ / length, 1.0f);
    SetTooltipScaleX(stageFrom_ + (to - stageFrom_) * done);
    if (done < 1.0f) {
        return;
    }
    // The next stage starts at the exact target with its time at zero; time left over from this
    // frame is dropped.
    stageTime_ = 0;
    stageFrom_ = to;
    if (stage_ == TooltipStage::Opening) {
        stage_ = TooltipStage::Settling;
    } else if (stage_ == TooltipStage::Settling) {
        stage_ = TooltipStage::Idle;
        // The close button appears only now, so it cannot be pressed while the tooltip is still
        // widening.
        if (Engine::UI::Button* close = _tooltipCloseButton.Get()) {
            close->GetGameObject()->SetActive(true);
        }
    } else {
        stage_ = TooltipStage::Idle;
        // From here on the tooltip can be opened again.
        tooltipShown_ = false;
        if (Engine::UI::RectTransform* rect = _tooltipRect.Get()) {
            rect->GetGameObject()->SetActive(false);
        }
    }
}

} // namespace Corvella::Tillora::Presentation
