#pragma once

// The multiple promotion's button as the screens show it: "Promotion" with the time left ("Promotion 9y"), over the
// button rules of MultiplePromotionButton (when it shows, the timer, the press), with the steps every promotion
// button shares (PromotionButtonViewBase). Main thread only.

#include "backend/images/HeldSprite.h"
#include "promotions/MultiplePromotionButton.h"
#include "promotions/popups/PromotionButtonViewBase.h"

#include "backend/images/IImageLoader.h"

#include "platform/ui/Image.h"

#include <memory>

namespace Corvella::Tillora {

class MultiplePromotionButtonView final : public PromotionButtonViewBase {
public:
    static constexpr const char* Title = "Promotion";

    MultiplePromotionButtonView() = default;
    MultiplePromotionButtonView(const MultiplePromotionButtonView& other);

    // Besides the shared root, button and timer's label: the image of the promotion's remote icon (shown once one
    // has loaded; none: the icon is not loaded).
    Engine::ObjectPtr<Engine::UI::Image> _icon;

    static constexpr const char* IconKind = "multi_po";

    // The rules over this view, the remote icon through `images` (none: the built-in look stays); refreshed at
    // once when the component is enabled. The icon's load ends with the component.
    void SetServices(MultiplePromotionButtonServices services, std::shared_ptr<Assets::IImageLoader> images = nullptr);
    const MultiplePromotionButton* Rules() const noexcept { return rules_.get(); }

protected:
    bool HasRules() const override { return rules_ != nullptr; }
    void EnableRules() override { rules_->Enable(); }
    void RefreshRules() override { rules_->Refresh(); }
    void Press() override { rules_->OnClick(); }

private:
    std::unique_ptr<MultiplePromotionButton> rules_;
};

} // namespace Corvella::Tillora
