/*
 * Lays children out in a row or a column with one algorithm for both axes. The input passes add up
 * sizes along the main axis and take the largest across it; the layout passes then share out the
 * actual size using those totals. The horizontal input pass collects the children for all four
 * passes, and each axis needs its input pass before its layout pass. Both kinds of pass get child
 * sizes from ChildSizes, so the totals and the placement follow the same rules.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/ui/LayoutUtility.h"

#include <algorithm>

namespace Corvella::Engine::UI {

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
    CalcAlongAxis(Axis::Horizontal);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(Axis::Vertical);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(Axis::Horizontal);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(Axis::Vertical);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, Axis axis, float& min, float& preferred,
                                                 float& flexible) const {
    const bool control = axis == Axis::Horizontal ? controlWidth_ : controlHeight_;
    const bool expand = axis == Axis::Horizontal ? expandWidth_ : expandHeight_;
    if (control) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // An uncontrolled child keeps its size, so its minimum and preferred size are both what it
        // has now.
        min = preferred = AxisValue(child.Size(), axis);
        flexible = 0.0f;
    }
    if (expand) {
        // Expanding gives each child a share of at least 1, even one that asks for no extra space.
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(Axis axis) {
    const auto& padding = Padding();
    const float combinedPadding =
        static_cast<float>(axis == Axis::Horizontal ? padding.Horizontal() : padding.Vertical());
    // True when `axis` runs across the direction of the group, such as the width of a vertical
    // group.
    const bool alongOtherAxis = vertical_ != (axis == Axis::Vertical);
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    for (const RectTransform* child : rectChildren_) {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !rectChildren_.empty()) {
        // The loop adds a gap after each child, so the last one is taken back: sizes 50 and 30
        // with spacing 10 give 60 + 40 - 10 = 90. An empty group has no gap to remove and asks
        // only for its padding.
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps the preferred total from falling below the minimum, which the interpolation in
    // SetChildrenAlongAxis divides by the difference of.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(Axis axis) {
    const RectTransform* own = RectT();
    if (!own) {
        return;
    }
    const auto& padding = Padding();
    const float size = AxisValue(own->Size(), axis);
    const bool control = axis == Axis::Horizontal ? controlWidth_ : controlHeight_;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = vertical_ != (axis == Axis::Vertical);
    const float combinedPadding =
        static_cast<float>(axis == Axis::Horizontal ? padding.Horizontal() : padding.Vertical());

    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (RectTransform* child : rectChildren_) {
            float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
            ChildSizes(*child, axis, min, preferred, flexible);
            // A flexible child fills the inner size, another stops at its preferred size. With
            // size 200 and padding 20, a child with minimum 50 and preferred 120 gets 180 if
            // flexible and 120 if not. A minimum above the inner size wins, so the child may
            // overflow.
            const float required = std::clamp(innerSize, min, flexible > 0.0f ? std::max(min, size) : preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child is moved inside its cell without being resized: a 100 wide child in a
                // 180 cell with alignment 0.5 shifts by 40.
                const float offsetInCell = (required - AxisValue(child->Size(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float position = static_cast<float>(axis == Axis::Horizontal ? padding.left : padding.top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0.0f) {
        if (TotalFlexible(axis) == 0.0f) {
            // Nothing can grow, so the whole block is aligned instead. The total includes the
            // padding, which is taken out because StartOffset is given the bare content size, as
            // in the branch above.
            position = StartOffset(axis, TotalPreferred(axis) - combinedPadding);
        } else {
            // Surplus is shared by flexible weight: 60 left over for weights 1 and 2 gives them 20
            // and 40.
            flexibleMultiplier = surplus / TotalFlexible(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero, so the factor then stays 0.
    if (TotalMin(axis) != TotalPreferred(axis)) {
        // Places the size between the two totals: 150 between 100 and 200 gives 0.5, so a child
        // with minimum 40 and preferred 80 gets 60. Below the minimum total the factor is 0 and
        // the children keep their minimum sizes.
        minMaxLerp = std::clamp((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)), 0.0f, 1.0f);
    }
    for (RectTransform* child : rectChildren_) {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        ChildSizes(*child, axis, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float offsetInCell = (childSize - AxisValue(child->Size(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, position + offsetInCell);
        }
        // Advances by the cell size even when the child itself is smaller, so an uncontrolled
        // child does not pull its neighbours closer.
        position += childSize + spacing_;
    }
}

} // namespace Corvella::Engine::UI
