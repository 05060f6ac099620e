#pragma once

// A row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup) of the active children, with spacing.
// With ChildControlWidth/Height the group sets the children's sizes from their minimum, preferred and
// flexible sizes; otherwise it keeps their sizes and only places them. ChildForceExpand gives every child a
// flexible size of at least 1 so that free space is shared out.

#include "platform/ui/LayoutGroup.h"

namespace Corvella::Engine::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const noexcept { return spacing_; }
    void SetSpacing(float spacing) noexcept { SetLayoutValue(spacing_, spacing); }
    bool ChildControlWidth() const noexcept { return controlWidth_; }
    void SetChildControlWidth(bool value) noexcept { SetLayoutValue(controlWidth_, value); }
    bool ChildControlHeight() const noexcept { return controlHeight_; }
    void SetChildControlHeight(bool value) noexcept { SetLayoutValue(controlHeight_, value); }
    bool ChildForceExpandWidth() const noexcept { return expandWidth_; }
    void SetChildForceExpandWidth(bool value) noexcept { SetLayoutValue(expandWidth_, value); }
    bool ChildForceExpandHeight() const noexcept { return expandHeight_; }
    void SetChildForceExpandHeight(bool value) noexcept { SetLayoutValue(expandHeight_, value); }
    bool IsVertical() const noexcept { return vertical_; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    void CalcAlongAxis(Axis axis);
    void SetChildrenAlongAxis(Axis axis);
    void ChildSizes(const RectTransform& child, Axis axis, float& min, float& preferred, float& flexible) const;

    bool vertical_;
    float spacing_ = 0.0f;
    bool controlWidth_ = false;
    bool controlHeight_ = false;
    bool expandWidth_ = true;
    bool expandHeight_ = true;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

} // namespace Corvella::Engine::UI
