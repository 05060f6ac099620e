/*
 * Keeps the sizes and ignore flag that LayoutUtility reads through the two interfaces while
 * gathering and measuring a group's children. Setters go through SetLayoutValue instead of
 * assigning fields, since the pass counts this type among those that report their changes.
 */
#pragma once

// Explicit sizes for a layout group's child (priority 1, so they win over what a label or image states),
// or IgnoreLayout to keep the object out of the group's arrangement.

#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/UIBehaviour.h"

namespace Corvella::Engine::UI {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;

    bool IgnoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) noexcept { SetLayoutValue(ignoreLayout_, value); }
    float MinWidth() const override { return minWidth_; }
    void SetMinWidth(float value) noexcept { SetLayoutValue(minWidth_, value); }
    // A minimum alone also decides the preferred size, because GetPreferredSize takes the larger
    // of the two per element before comparing priorities: minimum 50 with preferred -1 yields 50
    // even beside a priority 0 label preferring 80.
    float PreferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float value) noexcept { SetLayoutValue(preferredWidth_, value); }
    float FlexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float value) noexcept { SetLayoutValue(flexibleWidth_, value); }
    float MinHeight() const override { return minHeight_; }
    void SetMinHeight(float value) noexcept { SetLayoutValue(minHeight_, value); }
    float PreferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float value) noexcept { SetLayoutValue(preferredHeight_, value); }
    float FlexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float value) noexcept { SetLayoutValue(flexibleHeight_, value); }
    int LayoutPriority() const override { return 1; }

private:
    bool ignoreLayout_ = false;
    // Negative values are skipped before priorities are compared, so an unset size falls through
    // to the object's other elements, while 0 counts as stated.
    float minWidth_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleHeight_ = -1.0f;
};

} // namespace Corvella::Engine::UI
