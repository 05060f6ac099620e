#pragma once

// A three-parted promotion lobby button as the farm shows it (the default one, or the X one of the X-parted
// variants): a title with the time left, over the rules of ThreePartedPromotionButton, with the steps every
// promotion button shares (PromotionButtonViewBase). Main thread only.

#include "promotions/popups/PromotionButtonViewBase.h"
#include "promotions/threeparted/ThreePartedPromotionButton.h"

#include "framework/core/Event.h"

#include <memory>

namespace Corvella::Tillora {

class ThreePartedPromotionButtonView final : public PromotionButtonViewBase {
public:
    ThreePartedPromotionButtonView() = default;
    ThreePartedPromotionButtonView(const ThreePartedPromotionButtonView& other) : PromotionButtonViewBase(other) {}

    // The rules of `kind` over this view; refreshed at once when the component is enabled.
    void SetServices(ThreePartedPromotionButton::Kind kind, ThreePartedPromotionButtonServices services);
    const ThreePartedPromotionButton* Rules() const noexcept { return rules_.get(); }
    // Raised by a press, after the rules took it.
    Event<ThreePartedPromotionButtonView&>& Pressed() { return pressed_; }

protected:
    bool HasRules() const override { return rules_ != nullptr; }
    void EnableRules() override { rules_->Enable(); }
    void RefreshRules() override { rules_->Refresh(); }
    void Press() override;

private:
    std::unique_ptr<ThreePartedPromotionButton> rules_;
    Event<ThreePartedPromotionButtonView&> pressed_;
};

} // namespace Corvella::Tillora
