/*
 * Shows a count on a slider and a label, either at once or by a timed move, and plays a bar's
 * completion with its callbacks. Bind supplies the widgets, and each may be null. One count motion
 * and one completion wait exist at a time, and Stop ends both before a new setup begins. Without
 * the tween layer the end values are drawn and the callbacks run before the call returns.
 */
#include "events/adventure/views/PuzzleProgressBar.h"

#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Corvella::Tillora::Presentation {

PuzzleProgressBar::~PuzzleProgressBar() {
    // The callbacks of a completion capture this bar by its address, so they must be ended before
    // the object goes.
    Stop();
}

void PuzzleProgressBar::Bind(Engine::UI::Slider* bar, Engine::UI::TextLabel* score, Engine::UI::TextLabel* max,
                             Engine::GameObject* completedState) {
    // Stopping comes before the handles change, so the old label gets its own scale back;
    // afterwards scoreScale_ belongs to the new label.
    Stop();
    bar_.Reset(bar);
    score_.Reset(score);
    max_.Reset(max);
    completedState_.Reset(completedState);
    scoreScale_ = score != nullptr ? score->GetTransform()->LocalScale() : Engine::Vector3(1, 1, 1);
}

void PuzzleProgressBar::Stop() {
    motion_.Kill();
    wait_.Kill();
    // Killing the wait also removes the callback that would clear this flag. The label's scale is
    // restored below because a motion cut short can leave it enlarged.
    completing_ = false;
    if (score_) {
        score_->GetTransform()->SetLocalScale(scoreScale_);
    }
}

// Half a sine wave: the factor is 1 at both ends and 1 + CounterPopPeak at t = 0.5, so the label
// finishes at its own size.
float PuzzleProgressBar::CounterPop(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return 1.0f;
    }
    return 1.0f + CounterPopPeak * std::sin(3.14159265f * t);
}

void PuzzleProgressBar::Draw(float value) {
    if (bar_) {
        bar_->SetValueWithoutNotify(value);
    }
    if (score_) {
        score_->SetText(std::to_string(std::lround(value)));
    }
}

void PuzzleProgressBar::SetScoreValues(std::int32_t currentValue, std::int32_t maxValue) {
    if (score_) {
        score_->SetText(std::to_string(currentValue));
    }
    if (max_) {
        max_->SetText("/" + std::to_string(maxValue));
    }
}

void PuzzleProgressBar::SetupInstantly(std::int32_t maxValue, std::int32_t currentValue) {
    Stop();
    if (bar_) {
        // The range is set before the value, so that the value meets the new limits rather than
        // those of the previous count.
        bar_->SetRange(0, static_cast<float>(maxValue));
        bar_->SetValueWithoutNotify(static_cast<float>(currentValue));
    }
    SetScoreValues(currentValue, maxValue);
}

void PuzzleProgressBar::Move(float from, float to, float seconds, std::function<void()> then) {
    // Just the motion is killed, not the whole state through Stop: PlayBarCompleted has set
    // completing_ by now and it must stay set during the fill.
    motion_.Kill();
    if (!Engine::EngineTweens::IsInstalled()) {
        Draw(to);
        if (then) {
            then();
        }
        return;
    }
    Draw(from);
    Engine::ObjectPtr<Engine::UI::Slider> bar(bar_);
    Engine::ObjectPtr<Engine::UI::TextLabel> score(score_);
    // A count that changes the number pops the label while it counts.
    const bool pops = std::lround(from) != std::lround(to);
    // The step works on its own handles and copied values, not on this bar, and skips a widget
    // that no longer exists. From 2 to 5 at t = 0.5 the slider stands at 3.5 and the label reads
    // 4.
    const auto draw = [bar, score, from, to, pops, base = scoreScale_](const float& t) {
        const float value = from + (to - from) * t;
        if (bar) {
            bar->SetValueWithoutNotify(value);
        }
        if (score) {
            score->SetText(std::to_string(std::lround(value)));
            if (pops) {
                score->GetTransform()->SetLocalScale(base * CounterPop(t));
            }
        }
    };
    motion_ = Engine::EngineTweens::Manager().To<float>([] { return 0.0f; }, draw, 1.0f, seconds).SetUpdate(true);
    if (then) {
        motion_.OnComplete(std::move(then));
    }
}

void PuzzleProgressBar::SetupAnimated(std::int32_t maxValue, std::int32_t currentValue, std::int32_t toValue,
                                      std::function<void()> onAnimated) {
    SetupInstantly(maxValue, currentValue);
    Move(static_cast<float>(currentValue), static_cast<float>(toValue), MoveSeconds, std::move(onAnimated));
}

void PuzzleProgressBar::ResetAnimated(std::function<void()> onAnimated) {
    Stop();
    ShowCompletedState(false);
    // The move starts from what the slider shows now. Without a slider it runs from 0 to 0 and
    // still calls back at its end.
    Move(bar_ ? bar_->Value() : 0.0f, 0.0f, MoveSeconds, std::move(onAnimated));
}

void PuzzleProgressBar::ShowCompletedState(bool shown) {
    if (completedState_) {
        completedState_->SetActive(shown);
    }
}

bool PuzzleProgressBar::ShowsCompletedState() const {
    return completedState_ && completedState_->ActiveSelf();
}

void PuzzleProgressBar::PlayBarCompleted(bool autoFill, bool showsState, std::function<void()> onShown,
                                         std::function<void()> onOver) {
    Stop();
    // Set before Move, which without the tween layer runs Completed straight away; set later, the
    // flag would stay on after the completion had ended.
    completing_ = true;
    if (!autoFill) {
        Completed(showsState, std::move(onShown), std::move(onOver));
        return;
    }
    const float end = bar_ ? bar_->MaxValue() : 0.0f;
    Move(bar_ ? bar_->Value() : end, end, FillSeconds,
         [this, showsState, onShown = std::move(onShown), onOver = std::move(onOver)]() mutable {
             Completed(showsState, std::move(onShown), std::move(onOver));
         });
}

// The completion's end is set going before `onShown` runs: what it does (a popup hiding) may end this bar.
void PuzzleProgressBar::Completed(bool showsState, std::function<void()> onShown, std::function<void()> onOver) {
    if (showsState) {
        ShowCompletedState(true);
    }
    if (!Engine::EngineTweens::IsInstalled()) {
        // The bar's own state is finished before either callback runs, since this object may be
        // gone afterwards.
        completing_ = false;
        if (onShown) {
            onShown();
        }
        if (onOver) {
            onOver();
        }
        return;
    }
    wait_ = Engine::EngineTweens::Manager().DelayedCall(CompletedSeconds, [this, onOver = std::move(onOver)] {
        // Cleared before onOver, so a completion started from that callback keeps the flag it
        // sets. A Stop during the wait kills this call, and onOver with it.
        completing_ = false;
        if (onOver) {
            onOver();
        }
    });
    if (onShown) {
        onShown();
    }
}

} // namespace Corvella::Tillora::Presentation
