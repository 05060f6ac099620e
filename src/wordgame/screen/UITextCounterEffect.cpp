/*
 * Runs a number on a label from a start value to start plus delta. Set prepares the count, Count
 * starts it, and Update advances it by frame time.
 */
#include "wordgame/screen/UITextCounterEffect.h"

#include "platform/engine/Time.h"

#include <string>

namespace Corvella::Tillora::Presentation {

void UITextCounterEffect::Set(std::int64_t start, std::int64_t delta) {
    start_ = start;
    delta_ = delta;
    counting_ = false;
    Show(start);
}

void UITextCounterEffect::Count() {
    elapsed_ = 0;
    // A zero or negative duration goes straight to the end value, which also keeps Update from
    // dividing by zero.
    counting_ = delta_ != 0 && duration > 0;
    if (!counting_) {
        Show(start_ + delta_);
    }
}

void UITextCounterEffect::Update() {
    if (!counting_) {
        return;
    }
    elapsed_ += Engine::Time::DeltaTime();
    if (elapsed_ >= duration) {
        counting_ = false;
        Show(start_ + delta_);
        return;
    }
    // The cast drops the fraction: start 100, delta 50, a quarter through gives 112.
    Show(start_ + static_cast<std::int64_t>(static_cast<double>(delta_) * elapsed_ / duration));
}

void UITextCounterEffect::Show(std::int64_t value) {
    shown_ = value;
    if (label) {
        label->SetText(std::to_string(value));
    }
}

} // namespace Corvella::Tillora::Presentation
