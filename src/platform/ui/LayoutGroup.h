#pragma once

// Base of the layout groups: padding, child alignment and the sizes the group computed for itself.
// Children are placed from the top-left corner of the padded rectangle; a placed child gets both anchors
// at the parent's top-left, so its size is its size delta.

#include "platform/engine/Vector2.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/UIBehaviour.h"

#include <cstdint>
#include <vector>

namespace Corvella::Engine::UI {

// Padding of a layout group, in whole units.
struct RectOffset {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;

    constexpr std::int32_t Horizontal() const noexcept { return left + right; }
    constexpr std::int32_t Vertical() const noexcept { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

enum class TextAnchor : std::int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutController {
public:
    const RectOffset& Padding() const noexcept { return padding_; }
    void SetPadding(RectOffset padding) noexcept { SetLayoutValue(padding_, padding); }
    TextAnchor ChildAlignment() const noexcept { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) noexcept { SetLayoutValue(childAlignment_, alignment); }

    float MinWidth() const override { return totalMin_.x; }
    float PreferredWidth() const override { return totalPreferred_.x; }
    float FlexibleWidth() const override { return totalFlexible_.x; }
    float MinHeight() const override { return totalMin_.y; }
    float PreferredHeight() const override { return totalPreferred_.y; }
    float FlexibleHeight() const override { return totalFlexible_.y; }

    // The children arranged by the group, as of the last call.
    const std::vector<RectTransform*>& RectChildren() const noexcept { return rectChildren_; }

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other)
        : UIBehaviour(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

    void CollectChildren();
    // 0, 0.5 or 1: the share of the free space put before the children on `axis` (top first vertically).
    float AlignmentOnAxis(Axis axis) const noexcept;
    // Where content of `requiredSpace` (padding not included) starts on `axis`.
    float StartOffset(Axis axis, float requiredSpace) const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, Axis axis);
    float TotalMin(Axis axis) const noexcept { return AxisValue(totalMin_, axis); }
    float TotalPreferred(Axis axis) const noexcept { return AxisValue(totalPreferred_, axis); }
    float TotalFlexible(Axis axis) const noexcept { return AxisValue(totalFlexible_, axis); }
    // Places `child` at `position` from the padded top-left on `axis`, with `size` (or its own size).
    static void SetChildAlongAxis(RectTransform& child, Axis axis, float position, float size);
    static void SetChildAlongAxis(RectTransform& child, Axis axis, float position);

    std::vector<RectTransform*> rectChildren_;

private:
    RectOffset padding_{};
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    Vector2 totalMin_{};
    Vector2 totalPreferred_{};
    Vector2 totalFlexible_{};
};

} // namespace Corvella::Engine::UI
