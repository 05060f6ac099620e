/*
 * Counts a stored time down in a coroutine and writes it to a label. Show stores the time and
 * starts the loop, each pass redraws through UpdateView, waits a second and takes one off. The
 * largest duration marks a period without end and is never counted down.
 */
#include "tasks/choices/DesignPointsTimerView.h"

#include <cstdio>

namespace Corvella::Tillora {

using std::chrono::seconds;

// The time left and the routine are not copied, so a clone starts at zero and idle.
DesignPointsTimerView::DesignPointsTimerView(const DesignPointsTimerView& other)
    : Engine::Behaviour(other), _timerContainer(other._timerContainer), _timerTMP(other._timerTMP),
      _effect(other._effect) {}

std::string DesignPointsTimerView::FormatTimeLeft(seconds left) {
    // Negative times read as "0:00:00".
    if (left < seconds::zero()) {
        left = seconds::zero();
    }
    const long long total = left.count();
    const long long days = total / 86400;
    // 198000 seconds give 2 days and 25200 left over, so "2d 7h"; 18189 seconds give "5:03:09".
    const long long hours = total % 86400 / 3600;
    char text[48];
    if (days >= 1) {
        std::snprintf(text, sizeof text, "%lldd %lldh", days, hours);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, total % 3600 / 60, total % 60);
    }
    return text;
}

void DesignPointsTimerView::Show(seconds left) {
    timer_ = left;
    if (_effect) {
        _effect->Play();
    }
    // A second Show while ticking only replaces the time; another loop would count down twice as
    // fast.
    if (!IsTicking()) {
        timerRoutine_ = StartCoroutine(Tick());
    }
}

bool DesignPointsTimerView::IsTicking() const {
    return timerRoutine_.IsRunning();
}

void DesignPointsTimerView::StopTicking() {
    if (timerRoutine_.IsRunning()) {
        StopCoroutine(timerRoutine_);
    }
    timerRoutine_ = {};
}

Engine::Routine DesignPointsTimerView::Tick() {
    for (;;) {
        UpdateView();
        Engine::WaitForSeconds wait{1.0f};
        co_await wait;
        // At zero the count stops but the loop keeps running, so a later Show with more time is
        // picked up.
        if (timer_ != seconds::max() && timer_ > seconds::zero()) {
            timer_ -= seconds{1};
        }
    }
}

std::string DesignPointsTimerView::TimerText() const {
    return _timerTMP ? _timerTMP->Text() : std::string();
}

void DesignPointsTimerView::SetTimerText(const std::string& text) {
    if (_timerTMP) {
        _timerTMP->SetText(text);
    }
}

void DesignPointsTimerView::SetViewActive(bool active) {
    if (_timerContainer) {
        _timerContainer->SetActive(active);
    }
}

void DesignPointsTimerView::UpdateView() {
    if (timer_ == seconds::max()) {
        SetViewActive(false);
        return;
    }
    SetTimerText(FormatTimeLeft(timer_));
    // The text is set first, so the label already reads "0:00:00" when it is hidden.
    SetViewActive(timer_ > seconds::zero());
}

void DesignPointsTimerView::OnDisable() {
    // The engine stops the routine with the object; forgetting it lets the next showing tick again.
    timerRoutine_ = {};
}

void DesignPointsTimerView::OnCloned(const Engine::CloneMap& map) {
    _timerContainer.Reset(map.Remap(_timerContainer.Get()));
    _timerTMP.Reset(map.Remap(_timerTMP.Get()));
    _effect.Reset(map.Remap(_effect.Get()));
}

} // namespace Corvella::Tillora
