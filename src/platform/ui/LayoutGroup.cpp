/*
 * Gives derived groups the steps for arranging children: gathering them, storing the per-axis
 * totals that the size getters return, and turning alignment and padding into positions. Each axis
 * is handled separately, leaving the other's values untouched.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/LayoutUtility.h"

namespace Corvella::Engine::UI {

void LayoutGroup::CollectChildren() {
    rectChildren_ = RectT() ? LayoutUtility::LayoutChildren(*RectT()) : std::vector<RectTransform*>{};
}

float LayoutGroup::AlignmentOnAxis(Axis axis) const noexcept {
    const auto value = static_cast<std::int32_t>(childAlignment_);
    // Columns are remainders and rows are quotients: MiddleRight is 5, giving 1.0 horizontally and
    // 0.5 vertically.
    return axis == Axis::Horizontal ? static_cast<float>(value % 3) * 0.5f : static_cast<float>(value / 3) * 0.5f;
}

float LayoutGroup::StartOffset(Axis axis, float requiredSpace) const {
    const float padding = static_cast<float>(axis == Axis::Horizontal ? padding_.Horizontal() : padding_.Vertical());
    const float available = RectT() ? AxisValue(RectT()->Size(), axis) : 0.0f;
    // Width 200, padding 10 left and 20 right, content 100 leave 70, so centred content starts at
    // 10 + 35 = 45. Overflow makes this negative, pulling centred content back past the padding.
    const float surplus = available - (requiredSpace + padding);
    const float start = static_cast<float>(axis == Axis::Horizontal ? padding_.left : padding_.top);
    return start + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, Axis axis) {
    AxisValue(totalMin_, axis) = min;
    AxisValue(totalPreferred_, axis) = preferred;
    AxisValue(totalFlexible_, axis) = flexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float position, float size) {
    Vector2 anchorMin = child.AnchorMin();
    Vector2 anchorMax = child.AnchorMax();
    Vector2 sizeDelta = child.SizeDelta();
    Vector2 anchored = child.AnchoredPosition();
    const float pivot = AxisValue(child.Pivot(), axis);
    if (axis == Axis::Horizontal) {
        anchorMin.x = anchorMax.x = 0.0f;
        sizeDelta.x = size;
        anchored.x = position + size * pivot;
    } else {
        anchorMin.y = anchorMax.y = 1.0f;
        sizeDelta.y = size;
        // y grows upward from the top anchor: position 10, size 40, pivot 0.5 gives -30.
        anchored.y = -position - size * (1.0f - pivot);
    }
    child.SetPlacement(anchorMin, anchorMax, anchored, sizeDelta);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float position) {
    // Size is read before the anchors collapse, so a stretched child keeps its current extent.
    SetChildAlongAxis(child, axis, position, AxisValue(child.Size(), axis));
}

} // namespace Corvella::Engine::UI
