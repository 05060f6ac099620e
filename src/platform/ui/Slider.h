#pragma once

// A value between MinValue and MaxValue, set by pressing or dragging along the slider's rectangle
// (left to right, or bottom to top). WholeNumbers rounds the value.

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

#include <cstdint>

namespace Corvella::Engine::UI {

enum class SliderDirection : std::int32_t { LeftToRight = 0, BottomToTop = 1 };

class Slider : public Selectable, public IDragHandler {
public:
    Slider() = default;
    Slider(const Slider&) = default;

    float MinValue() const noexcept { return min_; }
    float MaxValue() const noexcept { return max_; }
    // Swaps the bounds when given the wrong way round; the value is clamped again.
    void SetRange(float min, float max);
    bool WholeNumbers() const noexcept { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    SliderDirection Direction() const noexcept { return direction_; }
    void SetDirection(SliderDirection direction) noexcept { direction_ = direction; }
    float Value() const noexcept { return value_; }
    // Clamps (and rounds); raises OnValueChanged when the value changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range (0 when the range is empty).
    float NormalizedValue() const noexcept;
    void SetNormalizedValue(float fraction);
    UIEvent<float>& OnValueChanged() noexcept { return onValueChanged_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    float Constrain(float value) const;
    void SetFromPointer(Vector2 screen);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    UIEvent<float> onValueChanged_;
};

} // namespace Corvella::Engine::UI
