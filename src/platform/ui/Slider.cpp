/*
 * Keeps a value within a range and lets the pointer set it. A press or drag becomes a fraction
 * along the rectangle, then a value, and ends in SetValue, which raises the event only when the
 * constrained result differs from the current one.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Corvella::Engine::UI {

void Slider::SetRange(float min, float max) {
    if (min > max) {
        std::swap(min, max);
    }
    min_ = min;
    max_ = max;
    // The old value may lie outside the new bounds, so it is constrained again and listeners hear
    // of a change.
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    SetValue(value_);
}

float Slider::Constrain(float value) const {
    // std::clamp would let NaN through, so it becomes the minimum first.
    if (std::isnan(value)) {
        value = min_;
    }
    value = std::clamp(value, min_, max_);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float constrained = Constrain(value);
    if (constrained == value_) {
        return;
    }
    value_ = constrained;
    onValueChanged_.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Constrain(value);
}

float Slider::NormalizedValue() const noexcept {
    return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(min_ + (max_ - min_) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::SetFromPointer(Vector2 screen) {
    const RectTransform* rect = RectT();
    if (!rect || !IsInteractable()) {
        return;
    }
    const Vector3 local = rect->InverseTransformPoint({screen.x, screen.y, 0.0f});
    const Engine::Rect r = rect->GetRect();
    // A local x of 50 in a rectangle from -100 with width 200 gives 0.75; a range of 0 to 10 makes
    // that 7.5, or 8 in whole numbers.
    const float fraction = direction_ == SliderDirection::LeftToRight
                               ? (r.width > 0.0f ? (local.x - r.XMin()) / r.width : 0.0f)
                               : (r.height > 0.0f ? (local.y - r.YMin()) / r.height : 0.0f);
    SetNormalizedValue(fraction);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    SetFromPointer(data.position);
}

} // namespace Corvella::Engine::UI
